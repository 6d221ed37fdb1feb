// The random numbers against published values and by their distribution, and
// the dealing model against a dealer of the test's own that asks the printed
// drawing chart (BruteForceCoup.h) how many cards each coup takes.
#include "Dealer.h"

#include "BruteForceCoup.h"
#include "Outcome.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

TEST(SplitMix64, PublishedOutputs)
{
    // The outputs of the reference splitmix64.c (Vigna) for these states.
    struct Case
    {
        uint64_t State;
        std::array<uint64_t, 3> First;
    };
    const Case cases[] = {
        {1234567, {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL}},
        {0, {0xE220A8397B1DCDAFULL, 0x6E789E6AA1B965F4ULL, 0x06C45D188009454FULL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.State);
        TSplitMix64 rng(c.State);
        for (const uint64_t expected : c.First)
            EXPECT_EQ(rng.Next(), expected);
    }
    TSplitMix64 rng(1234567);
    for (int k = 0; k < 3; ++k)
        (void)rng.Next();
    EXPECT_EQ(rng.Next(), 4593380528125082431ULL);
    EXPECT_EQ(rng.Next(), 16408922859458223821ULL);
}

TEST(SplitMix64, BelowStaysInRangeWithoutBias)
{
    TSplitMix64 rng(99);
    // A bound just above 2^63 rejects almost half the words: the values must
    // still lie below it, and fall below 2^63 about half the time.
    const uint64_t huge = (1ULL << 63) + 1;
    int low = 0;
    for (int k = 0; k < 20000; ++k) {
        const uint64_t v = rng.Below(huge);
        ASSERT_LT(v, huge);
        low += v < (1ULL << 62);
    }
    EXPECT_NEAR(low / 20000.0, 0.5, 0.03);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(rng.Below(1), 0u);

    // Chi-square over seven bins: 6 degrees of freedom, 99.99th percentile 27.9.
    constexpr int kBins = 7;
    constexpr int kDraws = 700000;
    std::array<int, kBins> counts{};
    for (int k = 0; k < kDraws; ++k)
        ++counts[rng.Below(kBins)];
    double chi2 = 0;
    for (const int c : counts)
        chi2 += (c - kDraws / kBins) * double(c - kDraws / kBins) / (kDraws / kBins);
    EXPECT_LT(chi2, 27.9);
}

TEST(Shuffle, EveryOrderEquallyOften)
{
    // Four items: 24 orders, 23 degrees of freedom, 99.99th percentile 56.
    TSplitMix64 rng(7);
    std::map<std::array<int, 4>, int> seen;
    constexpr int kShuffles = 240000;
    for (int k = 0; k < kShuffles; ++k) {
        std::array<int, 4> items = {0, 1, 2, 3};
        Shuffle(std::span(items), rng);
        ++seen[items];
    }
    ASSERT_EQ(seen.size(), 24u);
    double chi2 = 0;
    for (const auto& [order, c] : seen)
        chi2 += (c - kShuffles / 24.0) * (c - kShuffles / 24.0) / (kShuffles / 24.0);
    EXPECT_LT(chi2, 56);
}

TEST(ShuffleShoe, FixedByTheSeedAndTheShoeAlone)
{
    std::vector<int32_t> a = OrderedDecks(8);
    std::vector<int32_t> b = OrderedDecks(8);
    ShuffleShoe(5, 17, a);
    // Whatever b held before, shoe 17 comes out the same.
    ShuffleShoe(5, 3, b);
    ShuffleShoe(5, 17, b);
    EXPECT_EQ(a, b);
    std::vector<int32_t> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, OrderedDecks(8));
    ShuffleShoe(5, 18, b);
    EXPECT_NE(a, b);
    ShuffleShoe(6, 17, b);
    EXPECT_NE(a, b);
}

// Shoes built by hand, where the cut card's place is plain: every King coup
// takes six cards (0 against 0, both draw), every Nine coup four (naturals).
struct CutCase
{
    const char* name;
    int32_t rank;  // the whole shoe
    int32_t cards; // in the shoe
    int32_t cut;
    std::vector<int32_t> firsts; // where each coup starts
};

// The cut card is out once only `cut` cards remain behind it, that is with the
// card numbered cards - cut (from 1); the coup that card went to is completed
// and one more is dealt.
TEST(Dealer, CutCardAndTheExtraCoup)
{
    const CutCase cases[] = {
        // Kings: up card 10, ten burned, six-card coups from 11 at 11, 17, 23, ..., 47, 53.
        // Card 47, the last of the coup from 41.
        {"front card the last of a coup", kKing, 60, 13, {11, 17, 23, 29, 35, 41, 47}},
        // Card 41, the last of the coup from 35.
        {"front card the last of the coup before", kKing, 60, 19, {11, 17, 23, 29, 35, 41}},
        // Card 42, the first of the coup from 41.
        {"front card the first of a coup", kKing, 60, 18, {11, 17, 23, 29, 35, 41, 47}},
        // Cards 44 and 46, inside the coup from 41.
        {"front card inside a coup", kKing, 60, 16, {11, 17, 23, 29, 35, 41, 47}},
        {"front card the fifth of a coup", kKing, 60, 14, {11, 17, 23, 29, 35, 41, 47}},
        // Card 11, the burn's last: the first coup is the last.
        {"front card the burn's last", kKing, 60, 49, {11}},
        // Card 12, the first coup's first.
        {"front card the first coup's first", kKing, 60, 48, {11, 17}},
        // Nines: up card 9, nine burned, four-card coups from 10 at 10, 14, 18, ...
        // Card 26 is the last of the coup from 22, 27 the first of the coup from
        // 26, 28 its second, 25 the third of the coup from 22.
        {"four-card coups, front card a coup's last", 9, 40, 14, {10, 14, 18, 22, 26}},
        {"four-card coups, front card a coup's first", 9, 40, 13, {10, 14, 18, 22, 26, 30}},
        {"four-card coups, front card a coup's second", 9, 40, 12, {10, 14, 18, 22, 26, 30}},
        {"four-card coups, front card a coup's third", 9, 40, 15, {10, 14, 18, 22, 26}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> shoe(static_cast<size_t>(c.cards), c.rank);
        TDealer dealer(shoe, BurnLength(c.rank), c.cut);
        TDealtCoup coup;
        std::vector<int32_t> firsts;
        while (dealer.Next(coup)) {
            firsts.push_back(coup.First);
            EXPECT_EQ(coup.Count, c.rank == kKing ? 6 : 4);
        }
        EXPECT_EQ(firsts, c.firsts);
        EXPECT_TRUE(dealer.CutOut());
        EXPECT_FALSE(dealer.Next(coup)); // and it stays ended
    }
}

TEST(Dealer, BurnTakesTheUpCardAndItsValue)
{
    struct Case
    {
        int32_t up;
        int32_t first;
    };
    for (const Case c : {Case{kAce, 2}, Case{5, 6}, Case{9, 10}, Case{10, 11}, Case{kJack, 11},
                         Case{kQueen, 11}, Case{kKing, 11}}) {
        SCOPED_TRACE(c.up);
        EXPECT_EQ(BurnLength(c.up), c.first);
    }
}

// The test's own dealer: the chart tells how many cards a coup takes, the cut
// card lies before the last `cut` cards and is out once only they remain, and
// the coup after the one it came out in is the last (the first coup, when the
// burn brought it out).
struct OracleCoup
{
    int32_t first;
    oracle::FullCoup coup;
};

std::vector<OracleCoup> OracleDeal(const std::vector<int32_t>& ranks, int32_t cut)
{
    const auto cards = static_cast<int32_t>(ranks.size());
    int32_t next = 1 + std::min(ranks[0], 10);
    std::vector<OracleCoup> coups;
    bool last = next >= cards - cut;
    while (true) {
        int values[6] = {};
        for (int32_t k = 0; k < 6 && next + k < cards; ++k)
            values[k] = std::min(ranks[static_cast<size_t>(next + k)], 10);
        const oracle::FullCoup coup = oracle::PlayFullCoup(values);
        coups.push_back({next, coup});
        next += coup.PlayerCards + coup.BankerCards;
        if (last)
            return coups;
        last = next >= cards - cut;
    }
}

TEST(Dealer, EveryCoupAsTheChartDealsIt)
{
    for (const int32_t decks : {1, 2, 8}) {
        for (const int32_t cut : {12, 14, 30}) {
            std::vector<int32_t> ranks = OrderedDecks(decks);
            for (uint64_t shoe = 0; shoe < 60; ++shoe) {
                SCOPED_TRACE(testing::Message()
                             << decks << " decks, cut " << cut << ", shoe " << shoe);
                ShuffleShoe(2024, shoe, ranks);
                const std::vector<OracleCoup> expected = OracleDeal(ranks, cut);
                TDealer dealer(ranks, BurnLength(ranks[0]), cut);
                TDealtCoup coup;
                size_t k = 0;
                while (dealer.Next(coup)) {
                    ASSERT_LT(k, expected.size());
                    const OracleCoup& e = expected[k++];
                    ASSERT_EQ(coup.First, e.first);
                    ASSERT_EQ(coup.Count, e.coup.PlayerCards + e.coup.BankerCards);
                    for (int32_t c = 0; c < coup.Count; ++c)
                        ASSERT_EQ(coup.Ranks[static_cast<size_t>(c)],
                                  ranks[static_cast<size_t>(coup.First + c)]);
                    const TOutcome outcome = CoupOutcome(coup.ValueSpan());
                    EXPECT_EQ(outcome, (TOutcome{e.coup.PlayerPoints, e.coup.BankerPoints,
                                                 e.coup.PlayerCards, e.coup.BankerCards}));
                }
                EXPECT_EQ(k, expected.size());
                // The last coup starts behind the cut card, and the one
                // before it took the card in front of it.
                const auto cutAt = static_cast<int32_t>(ranks.size()) - cut;
                ASSERT_GE(expected.size(), 2u);
                const OracleCoup& before = expected[expected.size() - 2];
                EXPECT_GE(before.first + before.coup.PlayerCards + before.coup.BankerCards, cutAt);
                EXPECT_LT(before.first, cutAt);
                if (expected.size() >= 3) {
                    const OracleCoup& earlier = expected[expected.size() - 3];
                    EXPECT_LT(earlier.first + earlier.coup.PlayerCards + earlier.coup.BankerCards,
                              cutAt);
                }
            }
        }
    }
}

TEST(DealtCoup, PairEventsOfTheFirstFourCards)
{
    struct Case
    {
        std::array<int32_t, 4> ranks; // P, B, P, B
        TPairEvent event;
    };
    const Case cases[] = {
        {{kKing, kKing, kKing, kKing}, TPairEvent::BothSameRank},
        {{kKing, 3, kKing, 3}, TPairEvent::BothDifferentRanks},
        {{kKing, 3, kQueen, 3}, TPairEvent::BankerOnly}, // K-Q is no pair
        {{4, 3, 4, 2}, TPairEvent::PlayerOnly},
        {{4, 4, 3, 3}, TPairEvent::None}, // pairs across the sides do not count
    };
    for (const Case& c : cases) {
        // The four opening cards, then enough to finish the coup and reach the cut.
        std::vector<int32_t> ranks(c.ranks.begin(), c.ranks.end());
        ranks.insert(ranks.end(), 30, kKing);
        TDealer dealer(ranks, 0, 14);
        TDealtCoup coup;
        ASSERT_TRUE(dealer.Next(coup));
        EXPECT_EQ(coup.Opening.Pair, c.event);
        EXPECT_FALSE(coup.Opening.PlayerSuited || coup.Opening.BankerSuited);
    }
}

TEST(ShoeShape, ImpossibleShoesAreRefused)
{
    EXPECT_TRUE((TShoeShape{8, 14}.Check().empty()));
    EXPECT_TRUE((TShoeShape{1, 12}.Check().empty()));
    EXPECT_TRUE((TShoeShape{1, 52 - kMaxBurn}.Check().empty()));
    EXPECT_FALSE((TShoeShape{1, 52 - kMaxBurn + 1}.Check().empty()));
    EXPECT_FALSE((TShoeShape{8, kMinCut - 1}.Check().empty()));
    EXPECT_FALSE((TShoeShape{0, 14}.Check().empty()));
    EXPECT_FALSE((TShoeShape{kMaxStudyDecks + 1, 14}.Check().empty()));
}

} // namespace
