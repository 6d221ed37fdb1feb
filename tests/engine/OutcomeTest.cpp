// The outcome distribution, the coup in progress and the pair events, each held
// to the brute force that deals every ordered sequence of a small shoe, and the
// compiled distribution held to the walk of the table.
#include "Outcome.h"
#include "CompiledTally.h"
#include "DrawingRules.h"
#include "Ranks.h"

#include "BruteForceCoup.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

using TRandom = std::mt19937_64;

// Both ends are included. The seed fixes the generator's bits, but the standard leaves the
// distribution's mapping to the library, so the shoes drawn can differ between platforms.
int32_t Uniform(TRandom& random, int32_t low, int32_t high)
{
    return std::uniform_int_distribution<int32_t>(low, high)(random);
}

// A small shoe by rank: size cards drawn from a few ranks, so that pairs and
// repeated values are common.
TRankCounts SmallRankShoe(TRandom& random, int32_t size)
{
    TRankCounts counts;
    // The highest rank in this shoe. A low one crowds the cards onto a few ranks, and only one
    // above 10 brings in faces.
    const int32_t ranks = Uniform(random, 2, kRanks);
    for (int32_t k = 0; k < size; ++k)
        ++counts[Uniform(random, 1, ranks)];
    return counts;
}

std::vector<int> RankVector(const TRankCounts& counts)
{
    return {counts.ByRank.begin(), counts.ByRank.end()};
}

// Compares an engine distribution with the oracle's counts, outcome by outcome.
void ExpectSameOutcomes(const TOutcomeDistribution& engine, const oracle::OutcomeCounts& oracle)
{
    long long oracleTotal = 0;
    for (const auto& [key, count] : oracle)
        oracleTotal += count;
    EXPECT_EQ(engine.Total, oracleTotal);
    int64_t sum = 0;
    for (int32_t i = 0; i < kOutcomeCount; ++i) {
        const TOutcome o = OutcomeAt(i);
        // The oracle's map is read as holding just the outcomes it dealt, so a missing key stands
        // for a count of 0 that the engine must match.
        const auto found =
            oracle.find(std::tuple(o.PlayerTotal, o.BankerTotal, o.PlayerCards, o.BankerCards));
        const long long expected = found == oracle.end() ? 0 : found->second;
        EXPECT_EQ(engine.Count[static_cast<size_t>(i)], expected)
            << "Player " << o.PlayerTotal << " on " << o.PlayerCards << " cards, Banker "
            << o.BankerTotal << " on " << o.BankerCards;
        sum += engine.Count[static_cast<size_t>(i)];
    }
    // Had the oracle dealt an outcome that no index covers, every comparison in the loop could
    // pass, but the sum would fall short of the Total already matched to the oracle's.
    EXPECT_EQ(sum, engine.Total);
}

// The other tests walk arrays by index and rebuild each outcome with OutcomeAt, which works only
// if the two functions are inverses over the whole range.
TEST(Outcome, IndexRoundTrips)
{
    for (int32_t i = 0; i < kOutcomeCount; ++i)
        ASSERT_EQ(OutcomeIndex(OutcomeAt(i)), i);
}

TEST(Outcome, TheRulesDealTwoHundredAndFiveOutcomes)
{
    const auto& dealable = DealableOutcomes();
    EXPECT_EQ(std::count(dealable.begin(), dealable.end(), true), 205);
    // A natural ends the coup: no side holds three cards beside a two-card 8 or 9.
    for (int32_t i = 0; i < kOutcomeCount; ++i) {
        const TOutcome o = OutcomeAt(i);
        if ((o.PlayerNatural() || o.BankerNatural()) && o.Cards() > 4) {
            EXPECT_FALSE(dealable[static_cast<size_t>(i)]);
        }
    }
    EXPECT_EQ(Compiled().GroupOutcomeCount(), 35564u);
}

TEST(Outcome, DistributionMatchesTheBruteForce)
{
    TRandom random(8);
    for (int trial = 0; trial < 120; ++trial) {
        // Six cards is the fewest CheckShoe accepts; nine keeps the oracle to 9 * 8 * 7 * 6 * 5 *
        // 4 = 60480 sequences a trial.
        const TRankCounts ranks = SmallRankShoe(random, Uniform(random, 6, 9));
        const TShoeCounts values = ranks.Values();
        const int32_t n = CheckShoe(values).CardTotal;
        SCOPED_TRACE(trial);
        // The oracle deals by rank and the engine by value, where 10, J, Q and K are one count, so
        // agreement also tests Values().
        const oracle::OutcomeCounts expected = oracle::DealEveryOutcome(RankVector(ranks));
        ExpectSameOutcomes(DistributeShoe(values, n, Table()), expected);
        ExpectSameOutcomes(Compiled().Distribute(values, n), expected);
    }
}

TEST(Outcome, CompiledDistributionMatchesTheWalk)
{
    TRandom random(1450);
    std::vector<TShoeCounts> shoes = {TShoeCounts::Decks(8), TShoeCounts::Decks(1)};
    TShoeCounts limit = TShoeCounts::Decks(1);
    // Tops the 52 cards up to kMaxCards exactly, where the counts are largest.
    limit[kTenValue] += kMaxCards - 52;
    shoes.push_back(limit);
    for (int trial = 0; trial < 200; ++trial) {
        TShoeCounts counts;
        // About a quarter of the values are absent. Ten counts of at most 130 make 1300 cards,
        // below the limit of 1450, so a shoe is dropped just when it has fewer than six cards.
        for (int32_t& count : counts.ByValue)
            count = Uniform(random, 0, 3) == 0 ? 0 : Uniform(random, 1, 130);
        if (CheckShoe(counts).Accepted())
            shoes.push_back(counts);
    }
    for (const TShoeCounts& counts : shoes) {
        const int32_t n = CheckShoe(counts).CardTotal;
        const TOutcomeDistribution walk = DistributeShoe(counts, n, Table());
        ASSERT_EQ(Compiled().Distribute(counts, n), walk) << n << " cards";
        EXPECT_EQ(walk.Tally(), TallyShoe(counts, n, Table()));
        // Every sequence of the shoe ends in exactly one outcome, so the counts must add up with
        // none lost or counted twice.
        EXPECT_EQ(std::accumulate(walk.Count.begin(), walk.Count.end(), int64_t{0}),
                  SequenceCount(n));
    }
}

// Deals ranks off a random order of the shoe until the coup would be complete,
// stopping at a random point before that.
std::vector<int32_t> RandomPrefix(TRandom& random, TRankCounts& shoe)
{
    // Ranks are what the caller gets, since pairs depend on them; values run alongside because
    // NextSlot decides by value whether another card is due. The dealt cards leave the caller's
    // shoe, so on return it holds what is left.
    std::vector<int32_t> ranks;
    std::vector<int32_t> values;
    // At most five, since a sixth card always completes a coup.
    const int32_t stop = Uniform(random, 0, 5);
    while (static_cast<int32_t>(ranks.size()) < stop && NextSlot(values) != TSlot::None) {
        // One entry per card left, so a rank is drawn in proportion to its copies. The list cannot
        // be empty: the callers start with at least six cards and at most five are dealt.
        std::vector<int32_t> left;
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            left.insert(left.end(), static_cast<size_t>(shoe[rank]), rank);
        const int32_t rank =
            left[static_cast<size_t>(Uniform(random, 0, int32_t(left.size()) - 1))];
        --shoe[rank];
        values.push_back(RankValue(rank));
        if (NextSlot(values) == TSlot::None) {
            // That card closes the coup: put it back and stop before it.
            ++shoe[rank];
            values.pop_back();
            break;
        }
        ranks.push_back(rank);
    }
    return ranks;
}

TEST(Outcome, CoupInProgressMatchesTheBruteForce)
{
    TRandom random(5);
    for (int trial = 0; trial < 200; ++trial) {
        TRankCounts shoe = SmallRankShoe(random, Uniform(random, 8, 11));
        const std::vector<int32_t> dealtRanks = RandomPrefix(random, shoe);
        std::vector<int32_t> dealtValues;
        for (const int32_t rank : dealtRanks)
            dealtValues.push_back(RankValue(rank));
        const std::vector<int> prefix(dealtValues.begin(), dealtValues.end());
        const TShoeCounts left = shoe.Values();
        // CheckShoe would refuse some of these remainders, as five cards dealt from eight leave
        // three, so the cards are added up directly.
        const int32_t n = std::accumulate(left.ByValue.begin(), left.ByValue.end(), 0);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << prefix.size() << " dealt");
        ExpectSameOutcomes(DistributeCoupRest(left, n, dealtValues),
                           oracle::DealEveryOutcome(RankVector(shoe), prefix));
    }
}

TEST(Outcome, CoupInProgressRefusesWhatCannotBeDealt)
{
    const TShoeCounts shoe = TShoeCounts::Decks(1);
    // Cards alternate Player, Banker, Player, Banker, so Player holds 4 + 4 and Banker 10 + 10.
    // The coup is over and has no rest to distribute.
    const int32_t natural[] = {4, 10, 4, 10}; // Player 8
    EXPECT_THROW((void)DistributeCoupRest(shoe, 52, natural), std::invalid_argument);
    const int32_t outOfRange[] = {11};
    EXPECT_THROW((void)DistributeCoupRest(shoe, 52, outOfRange), std::invalid_argument);
    const int32_t started[] = {1, 2};
    // With two cards out a coup can need four more, and three are left.
    TShoeCounts three{};
    three[5] = 3;
    EXPECT_THROW((void)DistributeCoupRest(three, 3, started), std::invalid_argument);
    // With no card out it is the whole next coup.
    EXPECT_EQ(DistributeCoupRest(shoe, 52, {}), DistributeShoe(shoe, 52, Table()));
}

// The pair events of the first four cards by the brute force.
std::array<long long, kPairEventCount> OraclePairs(const TRankCounts& shoe,
                                                   const std::vector<int>& prefix)
{
    std::array<long long, kPairEventCount> counts{};
    oracle::DealEveryRankSequence(RankVector(shoe), prefix, [&](const int* r) {
        // Positions 0 and 2 are Player's, 1 and 3 Banker's. The comparison is by rank, so a 10
        // beside a King is no pair although both are worth ten.
        const bool player = r[0] == r[2];
        const bool banker = r[1] == r[3];
        const TPairEvent e = player && banker ? (r[0] == r[1] ? TPairEvent::BothSameRank
                                                              : TPairEvent::BothDifferentRanks)
                             : player         ? TPairEvent::PlayerOnly
                             : banker         ? TPairEvent::BankerOnly
                                              : TPairEvent::None;
        ++counts[static_cast<size_t>(e)];
    });
    return counts;
}

// The faces (J, Q, K) among the first four cards by the brute force.
std::array<long long, kFaceEventCount> OracleFaces(const TRankCounts& shoe,
                                                   const std::vector<int>& prefix)
{
    std::array<long long, kFaceEventCount> counts{};
    oracle::DealEveryRankSequence(RankVector(shoe), prefix, [&](const int* r) {
        // Ranks 11 to 13 are the faces. Each comparison adds 0 or 1, so the index is 0 to 4.
        ++counts[static_cast<size_t>((r[0] > 10) + (r[1] > 10) + (r[2] > 10) + (r[3] > 10))];
    });
    return counts;
}

TEST(Pairs, MatchTheBruteForce)
{
    TRandom random(13);
    for (int trial = 0; trial < 150; ++trial) {
        TRankCounts shoe = SmallRankShoe(random, Uniform(random, 6, 9));
        const std::vector<int32_t> dealt = RandomPrefix(random, shoe);
        const int32_t n = std::accumulate(shoe.ByRank.begin(), shoe.ByRank.end(), 0);
        const std::vector<int> prefix(dealt.begin(), dealt.end());
        const std::array<long long, kPairEventCount> expected = OraclePairs(shoe, prefix);
        // The oracle deals six cards; the engine counts the four-card starts.
        long long free = 1;
        // free is the number of ways to deal the cards after the fourth, by which the oracle
        // repeats each four-card start. With seven cards and none dealt it is 3 * 2 = 6; with five
        // already out just the sixth is open, and it is n.
        for (int32_t k = static_cast<int32_t>(std::max<size_t>(dealt.size(), 4)); k < 6; ++k)
            free *= n - (k - static_cast<int32_t>(dealt.size()));
        const TPairTally tally =
            dealt.empty() ? TallyPairs(shoe, n) : TallyPairsRest(shoe, n, dealt);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << dealt.size() << " dealt");
        long long sum = 0;
        for (int32_t e = 0; e < kPairEventCount; ++e) {
            EXPECT_EQ(tally.Count[static_cast<size_t>(e)] * free, expected[static_cast<size_t>(e)])
                << "event " << e;
            sum += tally.Count[static_cast<size_t>(e)];
        }
        EXPECT_EQ(sum, tally.Total);
        const std::array<long long, kFaceEventCount> faces = OracleFaces(shoe, prefix);
        long long faceSum = 0;
        for (int32_t k = 0; k < kFaceEventCount; ++k) {
            EXPECT_EQ(tally.Faces[static_cast<size_t>(k)] * free, faces[static_cast<size_t>(k)])
                << k << " faces";
            faceSum += tally.Faces[static_cast<size_t>(k)];
        }
        EXPECT_EQ(faceSum, tally.Total);
    }
}

TEST(Pairs, EightDecks)
{
    // 416 cards, 32 of each rank: a side pairs with chance 31/415.
    const TPairTally tally = TallyPairs(TRankCounts::Decks(8), 416);
    // Player pairs in three of the events: alone, with Banker on another rank, and with Banker on
    // the same one.
    const long double player = static_cast<long double>(tally[TPairEvent::PlayerOnly] +
                                                        tally[TPairEvent::BothDifferentRanks] +
                                                        tally[TPairEvent::BothSameRank]) /
                               static_cast<long double>(tally.Total);
    EXPECT_NEAR(static_cast<double>(player), 31.0 / 415.0, 1e-15);
    EXPECT_EQ(tally[TPairEvent::PlayerOnly], tally[TPairEvent::BankerOnly]);
    // All four cards share one of 13 ranks: 32 choices for the first, then 31, 30 and 29.
    EXPECT_EQ(tally[TPairEvent::BothSameRank], int64_t{13} * 32 * 31 * 30 * 29);
}

TEST(Ranks, NamesAndValues)
{
    const char* names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        EXPECT_EQ(RankName(rank), names[rank - 1]);
        EXPECT_EQ(RankOfName(names[rank - 1]), rank);
    }
    // 0 is the answer for a name that is no rank; the ten is spelled 10, not T.
    EXPECT_EQ(RankOfName("T"), 0);
    EXPECT_EQ(RankOfName("1"), 0);
    EXPECT_EQ(RankName(0), "");

    TRankCounts ranks;
    ranks[kAce] = 3;
    ranks[10] = 1;
    ranks[kJack] = 2;
    ranks[kQueen] = 3;
    ranks[kKing] = 4;
    TShoeCounts expected{};
    expected[kAce] = 3;
    // 1 ten, 2 Jacks, 3 Queens and 4 Kings fold into one count of 10.
    expected[kTenValue] = 10;
    EXPECT_EQ(ranks.Values(), expected);
    EXPECT_EQ(TRankCounts::Decks(8).Values(), TShoeCounts::Decks(8));

    // A rank shoe too large to add up in 32 bits still reads as too many cards.
    TRankCounts huge;
    // The true sum is 4,000,000,000. In 32 bits it would wrap to -294,967,296 and be refused as
    // negative, the wrong reason.
    huge[kJack] = huge[kQueen] = 2'000'000'000;
    EXPECT_EQ(CheckShoe(huge.Values()).Rejection, kTooManyCardsText);
    // Queens and Kings together are -4,000,000,000, which would wrap to a positive 294,967,296 in
    // 32 bits.
    huge[kQueen] = -2'000'000'000;
    huge[kKing] = -2'000'000'000;
    EXPECT_EQ(CheckShoe(huge.Values()).Rejection, kNegativeCountText);
}

} // namespace

namespace {

TEST(Outcome, WinnerAndItsName)
{
    struct TCase
    {
        TOutcome Outcome;
        TWinner Winner;
        const char* Name;
    };
    // Each outcome lists Player's total, Banker's total, Player's cards, Banker's cards. The
    // totals alone decide: 7 on three cards ties with 7 on two.
    const TCase cases[] = {
        {{9, 2, 2, 2}, TWinner::Player, "player"},
        {{0, 8, 2, 2}, TWinner::Banker, "banker"},
        {{7, 7, 3, 2}, TWinner::Tie, "tie"},
        {{0, 0, 3, 3}, TWinner::Tie, "tie"},
        {{5, 6, 3, 3}, TWinner::Banker, "banker"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Outcome.Winner(), c.Winner);
        EXPECT_EQ(WinnerName(c.Outcome.Winner()), c.Name);
    }
}

} // namespace
