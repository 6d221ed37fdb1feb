/*
 * Checks the table of coup patterns that BuildPatterns fills: its tallies by weight, outcome and
 * third cards, the entries at fixed indexes, and which coups the drawing rules admit or exclude.
 * The first three tests read one shared table built on first use, while the last two work on
 * vectors of their own. Cards are compared in slot order, Player and Banker alternating, with 0
 * where no third card was drawn.
 */
#include "CoupPatterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

namespace {

const TCoupPatterns& Table()
{
    static const TCoupPatterns table = BuiltPatterns();
    return table;
}

using TCards = std::array<int32_t, 6>;

TCards CardsOf(const TCoupPattern& p)
{
    return {p.Player1, p.Banker1, p.Player2, p.Banker2, p.Player3, p.Banker3};
}

// Scans the whole table, which a few lookups can afford. The pointer stays valid because the table
// is static and const.
const TCoupPattern* Find(const TCards& cards)
{
    const auto& table = Table();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const TCoupPattern& p) { return CardsOf(p) == cards; });
    return it == table.end() ? nullptr : &*it;
}

TEST(CoupPatterns, CountsByWeightOutcomeAndThirdCards)
{
    const auto& table = Table();
    ASSERT_EQ(table.size(), size_t(kPatternCount));
    std::map<int32_t, int> byWeight;
    std::map<char, int> byOutcome;
    std::map<std::pair<bool, bool>, int> byThirdCards; // (Player drew, Banker drew)
    for (const TCoupPattern& p : table) {
        ++byWeight[p.Weight];
        ++byOutcome[p.Outcome];
        ++byThirdCards[{p.Player3 != kNoCard, p.Banker3 != kNoCard}];
    }
    // Comparing whole maps also catches an unexpected key. Each of the three splits adds up to
    // 103411 entries.
    EXPECT_EQ(byWeight, (std::map<int32_t, int>{{1, 3664}, {2, 31626}, {4, 68121}}));
    EXPECT_EQ(byOutcome, (std::map<char, int>{{'B', 44955}, {'P', 48074}, {'T', 10382}}));
    // There are 55 * 55 = 3025 ascending starts: 1210 where neither hand draws, 3630 / 10 = 363
    // where only Banker does, and 1452 where Player draws. Those 1452 give 14520 cases with a
    // Player third card: 5181 leave Banker standing and 93390 / 10 = 9339 make Banker draw.
    EXPECT_EQ(byThirdCards[std::make_pair(false, false)], 1210);
    EXPECT_EQ(byThirdCards[std::make_pair(true, false)], 5181);
    EXPECT_EQ(byThirdCards[std::make_pair(false, true)], 3630);
    EXPECT_EQ(byThirdCards[std::make_pair(true, true)], 93390);
}

TEST(CoupPatterns, EntriesAtKnownPlaces)
{
    struct Case
    {
        size_t index;
        TCards cards;
        int32_t weight;
        char outcome;
    };
    const Case cases[] = {
        {0, {1, 1, 1, 1, 1, 1}, 1, 'T'},
        {1, {1, 1, 1, 1, 1, 2}, 1, 'B'},
        {18802, {2, 1, 2, 1, 1, 1}, 1, 'P'},
        {kPatternCount - 1, {10, 10, 10, 10, 10, 10}, 1, 'T'},
    };
    const auto& table = Table();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const TCoupPattern& p = table.at(c.index);
        EXPECT_EQ(CardsOf(p), c.cards);
        EXPECT_EQ(p.Weight, c.weight);
        EXPECT_EQ(p.Outcome, c.outcome);
    }
    // 18802 is the first entry with Player1 = 2.
    EXPECT_EQ(table[18801].Player1, 1);
}

TEST(CoupPatterns, DrawingRules)
{
    struct Case
    {
        const char* name;
        TCards cards;
        int32_t weight;
        char outcome;
    };
    // Weight counts the orders of the two starting hands: 1, 7 against 1, 1 can be dealt two ways,
    // so 2, while 2, 2 against 3, 3 gives 1. Only the last digit of a total counts: in the third
    // case Player's 1 + 1 + 9 = 11 is worth 1 and loses to Banker's 3 + 4 = 7.
    const Case present[] = {
        {"a natural ends the coup", {1, 1, 7, 1, 0, 0}, 2, 'P'},
        {"Banker on 3 stands on an 8", {1, 1, 1, 2, 8, 0}, 2, 'B'},
        {"Banker on 3 draws on a 9", {1, 1, 1, 2, 9, 4}, 2, 'B'},
        {"Banker on 4 stands on a ten-value card", {1, 1, 1, 3, 10, 0}, 2, 'B'},
        {"Banker on 4 draws on a 2", {1, 1, 1, 3, 2, 10}, 2, 'T'},
        {"Banker on 6 draws on a 7", {2, 3, 2, 3, 7, 3}, 1, 'B'},
        {"Player stands on 6, Banker draws", {1, 1, 5, 1, 0, 1}, 2, 'P'},
        {"Player stands on 6, Banker draws to a tie", {1, 1, 5, 1, 0, 4}, 2, 'T'},
        {"Player on 7 against Banker on 6: both stand", {3, 3, 4, 3, 0, 0}, 2, 'P'},
        {"two naturals tie", {4, 4, 4, 4, 0, 0}, 1, 'T'},
    };
    for (const Case& c : present) {
        SCOPED_TRACE(c.name);
        const TCoupPattern* p = Find(c.cards);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Weight, c.weight);
        EXPECT_EQ(p->Outcome, c.outcome);
    }
    // The last case holds Player's 2 before the 1; those cards belong under {1, 1, 2, 1, 1, 1},
    // whose weight covers both orders.
    const std::pair<const char*, TCards> absent[] = {
        {"Banker on 3 never draws on an 8", {1, 1, 1, 2, 8, 1}},
        {"Banker on 4 never draws on a ten", {1, 1, 1, 3, 10, 1}},
        {"nobody draws after a natural", {1, 1, 7, 1, 1, 0}},
        {"Player never draws on 6", {1, 1, 5, 1, 1, 0}},
        {"starts are stored ascending", {2, 1, 1, 1, 1, 1}},
    };
    for (const auto& [name, cards] : absent) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(cards), nullptr);
    }
}

TEST(CoupPatterns, BuildsOnlyOnce)
{
    TCoupPatterns patterns;
    BuildPatterns(patterns);
    const TCoupPattern* data = patterns.data();
    BuildPatterns(patterns);
    // An unchanged size and address show that the second call neither appended nor reallocated.
    EXPECT_EQ(patterns.size(), size_t(kPatternCount));
    EXPECT_EQ(patterns.data(), data);
}

TEST(CoupPatterns, StagesOutsideTheRangeDoNothing)
{
    TCoupPatterns patterns;
    TPatternBuilder builder(patterns);
    builder.AddPatterns(0);
    builder.AddPatterns(7);
    EXPECT_TRUE(patterns.empty());
}

} // namespace
