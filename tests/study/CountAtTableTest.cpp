// A count at the table: worked out from a real shoe's steps (the burn's
// turned-up card counted, its face-down cards not, the true count over every
// card unseen), beside hand-set exact EVs of its bet; and the count sheet's
// rows, by hand and by the defining property of each.
#include "CountAtTable.h"

#include "SharedTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TShoe Shoe(const char* rules, int32_t decks = 8)
{
    return TShoe(TShoeSetup::FromDecks(decks), *PresetRuleSet(rules), Compiled());
}

size_t BetIndex(const TShoe& shoe, std::string_view id)
{
    for (size_t k = 0; k < shoe.Rules().Bets.size(); ++k)
        if (shoe.Rules().Bets[k].Def->Id == id)
            return k;
    ADD_FAILURE() << id << " not in the rules";
    return 0;
}

struct TStepCase
{
    const char* Why;
    int32_t Burn;     // the burn's up card, 0 for none
    int32_t FaceDown; // -1: as the dealing rule says
    std::vector<int32_t> Dealt;
    int64_t Running;
    int32_t Unseen;
};

TEST(CountAtTable, ShoeStepsByHand)
{
    // dragon7-l2-true: 4 to 7 count -1, 8 and 9 +2, the rest 0.
    const std::vector<TStepCase> cases = {
        {"nothing dealt", 0, -1, {}, 0, 416},
        {"the burn's 8 seen, its eight face down unseen", 8, -1, {}, 2, 415},
        {"a burn's face-down cards never move the count", 8, 2, {}, 2, 415},
        {"burn 8, then 9 4 K 7: a natural", 8, -1, {9, 4, 13, 7}, 2, 411},
        {"no burn, a coup and a half", 0, -1, {5, 6, 8, 9, 1, 2, 3, 10}, 2, 408},
        {"a coup in progress counts its cards so far", 1, -1, {7, 7, 7}, -3, 412},
    };
    const TCount count = *PresetCount("dragon7-l2-true", 8);
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(c.Why);
        TShoe shoe = Shoe("all");
        if (c.Burn > 0) {
            ASSERT_TRUE(shoe.Burn(c.Burn).Accepted());
            if (c.FaceDown >= 0) {
                ASSERT_TRUE(shoe.SetFaceDown(c.FaceDown));
            }
        }
        for (const int32_t rank : c.Dealt)
            ASSERT_TRUE(shoe.Deal(rank).Accepted());
        const TCountAtTable at = CountAtTable(count, shoe, NextCoupOdds(shoe));
        EXPECT_EQ(at.Running, c.Running);
        EXPECT_EQ(at.Unseen, c.Unseen);
        EXPECT_DOUBLE_EQ(static_cast<double>(at.TrueValue), c.Running * 52.0 / c.Unseen);
        EXPECT_FALSE(at.CountBets); // far below the trigger of 4
    }
}

// Undo takes the card back out of the count; redo puts it in again.
TEST(CountAtTable, UndoAndRedoFollowTheShoe)
{
    const TCount count = *PresetCount("dragon7-l2-running", 8);
    TShoe shoe = Shoe("all");
    ASSERT_TRUE(shoe.Burn(1).Accepted()); // an ace: +1, one face down
    ASSERT_TRUE(shoe.Deal(8).Accepted());
    EXPECT_EQ(CountAtTable(count, shoe, NextCoupOdds(shoe)).Running, -32 + 1 + 2);
    ASSERT_TRUE(shoe.Undo());
    EXPECT_EQ(CountAtTable(count, shoe, NextCoupOdds(shoe)).Running, -32 + 1);
    ASSERT_TRUE(shoe.Undo());
    EXPECT_EQ(CountAtTable(count, shoe, NextCoupOdds(shoe)).Running, -32);
    EXPECT_EQ(CountAtTable(count, shoe, NextCoupOdds(shoe)).Unseen, 416);
    ASSERT_TRUE(shoe.Redo());
    EXPECT_EQ(CountAtTable(count, shoe, NextCoupOdds(shoe)).Running, -31);
}

struct TExactCase
{
    const char* Why;
    const char* Rules;
    bool Known;
    long double Ev;
    double Trigger;
    TExactSays Exact;
    bool CountBets;
    std::optional<bool> Agrees;
};

TEST(CountAtTable, ExactEvBesideTheCount)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // The shoe's cards make the running count 2 over 411 unseen: 0.253.
    const std::vector<TExactCase> cases = {
        {"both bet", "all", true, 0.05L, 0.25, TExactSays::Bet, true, true},
        {"both pass", "all", true, -0.02L, 0.3, TExactSays::NoBet, false, true},
        {"the count bets, the EV says no", "all", true, -0.001L, 0.25, TExactSays::NoBet, true,
         false},
        {"the EV says bet, the count misses it", "all", true, 0.001L, 4, TExactSays::Bet, false,
         false},
        {"an EV of exactly 0 is no bet", "all", true, 0, 4, TExactSays::NoBet, false, true},
        {"odds not known", "all", false, nan, 0, TExactSays::Unknown, true, std::nullopt},
        {"a bet the rules do not deal", "standard", true, 0.5L, 0, TExactSays::NotInRules, true,
         std::nullopt},
    };
    for (const TExactCase& c : cases) {
        SCOPED_TRACE(c.Why);
        TShoe shoe = Shoe(c.Rules);
        for (const int32_t rank : {8, 9, 4, 13, 7})
            ASSERT_TRUE(shoe.Deal(rank).Accepted());
        TCount count = *PresetCount("dragon7-l2-true", 8);
        count.Trigger = c.Trigger;
        TCoupOdds next;
        next.Known = c.Known;
        next.Bets.resize(shoe.Rules().Bets.size());
        for (TBetOdds& odds : next.Bets) {
            odds.Known = true;
            odds.Ev = 1; // every other bet says bet, so only the count's own can decide
        }
        if (std::string_view(c.Rules) != "standard")
            next.Bets[BetIndex(shoe, "dragon7")].Ev = c.Ev;
        const TCountAtTable at = CountAtTable(count, shoe, next);
        EXPECT_EQ(at.Exact, c.Exact);
        EXPECT_EQ(at.CountBets, c.CountBets);
        EXPECT_EQ(at.Agrees(), c.Agrees);
        if (c.Exact == TExactSays::Bet || c.Exact == TExactSays::NoBet) {
            EXPECT_EQ(at.Ev, c.Ev);
        }
    }
}

// Against the engine's own odds: the EV shown is the next coup's EV of that bet.
TEST(CountAtTable, EvIsTheNextCoupsOfTheCountsBet)
{
    TShoe shoe = Shoe("all");
    for (const int32_t rank : {8, 9, 4, 13, 7, 8, 8})
        ASSERT_TRUE(shoe.Deal(rank).Accepted());
    const TCoupOdds next = NextCoupOdds(shoe);
    ASSERT_TRUE(next.Known);
    for (const char* name : {"dragon7-l2-true", "panda8-l4-true", "tiger-l3-true"}) {
        const TCount count = *PresetCount(name, 8);
        const TCountAtTable at = CountAtTable(count, shoe, next);
        EXPECT_EQ(at.Ev, next.Bets[BetIndex(shoe, count.Bet)].Ev) << name;
    }
}

TEST(CountAtTable, CountDecks)
{
    EXPECT_EQ(CountDecks(TShoeSetup::FromDecks(6)), 6);
    TShoeSetup custom{0, TRankCounts::Decks(3), kDefaultCutCard};
    EXPECT_EQ(CountDecks(custom), 3);
    custom.Counts[13] -= 20; // 136 cards: nearer three decks than two
    EXPECT_EQ(CountDecks(custom), 3);
    custom.Counts[12] -= 20; // 116: two
    EXPECT_EQ(CountDecks(custom), 2);
}

TEST(CountSheet, RunningToBetByHand)
{
    struct TCase
    {
        double Trigger;
        int32_t Decks;
        std::vector<int64_t> Running; // half a deck left, one deck, ...
    };
    // R × 52 ÷ (26 × halves) ≥ trigger, R the least such integer.
    const std::vector<TCase> cases = {
        {4, 2, {2, 4, 6, 8}}, {11, 2, {6, 11, 17, 22}}, {-2.5, 1, {-1, -2}},
        {0, 1, {0, 0}},       {0.5, 2, {1, 1, 1, 1}},
    };
    for (const TCase& c : cases) {
        TCount count = *PresetCount("panda8-l4-true", 8);
        count.Trigger = c.Trigger;
        const std::vector<TBetAt> rows = RunningToBet(count, c.Decks);
        ASSERT_EQ(rows.size(), c.Running.size()) << c.Trigger;
        for (size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].HalfDecks, static_cast<int32_t>(k + 1));
            EXPECT_EQ(rows[k].Running, c.Running[k]) << c.Trigger << " at half decks " << k + 1;
        }
    }
}

// Every row of every preset at every shoe size: the count bets at that running
// count and not one below, as the counter's own division has it.
TEST(CountSheet, RunningToBetIsTheLeastThatBets)
{
    for (const std::string_view name : CountPresetNames()) {
        for (int32_t decks = 1; decks <= kMaxDecks; ++decks) {
            TCount count = *PresetCount(name, decks);
            for (const double trigger : {count.Trigger, count.Trigger + 1.0 / 3, -count.Trigger}) {
                count.Trigger = trigger;
                const std::vector<TBetAt> rows = RunningToBet(count, decks);
                ASSERT_EQ(rows.size(), static_cast<size_t>(2 * decks));
                for (const TBetAt& row : rows) {
                    TCount at = count;
                    at.Kind = TCountKind::True;
                    at.Start = static_cast<int32_t>(row.Running);
                    const TCounter bets(at, 26 * row.HalfDecks);
                    EXPECT_TRUE(bets.Bets(trigger)) << name << " " << row.HalfDecks;
                    at.Start -= 1;
                    const TCounter below(at, 26 * row.HalfDecks);
                    EXPECT_FALSE(below.Bets(trigger)) << name << " " << row.HalfDecks;
                }
            }
        }
    }
}

TEST(CountSheet, StartsBySize)
{
    // The running preset starts four per deck below zero, whichever shoe it was read for.
    for (const int32_t read : {8, 6, 1}) {
        const std::vector<TStartAt> rows = StartsBySize(*PresetCount("dragon7-l2-running", read));
        ASSERT_EQ(rows.size(), static_cast<size_t>(kMaxDecks));
        for (int32_t decks = 1; decks <= kMaxDecks; ++decks) {
            EXPECT_EQ(rows[static_cast<size_t>(decks - 1)].Decks, decks);
            EXPECT_EQ(rows[static_cast<size_t>(decks - 1)].Start, -4 * decks);
        }
    }
    for (const std::string_view name : CountPresetNames())
        for (int32_t decks = 1; decks <= kMaxDecks; ++decks)
            EXPECT_TRUE(IsPreset(*PresetCount(name, decks))) << name << decks;
    // A count of its own keeps its start, even under a preset's name.
    TCount own = *PresetCount("dragon7-l2-running", 8);
    own.Start = -30;
    EXPECT_EQ(StartsBySize(own).size(), size_t{1});
    EXPECT_EQ(StartsBySize(own)[0].Decks, 0);
    EXPECT_EQ(StartsBySize(own)[0].Start, -30);
    own = *PresetCount("dragon7-l2-running", 8);
    own.Tags[0] = 0;
    ASSERT_EQ(StartsBySize(own).size(), size_t{1});
    EXPECT_EQ(StartsBySize(own)[0].Start, -32);
    EXPECT_FALSE(IsPreset(own));
    own = *PresetCount("dragon7-l2-true", 8);
    own.Trigger = 3;
    EXPECT_FALSE(IsPreset(own));
    own = *PresetCount("dragon7-l2-true", 8);
    own.Name = "mine";
    EXPECT_FALSE(IsPreset(own));
    EXPECT_EQ(StartsBySize(own).size(), size_t{1});
}

} // namespace
