// The live shoe and the study's dealer deal alike: the same shuffled shoes,
// typed card by card into TShoe as a table follows them and handed out coup by
// coup by TDealer, give the same coups, the same pairs and the same last coup.
#include "DealingRule.h"
#include "Dealer.h"
#include "Outcome.h"
#include "SharedTables.h"
#include "Shoe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TBothCase
{
    int32_t Decks;
    int32_t Cut;
    bool Burn; // a table that skips the burn deals its first coup from the first card
};

void ExpectSameCoups(const std::vector<int32_t>& ranks, const TBothCase& c, const TRuleSet& rules)
{
    TShoe shoe(TShoeSetup::FromDecks(c.Decks, c.Cut), rules, Compiled());
    size_t next = 0;
    if (c.Burn) {
        ASSERT_TRUE(shoe.Burn(ranks[0]).Accepted());
        next = static_cast<size_t>(BurnLength(ranks[0]));
        ASSERT_EQ(shoe.CardsOut(), static_cast<int32_t>(next));
    }
    // The face-down burned cards are in the order but unknown to the shoe:
    // the table types only the cards it sees.
    while (!shoe.Ended()) {
        ASSERT_LT(next, ranks.size());
        ASSERT_TRUE(shoe.Deal(ranks[next]).Accepted()) << "card " << next;
        ++next;
    }

    TDealer dealer(ranks, c.Burn ? BurnLength(ranks[0]) : 0, c.Cut);
    TDealtCoup dealt;
    size_t k = 0;
    int32_t position = c.Burn ? BurnLength(ranks[0]) : 0;
    while (dealer.Next(dealt)) {
        SCOPED_TRACE(testing::Message() << "coup " << k + 1);
        ASSERT_LT(k, shoe.Coups().size());
        const TShoeCoup& coup = shoe.Coups()[k++];
        ASSERT_TRUE(coup.Complete);
        EXPECT_EQ(dealt.First, position);
        ASSERT_EQ(dealt.Count, coup.CardCount);
        for (int32_t i = 0; i < dealt.Count; ++i)
            EXPECT_EQ(dealt.Ranks[static_cast<size_t>(i)], coup.Dealt[static_cast<size_t>(i)]);
        EXPECT_EQ(CoupOutcome(dealt.ValueSpan()), coup.Outcome);
        const TPairEvent pairs = dealt.Opening.Pair;
        EXPECT_EQ(coup.PlayerPair, pairs == TPairEvent::PlayerOnly ||
                                       pairs == TPairEvent::BothSameRank ||
                                       pairs == TPairEvent::BothDifferentRanks);
        EXPECT_EQ(coup.BankerPair, pairs == TPairEvent::BankerOnly ||
                                       pairs == TPairEvent::BothSameRank ||
                                       pairs == TPairEvent::BothDifferentRanks);
        position += dealt.Count;
    }
    EXPECT_EQ(k, shoe.Coups().size());
    EXPECT_EQ(static_cast<int32_t>(k), shoe.LastCoup());
    EXPECT_TRUE(dealer.CutOut());
    EXPECT_TRUE(shoe.CutCardOut());
    EXPECT_EQ(position, shoe.CardsOut());
}

TEST(DealingRule, TheLiveShoeAndTheDealerDealEveryCoupAlike)
{
    const TRuleSet rules = *PresetRuleSet("standard");
    const TBothCase cases[] = {
        {1, 12, true}, {1, 14, true},  {1, 30, true},  {2, 14, true},  {2, 60, true},
        {8, 14, true}, {8, 100, true}, {1, 14, false}, {8, 14, false},
    };
    for (const TBothCase& c : cases) {
        std::vector<int32_t> ranks = OrderedDecks(c.Decks);
        const uint64_t shoes = c.Decks == 8 ? 20 : 60;
        for (uint64_t s = 0; s < shoes; ++s) {
            SCOPED_TRACE(testing::Message() << c.Decks << " decks, cut " << c.Cut
                                            << (c.Burn ? "" : ", no burn") << ", shoe " << s);
            ShuffleShoe(77, s, ranks);
            ExpectSameCoups(ranks, c, rules);
        }
    }
}

// The shoe that showed the two readings apart: 52 nines, cut 14. The nine
// burns nine, so ten cards are out; every coup is a four-card tie of naturals.
// The card in front of the cut card, the 38th, closes coup 7; coup 8 is the last.
TEST(DealingRule, FiftyTwoNinesCutFourteen)
{
    TRankCounts nines{};
    nines[9] = 52;
    const std::vector<int32_t> ranks(52, 9);
    TShoe shoe(TShoeSetup{0, nines, 14}, *PresetRuleSet("standard"), Compiled());
    ASSERT_TRUE(shoe.Burn(9).Accepted());
    while (!shoe.Ended())
        ASSERT_TRUE(shoe.Deal(9).Accepted());
    EXPECT_EQ(shoe.CompleteCoups(), 8);

    TDealer dealer(ranks, BurnLength(9), 14);
    TDealtCoup coup;
    int32_t coups = 0;
    while (dealer.Next(coup))
        ++coups;
    EXPECT_EQ(coups, 8);
}

TEST(DealingRule, CutCardOutOnceOnlyTheCardsBehindItRemain)
{
    struct TCase
    {
        int32_t Total, Cut, Out;
        bool IsOut;
        int32_t ToCut;
    };
    const TCase cases[] = {
        {52, 14, 37, false, 1},   {52, 14, 38, true, 0},          {52, 14, 52, true, 0},
        {416, 14, 0, false, 402}, {52, kNoCutCard, 51, false, 1}, {52, kNoCutCard, 52, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Total << " cut " << c.Cut << " out " << c.Out);
        EXPECT_EQ(CutCardOut(c.Total, c.Cut, c.Out), c.IsOut);
        EXPECT_EQ(CardsToCutCard(c.Total, c.Cut, c.Out), c.ToCut);
    }
}

} // namespace
