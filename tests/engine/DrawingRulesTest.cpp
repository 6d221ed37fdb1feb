// NextSlot against the printed chart: for every four-card start and every
// third card, the slots it calls for must be the cards the chart deals.
#include "DrawingRules.h"

#include "BruteForceCoup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// How many cards NextSlot lets the coup take when the shoe deals cards in order.
int CardsTaken(const int* cards)
{
    std::vector<int32_t> dealt;
    // The slot returned is used only as a stop signal; the next card comes from the count already
    // dealt. The array must therefore hold as many cards as NextSlot asks for, six at most in a
    // coup.
    while (NextSlot(dealt) != TSlot::None)
        dealt.push_back(cards[dealt.size()]);
    return static_cast<int>(dealt.size());
}

TEST(DrawingRules, NextSlotDealsWhatTheChartDeals)
{
    int cards[6];
    for (cards[0] = 1; cards[0] <= 10; ++cards[0])
        for (cards[1] = 1; cards[1] <= 10; ++cards[1])
            for (cards[2] = 1; cards[2] <= 10; ++cards[2])
                for (cards[3] = 1; cards[3] <= 10; ++cards[3])
                    for (cards[4] = 1; cards[4] <= 10; ++cards[4]) {
                        // The sixth card can only be the Banker's third after a Player draw. No
                        // later decision reads it, so one fixed value is enough.
                        cards[5] = 1;
                        const oracle::FullCoup coup = oracle::PlayFullCoup(cards);
                        // Only totals are compared, and five cards could mean a third card for
                        // either side. The named cases in the next test tell the two apart.
                        ASSERT_EQ(CardsTaken(cards), coup.PlayerCards + coup.BankerCards)
                            << cards[0] << " " << cards[1] << " " << cards[2] << " " << cards[3]
                            << " " << cards[4];
                    }
}

TEST(DrawingRules, SlotsInDealingOrder)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> dealt;
        TSlot next;
    };
    // Cards alternate Player, Banker for the first four, and totals count modulo ten. In {1, 1, 1,
    // 2, 8} the Player's 1 + 1 = 2 draws the 8, and the Banker's 1 + 2 = 3 stands against it.
    const Case cases[] = {
        {"first card", {}, TSlot::Player1},
        {"second card", {3}, TSlot::Banker1},
        {"fourth card", {3, 4, 5}, TSlot::Banker2},
        {"Player natural 9", {4, 1, 5, 2}, TSlot::None},
        {"Banker natural 8", {1, 4, 2, 4}, TSlot::None},
        {"Player 5 draws", {2, 10, 3, 10}, TSlot::Player3},
        {"Player 6 stands, Banker 5 draws", {3, 2, 3, 3}, TSlot::Banker3},
        {"Player 7 and Banker 6 stand", {3, 3, 4, 3}, TSlot::None},
        {"Banker 3 stands on an 8", {1, 1, 1, 2, 8}, TSlot::None},
        {"Banker 3 draws on a 9", {1, 1, 1, 2, 9}, TSlot::Banker3},
        {"Banker 6 draws on a 6", {1, 3, 1, 3, 6}, TSlot::Banker3},
        {"Banker 6 stands on a ten", {1, 3, 1, 3, 10}, TSlot::None},
        {"Banker's third after Player stood ends it", {3, 2, 3, 3, 1}, TSlot::None},
        {"six cards", {1, 1, 1, 1, 1, 1}, TSlot::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextSlot(c.dealt), c.next) << c.name;
}

} // namespace
