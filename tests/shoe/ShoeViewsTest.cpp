// What the panels read off a live shoe: the roads' coups, the chart's EV
// history with its gaps, and the opening burn the outlook deals on from.
#include "ShoeViews.h"

#include "ShoeSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(ShoeViews, RoadCoupsAreTheCompleteCoupsWithTheirPairs)
{
    TShoe shoe(TShoeSetup{}, Rules(), Compiled());
    // Worked by hand: a tie of naturals with both pairs, Player 7 over 6 with
    // a Banker pair, Banker 9 over 6 with a Player pair, then a coup half dealt.
    DealAll(shoe, "9 4 9 4  4 3 3 3  3 2 3 3 4  K 5");
    const std::vector<TCoup> coups = RoadCoups(shoe);
    ASSERT_EQ(coups.size(), 3u);
    const TCoup expected[] = {
        {TCoupResult::Tie, true, true},
        {TCoupResult::Player, true, false},
        {TCoupResult::Banker, false, true},
    };
    for (size_t i = 0; i < coups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(coups[i].Result, expected[i].Result);
        EXPECT_EQ(coups[i].BankerPair, expected[i].BankerPair);
        EXPECT_EQ(coups[i].PlayerPair, expected[i].PlayerPair);
    }
}

TEST(ShoeViews, RoadResultOfEachWinner)
{
    EXPECT_EQ(RoadResult(TOutcome{9, 2, 2, 2}), TCoupResult::Player);
    EXPECT_EQ(RoadResult(TOutcome{0, 8, 2, 2}), TCoupResult::Banker);
    EXPECT_EQ(RoadResult(TOutcome{7, 7, 2, 2}), TCoupResult::Tie);
}

void ExpectSameEvs(const std::vector<double>& row, const std::vector<long double>& ev)
{
    ASSERT_EQ(row.size(), ev.size());
    for (size_t b = 0; b < ev.size(); ++b) {
        if (std::isnan(ev[b]))
            EXPECT_TRUE(std::isnan(row[b])) << "bet " << b;
        else
            EXPECT_EQ(row[b], static_cast<double>(ev[b])) << "bet " << b;
    }
}

TEST(ShoeViews, EvHistoryARowPerCoupAndTheNextBetweenCoups)
{
    TShoe shoe(TShoeSetup::FromDecks(1), Rules("all"), Compiled());
    DealAll(shoe, "9 4 9 4  4 3 3 3");
    TCoupOdds next = NextCoupOdds(shoe);
    std::vector<std::vector<double>> history = EvHistory(shoe, next);
    // Two coups dealt, and between coups the next one's EVs end the line.
    ASSERT_EQ(history.size(), 3u);
    ExpectSameEvs(history[0], shoe.Coups()[0].EvBefore);
    ExpectSameEvs(history[1], shoe.Coups()[1].EvBefore);
    std::vector<long double> now;
    for (const TBetOdds& odds : next.Bets)
        now.push_back(odds.Ev);
    ExpectSameEvs(history[2], now);
    // The EVs moved: the rows are not one row repeated.
    EXPECT_NE(history[0][0], history[1][0]);

    // During a coup its own row is the last: the next coup is no point yet.
    DealAll(shoe, "K");
    history = EvHistory(shoe, NextCoupOdds(shoe));
    ASSERT_EQ(history.size(), 3u);
    ExpectSameEvs(history[2], shoe.Coups()[2].EvBefore);
}

TEST(ShoeViews, EvHistoryKeepsTheGapsWhereTooFewCardsWereLeft)
{
    TShoe shoe(OneRankShoe(4, 9), Rules(), Compiled());
    // Nine fours: a coup of four, then five cards left, too few to know the next.
    DealAll(shoe, "4 4 4 4 4");
    const TCoupOdds next = NextCoupOdds(shoe);
    const std::vector<std::vector<double>> history = EvHistory(shoe, next);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_FALSE(std::isnan(history[0][0]));
    for (const double ev : history[1])
        EXPECT_TRUE(std::isnan(ev));
}

TEST(ShoeViews, OutlookViewTakesOnlyTheOpeningBurnAsTheBurn)
{
    TShoe shoe(TShoeSetup{}, Rules(), Compiled());
    // The opening burn: a King turned up with three face down, then a 5 with its five.
    ASSERT_TRUE(shoe.Burn(kKing).Accepted());
    ASSERT_TRUE(shoe.SetFaceDown(3));
    ASSERT_TRUE(shoe.Burn(5).Accepted());
    DealAll(shoe, "9 4 9 4");
    // A burn later in the shoe: its card is seen, its face-down cards not the burn's.
    ASSERT_TRUE(shoe.Burn(7).Accepted());
    DealAll(shoe, "4 3");
    const TOutlookView view = OutlookView(shoe);
    EXPECT_EQ(view.Seen, (std::vector<int32_t>{kKing, 5, 9, 4, 9, 4, 7, 4, 3}));
    EXPECT_EQ(view.BurnSeen, 2);
    EXPECT_EQ(view.FaceDown, 3 + 5);

    TShoe unburned(TShoeSetup{}, Rules(), Compiled());
    DealAll(unburned, "9 4 9 4");
    const TOutlookView plain = OutlookView(unburned);
    EXPECT_EQ(plain.BurnSeen, 0);
    EXPECT_EQ(plain.FaceDown, 0);
    EXPECT_EQ(plain.Seen.size(), 4u);
}

} // namespace
