// A shoe's figures: wins, ties, naturals, pairs and the longest streak of
// each side, with a tie that breaks no streak; and figures of several shoes
// adding up as the journal's must.
#include "ShoeStats.h"

#include "ShoeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// "B T P" -> coups with those winners and no naturals or pairs.
std::vector<TStatsCoup> Winners(const std::string& text)
{
    std::vector<TStatsCoup> coups;
    for (const char c : text) {
        if (c == ' ')
            continue;
        TStatsCoup coup;
        coup.Winner = c == 'B' ? TWinner::Banker : c == 'P' ? TWinner::Player : TWinner::Tie;
        EXPECT_TRUE(c == 'B' || c == 'P' || c == 'T') << c;
        coups.push_back(coup);
    }
    return coups;
}

struct TStreakCase
{
    const char* Winners;
    int32_t Banker, Player, Ties, LongestBanker, LongestPlayer;
};

// Worked by hand from the reading on the score card: a tie neither breaks a
// streak nor adds to it; ties before the first win begin no streak.
const TStreakCase kStreakCases[] = {
    {"", 0, 0, 0, 0, 0},
    {"T T", 0, 0, 2, 0, 0},
    {"B", 1, 0, 0, 1, 0},
    {"P", 0, 1, 0, 0, 1},
    {"B B B", 3, 0, 0, 3, 0},
    {"B T B", 2, 0, 1, 2, 0},
    {"B T T T B B", 3, 0, 3, 3, 0},
    {"T T P P", 0, 2, 2, 0, 2},
    {"B P B P", 2, 2, 0, 1, 1},
    {"B B P B B B", 5, 1, 0, 3, 1},
    {"P P P T B B T P P", 2, 5, 2, 2, 3},
    {"B B B P T P P P P T B", 4, 5, 2, 3, 5},
    // A streak ended by the other side starts again from one.
    {"B B B B P B B", 6, 1, 0, 4, 1},
    {"P T B T P T B", 2, 2, 3, 1, 1},
};

TEST(ShoeStats, StreaksAndWinsFromWinnersInOrder)
{
    for (const TStreakCase& c : kStreakCases) {
        SCOPED_TRACE(c.Winners);
        const TShoeStats stats = StatsOf(Winners(c.Winners));
        EXPECT_EQ(stats.BankerWins, c.Banker);
        EXPECT_EQ(stats.PlayerWins, c.Player);
        EXPECT_EQ(stats.Ties, c.Ties);
        EXPECT_EQ(stats.Coups, c.Banker + c.Player + c.Ties);
        EXPECT_EQ(stats.LongestBanker, c.LongestBanker);
        EXPECT_EQ(stats.LongestPlayer, c.LongestPlayer);
        EXPECT_EQ(stats.PlayerNaturals + stats.BankerNaturals + stats.PlayerPairs +
                      stats.BankerPairs,
                  0);
    }
}

TEST(ShoeStats, EachFlagCountsOnItsOwn)
{
    struct TFlagCase
    {
        TStatsCoup Coup;
        TShoeStats Expected;
    };
    const TFlagCase cases[] = {
        {{TWinner::Player, true, false, false, false},
         {.Coups = 1, .PlayerWins = 1, .PlayerNaturals = 1, .LongestPlayer = 1}},
        {{TWinner::Banker, false, true, false, false},
         {.Coups = 1, .BankerWins = 1, .BankerNaturals = 1, .LongestBanker = 1}},
        {{TWinner::Tie, false, false, true, false}, {.Coups = 1, .Ties = 1, .PlayerPairs = 1}},
        {{TWinner::Tie, false, false, false, true}, {.Coups = 1, .Ties = 1, .BankerPairs = 1}},
        {{TWinner::Tie, true, true, true, true},
         {.Coups = 1,
          .Ties = 1,
          .PlayerNaturals = 1,
          .BankerNaturals = 1,
          .PlayerPairs = 1,
          .BankerPairs = 1}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const TStatsCoup coups[] = {cases[i].Coup};
        EXPECT_EQ(StatsOf(coups), cases[i].Expected);
    }
}

// A shoe dealt by hand: the figures read off its coups' outcomes and pairs.
TEST(ShoeStats, OfADealtShoe)
{
    TShoe shoe(TShoeSetup{}, Rules(), Compiled());
    // Worked by hand: 9 9 | 4 4, a tie of natural 8s with both pairs; 4 3 | 3 3,
    // Player 7 over 6 with a Banker pair; 3 3 | 2 3 4, Banker draws to 9 over
    // 6 with a Player pair; A A | 9 K, a Banker natural 9 with a Player pair;
    // then a coup half dealt, which counts not.
    DealAll(shoe, "9 4 9 4  4 3 3 3  3 2 3 3 4  A 9 A K  K 5");
    const std::vector<TStatsCoup> coups = StatsCoups(shoe);
    ASSERT_EQ(coups.size(), 4u);
    TShoeStats expected;
    expected.Coups = 4;
    expected.Ties = 1;
    expected.PlayerWins = 1;
    expected.BankerWins = 2;
    expected.PlayerNaturals = 1;
    expected.BankerNaturals = 2;
    expected.PlayerPairs = 3;
    expected.BankerPairs = 2;
    expected.LongestBanker = 2; // T P B B
    expected.LongestPlayer = 1;
    EXPECT_EQ(ShoeStats(shoe), expected);
    EXPECT_EQ(ShoeStats(shoe), StatsOf(coups));
}

// Shoes add up: counts as the coups of all of them, the longest streak that
// of the best shoe, never one running across two shoes.
TEST(ShoeStats, ShoesAddUp)
{
    const std::vector<TStatsCoup> first = Winners("B B T B P");
    const std::vector<TStatsCoup> second = Winners("B P P T P T");
    TShoeStats sum = StatsOf(first);
    sum.Add(StatsOf(second));
    EXPECT_EQ(sum.Coups, 11);
    EXPECT_EQ(sum.BankerWins, 4);
    EXPECT_EQ(sum.PlayerWins, 4);
    EXPECT_EQ(sum.Ties, 3);
    EXPECT_EQ(sum.LongestBanker, 3);
    EXPECT_EQ(sum.LongestPlayer, 3);
    // "P" and "P P" run on would be a streak of three; as two shoes they are not.
    TShoeStats apart = StatsOf(Winners("P"));
    apart.Add(StatsOf(Winners("P P")));
    EXPECT_EQ(apart.LongestPlayer, 2);
    EXPECT_EQ(StatsOf(Winners("P P P")).LongestPlayer, 3);

    // Random shoes: the sum's counts are those of every coup at once, its
    // streaks the longest of any one shoe's.
    std::mt19937 random(20261219);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<TStatsCoup> all;
        TShoeStats added;
        int32_t longestBanker = 0;
        int32_t longestPlayer = 0;
        for (int shoe = 0; shoe < 4; ++shoe) {
            std::vector<TStatsCoup> coups(random() % 30);
            for (TStatsCoup& coup : coups)
                coup = {static_cast<TWinner>(random() % 3), random() % 2 == 0,
                        random() % 2 == 0, random() % 5 == 0, random() % 7 == 0};
            const TShoeStats one = StatsOf(coups);
            added.Add(one);
            longestBanker = std::max(longestBanker, one.LongestBanker);
            longestPlayer = std::max(longestPlayer, one.LongestPlayer);
            all.insert(all.end(), coups.begin(), coups.end());
        }
        TShoeStats whole = StatsOf(all);
        EXPECT_GE(whole.LongestBanker, added.LongestBanker);
        EXPECT_GE(whole.LongestPlayer, added.LongestPlayer);
        whole.LongestBanker = longestBanker;
        whole.LongestPlayer = longestPlayer;
        EXPECT_EQ(added, whole);
    }
}

} // namespace
