// The odds a shoe shows: the coup in progress held to the brute force that
// deals every ordered sequence of a small shoe after the cards already seen,
// and the next coup held to the walk of the pattern table.
#include "ShoeOdds.h"

#include "BruteForceCoup.h"
#include "ShoeSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

size_t BetIndex(const TRuleSet& rules, std::string_view id)
{
    for (size_t i = 0; i < rules.Bets.size(); ++i)
        if (rules.Bets[i].Def->Id == id)
            return i;
    ADD_FAILURE() << "no bet " << id;
    return 0;
}

size_t LineIndex(const TBetDef& def, std::string_view name)
{
    for (size_t i = 0; i < def.Lines.size(); ++i)
        if (def.Lines[i].Name == name)
            return i;
    ADD_FAILURE() << "no line " << name;
    return 0;
}

// Every ordered way the rest of the coup can be dealt from the cards left,
// counted by outcome and by pair.
struct TBruteCoup
{
    oracle::OutcomeCounts Outcomes;
    long long Total = 0;
    long long PlayerPairs = 0;
    long long BankerPairs = 0;
};

TBruteCoup DealRest(const TRankCounts& left, const std::vector<int32_t>& prefix)
{
    TBruteCoup brute;
    const std::vector<int> counts(left.ByRank.begin(), left.ByRank.end());
    const std::vector<int> dealt(prefix.begin(), prefix.end());
    oracle::DealEveryRankSequence(counts, dealt, [&](const int* ranks) {
        int values[6];
        for (int i = 0; i < 6; ++i)
            values[i] = ranks[i] > 10 ? 10 : ranks[i];
        ++brute.Outcomes[oracle::PlayFullCoup(values).Key()];
        ++brute.Total;
        brute.PlayerPairs += ranks[0] == ranks[2];
        brute.BankerPairs += ranks[1] == ranks[3];
    });
    return brute;
}

void ExpectOdds(const TCoupOdds& odds, const TBruteCoup& brute, const TRuleSet& rules)
{
    ASSERT_TRUE(odds.Known);
    EXPECT_EQ(odds.Outcomes.Total, brute.Total);
    for (int32_t i = 0; i < kOutcomeCount; ++i) {
        const TOutcome o = OutcomeAt(i);
        const auto found =
            brute.Outcomes.find({o.PlayerTotal, o.BankerTotal, o.PlayerCards, o.BankerCards});
        const long long expected = found == brute.Outcomes.end() ? 0 : found->second;
        EXPECT_EQ(odds.Outcomes.Count[static_cast<size_t>(i)], expected)
            << o.PlayerTotal << "/" << o.BankerTotal << " " << o.PlayerCards << o.BankerCards;
    }
    const size_t playerPair = BetIndex(rules, "player_pair");
    const size_t bankerPair = BetIndex(rules, "banker_pair");
    const TBetDef& pairDef = *rules.Bets[playerPair].Def;
    const size_t win = LineIndex(pairDef, "win");
    const auto total = static_cast<long double>(brute.Total);
    EXPECT_NEAR(static_cast<double>(odds.Bets[playerPair].Probability[win]),
                static_cast<double>(brute.PlayerPairs / total), 1e-15);
    EXPECT_NEAR(static_cast<double>(odds.Bets[bankerPair].Probability[win]),
                static_cast<double>(brute.BankerPairs / total), 1e-15);
    long long banker = 0;
    for (const auto& [key, count] : brute.Outcomes)
        banker += std::get<1>(key) > std::get<0>(key) ? count : 0;
    EXPECT_NEAR(static_cast<double>(odds.Banker()), static_cast<double>(banker / total), 1e-15);
}

TEST(CurrentCoupOdds, MatchTheBruteForceCardByCard)
{
    std::mt19937_64 random(20261218);
    const TRuleSet rules = Rules("standard");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Ten cards of a few ranks, so that pairs and shared values are common.
        TShoeSetup setup;
        setup.Decks = 0;
        setup.Counts = TRankCounts{};
        setup.CutCard = 0;
        const int32_t ranks = std::uniform_int_distribution<int32_t>(3, kRanks)(random);
        for (int k = 0; k < 10; ++k)
            ++setup.Counts[std::uniform_int_distribution<int32_t>(1, ranks)(random)];
        TShoe shoe(setup, rules, Compiled());
        std::vector<int32_t> prefix;
        while (shoe.CompleteCoups() == 0) {
            SCOPED_TRACE(prefix.size());
            ExpectOdds(CurrentCoupOdds(shoe), DealRest(shoe.Left(), prefix), rules);
            // The next card, drawn as the shoe would.
            std::vector<int32_t> cards;
            for (int32_t rank = 1; rank <= kRanks; ++rank)
                cards.insert(cards.end(), static_cast<size_t>(shoe.Left()[rank]), rank);
            const int32_t rank =
                cards[std::uniform_int_distribution<size_t>(0, cards.size() - 1)(random)];
            ASSERT_TRUE(shoe.Deal(rank).Accepted());
            prefix.push_back(rank);
        }
    }
}

TEST(NextCoupOdds, TheWalkOfTheTableAfterEveryCard)
{
    const TRuleSet rules = Rules("all");
    TShoe shoe(TShoeSetup{}, rules, Compiled());
    ASSERT_TRUE(shoe.Burn(4).Accepted());
    for (const int32_t rank : RanksOf("4 K 5 2 A 2 2 A K 5 3 K 3 3 4")) {
        ASSERT_TRUE(shoe.Deal(rank).Accepted());
        const TCoupOdds odds = NextCoupOdds(shoe);
        ASSERT_TRUE(odds.Known);
        const TOutcomeDistribution walked =
            DistributeShoe(shoe.Left().Values(), shoe.CardsLeft(), Table());
        EXPECT_EQ(odds.Outcomes, walked);
        const TPairTally pairs = TallyPairs(shoe.Left(), shoe.CardsLeft());
        const std::vector<TBetOdds> bets = EvaluateBets(rules, walked, &pairs);
        ASSERT_EQ(odds.Bets.size(), bets.size());
        for (size_t i = 0; i < bets.size(); ++i)
            EXPECT_EQ(odds.Bets[i].Ev, bets[i].Ev) << rules.Bets[i].Def->Id;
    }
    // Between coups the current coup is the next one.
    ASSERT_EQ(shoe.CurrentCoup(), nullptr);
    EXPECT_EQ(CurrentCoupOdds(shoe).Outcomes, NextCoupOdds(shoe).Outcomes);
}

TEST(CoupOdds, TooFewCardsAreUnknown)
{
    // Nine fours and no cut card: after a four-card coup, five are left.
    TShoe shoe(OneRankShoe(4, 9), Rules(), Compiled());
    EXPECT_TRUE(NextCoupOdds(shoe).Known);
    // The engine counts the rest of a coup up to six cards, all from the shoe.
    DealAll(shoe, "4 4 4");
    EXPECT_TRUE(CurrentCoupOdds(shoe).Known);
    EXPECT_FALSE(std::isnan(static_cast<double>(shoe.Coups()[0].EvBefore[0])));
    DealAll(shoe, "4");
    ASSERT_EQ(shoe.CompleteCoups(), 1);
    EXPECT_FALSE(NextCoupOdds(shoe).Known);
    DealAll(shoe, "4");
    EXPECT_FALSE(CurrentCoupOdds(shoe).Known);
    // The coup's EVs are unknown too: NaN, not a number made up.
    EXPECT_TRUE(std::isnan(static_cast<double>(shoe.Coups()[1].EvBefore[0])));
}

} // namespace
