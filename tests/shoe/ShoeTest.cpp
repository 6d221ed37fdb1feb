// The shoe dealt card by card: coups assembled by the drawing rules, the cut
// card, the burn, undo and redo across coups, and cards the shoe refuses.
#include "Shoe.h"

#include "BruteForceCoup.h"
#include "ShoeSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TCoupCase
{
    const char* Name;
    const char* Cards; // in dealing order; exactly one coup
    const char* Slots; // the slot of each card
    int32_t PlayerTotal;
    int32_t BankerTotal;
    char Winner;
    bool PlayerNatural;
    bool BankerNatural;
    bool PlayerPair;
    bool BankerPair;
};

// Worked out by hand from the printed drawing chart.
const TCoupCase kCoups[] = {
    {"player natural 9", "4 K 5 2", "P1 B1 P2 B2", 9, 2, 'P', true, false, false, false},
    {"banker natural 8", "10 3 J 5", "P1 B1 P2 B2", 0, 8, 'B', false, true, false, false},
    {"both natural, pairs", "9 4 9 4", "P1 B1 P2 B2", 8, 8, 'T', true, true, true, true},
    {"ten and king are no pair", "10 A K 7", "P1 B1 P2 B2", 0, 8, 'B', false, true, false, false},
    {"both stand on 7", "3 3 4 4", "P1 B1 P2 B2", 7, 7, 'T', false, false, false, false},
    {"player stands on 7, banker on 6", "4 3 3 3", "P1 B1 P2 B2", 7, 6, 'P', false, false, false,
     true},
    {"player stands on 6, banker draws on 5", "3 2 3 3 4", "P1 B1 P2 B2 B3", 6, 9, 'B', false,
     false, true, false},
    {"banker 0 draws on an 8", "2 5 3 5 8 6", "P1 B1 P2 B2 P3 B3", 3, 6, 'B', false, false, false,
     true},
    {"banker 3 stands on an 8", "A 2 2 A 8", "P1 B1 P2 B2 P3", 1, 3, 'B', false, false, false,
     false},
    {"banker 3 draws on a ten", "A 2 2 A K 5", "P1 B1 P2 B2 P3 B3", 3, 8, 'B', false, false, false,
     false},
    {"banker 4 stands on an ace", "A 2 2 2 A", "P1 B1 P2 B2 P3", 4, 4, 'T', false, false, false,
     true},
    {"banker 4 draws on a 2", "A 2 2 2 2 3", "P1 B1 P2 B2 P3 B3", 5, 7, 'B', false, false, false,
     true},
    {"banker 4 stands on a queen", "A 2 2 2 Q", "P1 B1 P2 B2 P3", 3, 4, 'B', false, false, false,
     true},
    {"banker 5 stands on a 3", "A 2 2 3 3", "P1 B1 P2 B2 P3", 6, 5, 'P', false, false, false,
     false},
    {"banker 5 draws on a 4", "A 2 2 3 4 K", "P1 B1 P2 B2 P3 B3", 7, 5, 'P', false, false, false,
     false},
    {"banker 6 stands on a 5", "A 3 2 3 5", "P1 B1 P2 B2 P3", 8, 6, 'P', false, false, false, true},
    {"banker 6 draws on a 6", "A 3 2 3 6 A", "P1 B1 P2 B2 P3 B3", 9, 7, 'P', false, false, false,
     true},
    {"banker 6 draws on a 7", "A 3 2 3 7 3", "P1 B1 P2 B2 P3 B3", 0, 9, 'B', false, false, false,
     true},
    {"banker 7 stands", "A 3 2 4 9", "P1 B1 P2 B2 P3", 2, 7, 'B', false, false, false, false},
};

std::string SlotsOf(const TShoeCoup& coup)
{
    std::string slots;
    for (int32_t i = 0; i < coup.CardCount; ++i)
        slots += (i ? " " : "") + std::string(SlotName(coup.DealtSlots[static_cast<size_t>(i)]));
    return slots;
}

void ExpectCoup(const TShoeCoup& coup, const TCoupCase& c)
{
    EXPECT_TRUE(coup.Complete);
    EXPECT_EQ(SlotsOf(coup), c.Slots);
    EXPECT_EQ(coup.Outcome.PlayerTotal, c.PlayerTotal);
    EXPECT_EQ(coup.Outcome.BankerTotal, c.BankerTotal);
    // The table's letters, as the boards write them.
    EXPECT_EQ(WinnerName(coup.Outcome.Winner())[0], c.Winner == 'B'   ? 'b'
                                                    : c.Winner == 'P' ? 'p'
                                                                      : 't');
    EXPECT_EQ(coup.Outcome.PlayerNatural(), c.PlayerNatural);
    EXPECT_EQ(coup.Outcome.BankerNatural(), c.BankerNatural);
    EXPECT_EQ(coup.PlayerPair, c.PlayerPair);
    EXPECT_EQ(coup.BankerPair, c.BankerPair);

    // The printed chart agrees with the hand-worked row.
    const std::vector<int32_t> ranks = RanksOf(c.Cards);
    int values[6] = {};
    for (size_t i = 0; i < ranks.size(); ++i)
        values[i] = RankValue(ranks[i]);
    const oracle::FullCoup played = oracle::PlayFullCoup(values);
    EXPECT_EQ(played.PlayerPoints, c.PlayerTotal);
    EXPECT_EQ(played.BankerPoints, c.BankerTotal);
    EXPECT_EQ(played.PlayerCards + played.BankerCards, static_cast<int>(ranks.size()));
}

TEST(ShoeCoups, EachCaseAlone)
{
    for (const TCoupCase& c : kCoups) {
        SCOPED_TRACE(c.Name);
        TShoe shoe(TShoeSetup{}, Rules(), Compiled());
        const std::vector<int32_t> ranks = RanksOf(c.Cards);
        for (size_t i = 0; i < ranks.size(); ++i) {
            // The coup stays open until its last card and no longer.
            ASSERT_EQ(shoe.CompleteCoups(), 0);
            ASSERT_TRUE(shoe.Deal(ranks[i]).Accepted());
        }
        ASSERT_EQ(shoe.Coups().size(), 1u);
        EXPECT_EQ(shoe.CompleteCoups(), 1);
        EXPECT_EQ(shoe.CurrentCoup(), nullptr);
        EXPECT_EQ(shoe.NextSlot(), TSlot::Player1);
        ExpectCoup(shoe.Coups()[0], c);
    }
}

// All cases dealt one after another: every coup ends where the rules end it,
// so the next card opens the next coup.
TEST(ShoeCoups, OneShoeOfAllCases)
{
    TShoe shoe(TShoeSetup{}, Rules(), Compiled());
    int32_t cards = 0;
    for (const TCoupCase& c : kCoups) {
        DealAll(shoe, c.Cards);
        cards += static_cast<int32_t>(RanksOf(c.Cards).size());
    }
    ASSERT_EQ(shoe.Coups().size(), std::size(kCoups));
    for (size_t i = 0; i < std::size(kCoups); ++i) {
        SCOPED_TRACE(kCoups[i].Name);
        EXPECT_EQ(shoe.Coups()[i].Number, static_cast<int32_t>(i) + 1);
        ExpectCoup(shoe.Coups()[i], kCoups[i]);
    }
    EXPECT_EQ(shoe.CardsOut(), cards);
    EXPECT_EQ(shoe.CardsLeft(), 416 - cards);
    EXPECT_EQ(static_cast<int32_t>(shoe.Steps().size()), cards);
    // Each card's step names its coup and slot.
    size_t step = 0;
    for (const TShoeCoup& coup : shoe.Coups())
        for (int32_t i = 0; i < coup.CardCount; ++i, ++step) {
            EXPECT_EQ(shoe.Steps()[step].Coup, coup.Number);
            EXPECT_EQ(shoe.Steps()[step].Slot, coup.DealtSlots[static_cast<size_t>(i)]);
            EXPECT_EQ(shoe.Steps()[step].Rank, coup.Dealt[static_cast<size_t>(i)]);
        }
}

TEST(ShoeCoups, CountsByRank)
{
    TShoe shoe(TShoeSetup::FromDecks(2), Rules(), Compiled());
    DealAll(shoe, "10 K K 10 Q");
    EXPECT_EQ(shoe.Left()[10], 6);
    EXPECT_EQ(shoe.Left()[kKing], 6);
    EXPECT_EQ(shoe.Left()[kQueen], 7);
    EXPECT_EQ(shoe.Left()[kJack], 8);
    EXPECT_EQ(shoe.CardsLeft(), 104 - 5);
}

struct TCutCase
{
    const char* Name;
    int32_t CutAt; // the card after which the cut card comes out
    const char* Burn;
    const char* Cards;
    int32_t CardsToCutAtStart;
    int32_t LastCoup;
};

// One deck: the cut card sits behind card CutAt when CutCard is 52 - CutAt.
const TCutCase kCuts[] = {
    // Coup 1 has four cards, coup 2 five: the sixth card is in coup 2.
    {"out during a coup", 6, "", "4 K 5 2 3 2 3 2 5 4 K 5 2", 6, 3},
    // The eighth card closes coup 2, and the cut card comes out right after it:
    // coup 2 was the coup it came out in, so one more is dealt.
    {"out as a coup closes", 8, "", "4 K 5 2 4 K 5 2 3 2 3 2 5", 8, 3},
    // A 5 burns five face down: six cards out before the first coup, which is the last.
    {"out during the burn", 6, "5", "4 K 5 2", 6, 1},
    // The burn ends one card short of it; the first coup's first card brings it out.
    {"out with the first coup card", 7, "5", "4 K 5 2 3 2 3 2 5", 7, 2},
};

TEST(ShoeCutCard, LastCoup)
{
    for (const TCutCase& c : kCuts) {
        SCOPED_TRACE(c.Name);
        TShoe shoe(TShoeSetup::FromDecks(1, 52 - c.CutAt), Rules(), Compiled());
        EXPECT_EQ(shoe.CardsToCut(), c.CardsToCutAtStart);
        for (const int32_t rank : RanksOf(c.Burn))
            ASSERT_TRUE(shoe.Burn(rank).Accepted());
        int32_t out = shoe.CardsOut();
        for (const int32_t rank : RanksOf(c.Cards)) {
            const bool outBefore = shoe.CutCardOut();
            EXPECT_EQ(shoe.LastCoup() != 0, outBefore);
            EXPECT_EQ(shoe.CardsToCut(), std::max(c.CutAt - out, 0));
            ASSERT_TRUE(shoe.Deal(rank).Accepted());
            ++out;
        }
        EXPECT_TRUE(shoe.CutCardOut());
        EXPECT_EQ(shoe.LastCoup(), c.LastCoup);
        EXPECT_EQ(shoe.CompleteCoups(), c.LastCoup);
        EXPECT_TRUE(shoe.Ended());
        // One card back and the last coup is open again.
        ASSERT_TRUE(shoe.Undo());
        EXPECT_FALSE(shoe.Ended());
        EXPECT_EQ(shoe.LastCoup(), c.LastCoup);
        while (shoe.CardsOut() >= c.CutAt)
            ASSERT_TRUE(shoe.Undo());
        EXPECT_FALSE(shoe.CutCardOut());
        EXPECT_EQ(shoe.LastCoup(), 0);
    }
}

TEST(ShoeBurn, FaceDownCardsCountOnlyTowardsTheCut)
{
    TShoe shoe(TShoeSetup{}, Rules(), Compiled());
    const TRankCounts full = shoe.Left();
    ASSERT_TRUE(shoe.Burn(kKing).Accepted());
    EXPECT_EQ(shoe.Steps().size(), 1u);
    EXPECT_TRUE(shoe.Steps()[0].Burned);
    EXPECT_EQ(shoe.Steps()[0].FaceDown, 10);
    EXPECT_EQ(shoe.Steps()[0].Coup, 0);
    EXPECT_EQ(shoe.CardsOut(), 11);
    EXPECT_EQ(shoe.CardsLeft(), 415);
    EXPECT_EQ(shoe.Left()[kKing], full[kKing] - 1);
    EXPECT_EQ(shoe.CardsToCut(), 416 - 14 - 11);
    EXPECT_TRUE(shoe.Coups().empty());

    ASSERT_TRUE(shoe.SetFaceDown(3));
    EXPECT_EQ(shoe.CardsOut(), 4);
    EXPECT_EQ(shoe.CardsLeft(), 415);

    // A 7 burns seven; once a coup card follows, the burn's count is settled.
    ASSERT_TRUE(shoe.Undo());
    ASSERT_TRUE(shoe.Burn(7).Accepted());
    EXPECT_EQ(shoe.CardsOut(), 8);
    DealAll(shoe, "4 K");
    EXPECT_FALSE(shoe.SetFaceDown(2));
    // No burn while the coup is open; between coups a burn is taken.
    EXPECT_EQ(shoe.Burn(5).Refusal, TRefusal::BurnInCoup);
    DealAll(shoe, "5 2");
    EXPECT_TRUE(shoe.Burn(5).Accepted());
    EXPECT_EQ(shoe.Coups().size(), 1u);
    EXPECT_EQ(shoe.Coups()[0].Number, 1);
    EXPECT_EQ(shoe.CardsOut(), 8 + 4 + 6);
}

// What a test can see of the shoe after a step.
struct TSnapshot
{
    TRankCounts Left;
    int32_t CardsOut;
    int32_t CardsToCut;
    size_t Coups;
    int32_t CompleteCoups;
    TSlot Next;
    std::vector<TDealtCard> Steps;

    explicit TSnapshot(const TShoe& shoe)
        : Left(shoe.Left()), CardsOut(shoe.CardsOut()), CardsToCut(shoe.CardsToCut()),
          Coups(shoe.Coups().size()), CompleteCoups(shoe.CompleteCoups()), Next(shoe.NextSlot()),
          Steps(shoe.Steps().begin(), shoe.Steps().end())
    {
    }
    bool operator==(const TSnapshot&) const = default;
};

TEST(ShoeUndo, BackToTheStartAndForwardAcrossCoups)
{
    TShoe shoe(TShoeSetup::FromDecks(1, 30), Rules(), Compiled());
    std::vector<TSnapshot> seen = {TSnapshot(shoe)};
    ASSERT_TRUE(shoe.Burn(2).Accepted());
    seen.emplace_back(shoe);
    for (const int32_t rank : RanksOf("4 K 5 2 A 2 2 A K 5 3 K 3 3 4 A 3")) {
        ASSERT_TRUE(shoe.Deal(rank).Accepted());
        seen.emplace_back(shoe);
    }
    const TShoeCoup lastComplete = shoe.Coups()[2];
    EXPECT_EQ(shoe.CompleteCoups(), 3);
    EXPECT_FALSE(shoe.CanRedo());

    for (size_t i = seen.size() - 1; i > 0; --i) {
        ASSERT_TRUE(shoe.Undo());
        EXPECT_TRUE(TSnapshot(shoe) == seen[i - 1]) << "after undoing step " << i;
    }
    EXPECT_FALSE(shoe.Undo());
    EXPECT_FALSE(shoe.CanUndo());

    for (size_t i = 1; i < seen.size(); ++i) {
        ASSERT_TRUE(shoe.Redo());
        EXPECT_TRUE(TSnapshot(shoe) == seen[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(shoe.Redo());
    EXPECT_EQ(shoe.Coups()[2].Outcome, lastComplete.Outcome);
    EXPECT_EQ(shoe.Coups()[2].EvBefore, lastComplete.EvBefore);

    // A new card after an undo drops what could have been redone.
    ASSERT_TRUE(shoe.Undo());
    ASSERT_TRUE(shoe.Undo());
    ASSERT_TRUE(shoe.Deal(9).Accepted());
    EXPECT_FALSE(shoe.CanRedo());
    EXPECT_EQ(shoe.Steps().back().Rank, 9);
}

TEST(ShoeRefusal, NoCardOfTheRankLeft)
{
    TShoeSetup setup;
    setup.Decks = 0;
    setup.Counts = TRankCounts{};
    setup.Counts[kKing] = 1;
    setup.Counts[3] = 6;
    // Out with the sixth card: the shoe runs dry in its last coup.
    setup.CutCard = 1;
    TShoe shoe(setup, Rules(), Compiled());
    ASSERT_TRUE(shoe.Deal(kKing).Accepted());
    const TSnapshot before(shoe);
    const TCardEntry refused = shoe.Deal(kKing);
    EXPECT_EQ(refused.Refusal, TRefusal::NoneLeft);
    EXPECT_EQ(RefusalText(refused), "no K left");
    EXPECT_EQ(RefusalText(shoe.Deal(5)), "no 5 left");
    EXPECT_EQ(shoe.Deal(0).Refusal, TRefusal::NoRank);
    EXPECT_EQ(shoe.Deal(14).Refusal, TRefusal::NoRank);
    EXPECT_TRUE(TSnapshot(shoe) == before);
    EXPECT_EQ(shoe.Left()[kKing], 0);

    // K 3 3 3 3 is coup 1; coup 2 brings the cut card out, so coup 3 would be
    // the last, but coup 2 gets the two 3s left and no more.
    DealAll(shoe, "3 3 3 3 3 3");
    EXPECT_EQ(shoe.LastCoup(), 3);
    EXPECT_FALSE(shoe.Ended());
    EXPECT_EQ(shoe.Deal(3).Refusal, TRefusal::Empty);
    EXPECT_EQ(shoe.CardsLeft(), 0);
    for (const int32_t count : shoe.Left().ByRank)
        EXPECT_GE(count, 0);
}

// Once the last coup is complete the shoe takes nothing more: no card, no
// burn, and a card it refuses leaves it as it was. An undo opens it again.
TEST(ShoeRefusal, NothingAfterTheShoeIsOver)
{
    for (const int32_t cut : {46, 14, kNoCutCard}) {
        SCOPED_TRACE(cut);
        TShoe shoe(TShoeSetup::FromDecks(1, cut), Rules(), Compiled());
        // A deck in order, lowest rank first, until the shoe says it is over.
        int32_t rank = kAce;
        while (!shoe.Ended()) {
            while (shoe.Left()[rank] == 0)
                ++rank;
            ASSERT_LE(rank, kKing);
            ASSERT_TRUE(shoe.Deal(rank).Accepted());
        }
        EXPECT_EQ(shoe.CurrentCoup(), nullptr);
        if (cut == kNoCutCard) {
            EXPECT_FALSE(shoe.CutCardOut());
            EXPECT_EQ(shoe.LastCoup(), 0);
            EXPECT_LT(shoe.Total() - shoe.CardsOut(), 4);
        } else {
            EXPECT_TRUE(shoe.CutCardOut());
            EXPECT_EQ(shoe.CompleteCoups(), shoe.LastCoup());
            // The coup before the last took the card in front of the cut card.
            const auto last = static_cast<size_t>(shoe.LastCoup() - 1);
            ASSERT_GE(last, 1u);
            EXPECT_GT(shoe.Coups()[last - 1].CardsLeftBefore, cut);
            EXPECT_LE(shoe.Coups()[last].CardsLeftBefore, cut);
        }
        const TSnapshot before(shoe);
        while (rank <= kKing && shoe.Left()[rank] == 0)
            ++rank;
        const int32_t next = rank <= kKing ? rank : kAce;
        const TCardEntry refused = shoe.Deal(next);
        EXPECT_EQ(refused.Refusal, TRefusal::ShoeOver);
        EXPECT_EQ(RefusalText(refused), "the shoe is over");
        EXPECT_EQ(shoe.Burn(next).Refusal, TRefusal::ShoeOver);
        // Not a card is still the first thing said of a key that is no card.
        EXPECT_EQ(shoe.Deal(0).Refusal, TRefusal::NoRank);
        EXPECT_TRUE(TSnapshot(shoe) == before);
        ASSERT_TRUE(shoe.Undo());
        EXPECT_FALSE(shoe.Ended());
        ASSERT_TRUE(shoe.Redo());
        EXPECT_TRUE(shoe.Ended());
    }
}

TEST(ShoeSetupCheck, WhatAShoeMayStartFrom)
{
    struct TSetupCase
    {
        const char* Name;
        TShoeSetup Setup;
        const char* Reason; // empty when the set-up is sound
    };
    TRankCounts hugeCount = TRankCounts::Decks(1);
    hugeCount[kKing] = 2000000000;
    TRankCounts negative = TRankCounts::Decks(1);
    negative[5] = -1;
    TRankCounts five{};
    five[3] = 5;
    TRankCounts six{};
    six[3] = 6;
    TRankCounts nineDecks = TRankCounts::Decks(9);
    const TSetupCase cases[] = {
        {"eight decks", TShoeSetup::FromDecks(8), ""},
        {"no cut card", TShoeSetup::FromDecks(8, kNoCutCard), ""},
        {"cut card six cards from the front", TShoeSetup::FromDecks(1, 46), ""},
        {"cut card five cards from the front", TShoeSetup::FromDecks(1, 47),
         "the cut card must lie from 1 to 46 cards from the end, or be left out"},
        {"cut card past the shoe", TShoeSetup::FromDecks(8, 100000),
         "the cut card must lie from 1 to 410 cards from the end, or be left out"},
        {"negative cut card", TShoeSetup::FromDecks(8, -5),
         "the cut card must lie from 1 to 410 cards from the end, or be left out"},
        {"nine decks", TShoeSetup{9, nineDecks, 14}, "the decks must be from 0 (any counts) to 8"},
        {"negative decks", TShoeSetup{-1, TRankCounts{}, 14},
         "the decks must be from 0 (any counts) to 8"},
        {"counts not those of the decks", TShoeSetup{1, six, 0},
         "the counts are not those of 1 deck"},
        {"a count of two thousand million", TShoeSetup{0, hugeCount, 14},
         "a shoe holds at most 416 cards"},
        {"a negative count", TShoeSetup{0, negative, 14}, "a count is negative"},
        {"more cards than eight decks", TShoeSetup{0, nineDecks, 14},
         "a shoe holds at most 416 cards"},
        {"five cards", TShoeSetup{0, five, 0}, "a shoe holds at least 6 cards"},
        {"six cards, no cut card", TShoeSetup{0, six, 0}, ""},
    };
    for (const TSetupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CheckShoeSetup(c.Setup), c.Reason);
        if (*c.Reason)
            EXPECT_THROW(TShoe(c.Setup, Rules(), Compiled()), std::invalid_argument);
        else
            EXPECT_NO_THROW(TShoe(c.Setup, Rules(), Compiled()));
    }
    // Counts that would overflow an int32_t sum are refused, not wrapped.
    TRankCounts wrap{};
    for (int32_t rank = kAce; rank <= kKing; ++rank)
        wrap[rank] = 2000000000;
    EXPECT_EQ(CheckShoeSetup(TShoeSetup{0, wrap, 14}), "a shoe holds at most 416 cards");
}

} // namespace
