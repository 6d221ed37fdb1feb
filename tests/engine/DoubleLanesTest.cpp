// The double sums held to the int64 sums, set by set and shoe by shoe, on
// every kind of shoe up to the card total where double stops being exact, and
// on the shoes just past it, which must be left to the int64 sums.
#include "CompiledTally.h"

#include "BruteForceCoup.h"
#include "CompiledBets.h"
#include "RandomShoes.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace randomshoes;
constexpr size_t kLanes = TCompiledTally::kLanes;

// Exactly kMaxDoubleCards cards, where the products come closest to 2^53.
TShoeCounts AtTheDoubleLimit(TRandom& random)
{
    return CutInto(random, kMaxDoubleCards);
}

TShoeCounts AnySize(TRandom& random)
{
    return CutInto(random, Uniform(random, kMinCards, kMaxDoubleCards));
}

TShoeCounts Shoe(TRandom& random)
{
    switch (Uniform(random, 0, 7)) {
    case 0:
        return DepletedEightDecks(random);
    case 1:
        return AtTheDoubleLimit(random);
    case 2:
        return AnySize(random);
    case 3:
        return WithZeros(random, 45);
    case 4:
        return SingleValue(random, kMaxDoubleCards);
    case 5:
        return Lopsided(random, kMaxDoubleCards);
    case 6:
        return Tiny(random);
    default:
        return TShoeCounts::Decks(Uniform(random, 1, 8));
    }
}

// Outcomes into sets at random: the whole distribution, a handful of sets, or one.
TOutcomeSets RandomPartition(TRandom& random)
{
    const auto sets =
        static_cast<uint16_t>(Uniform(random, 0, 3) == 0 ? kOutcomeCount : Uniform(random, 1, 64));
    std::array<uint16_t, kOutcomeCount> setOf{};
    for (int32_t e = 0; e < kOutcomeCount; ++e)
        setOf[static_cast<size_t>(e)] = sets == kOutcomeCount
                                            ? static_cast<uint16_t>(e)
                                            : static_cast<uint16_t>(Uniform(random, 0, sets - 1));
    return Compiled().CompileOutcomeSets(setOf, sets);
}

// Sets by winner: Banker, Player, Tie.
TOutcomeSets ByWinner()
{
    std::array<uint16_t, kOutcomeCount> setOf{};
    for (int32_t e = 0; e < kOutcomeCount; ++e)
        setOf[static_cast<size_t>(e)] = static_cast<uint16_t>(OutcomeAt(e).Winner());
    return Compiled().CompileOutcomeSets(setOf, 3);
}

} // namespace

void PrintTo(TLaneKernel kernel, std::ostream* os)
{
    *os << KernelName(kernel);
}

namespace {

bool IsDouble(TLaneKernel kernel)
{
    return kernel == TLaneKernel::DoubleAvx2 || kernel == TLaneKernel::DoubleAvx512;
}

class DoubleLanes : public ::testing::TestWithParam<TLaneKernel>
{
protected:
    void SetUp() override
    {
        if (!KernelRuns(GetParam()))
            GTEST_SKIP() << KernelName(GetParam())
                         << ": this processor lacks its instructions, so it is not tested here";
    }

    // Counts the shoes on the kernel under test and on the plain int64 sums, and
    // holds them to each other and each shoe's sets to its sequence count.
    static void ExpectEqualSums(const TOutcomeSets& sets, const std::vector<TShoeCounts>& shoes)
    {
        std::vector<int32_t> n;
        for (const TShoeCounts& counts : shoes) {
            ASSERT_TRUE(CheckShoe(counts).Accepted()) << ::testing::PrintToString(counts.ByValue);
            n.push_back(CheckShoe(counts).CardTotal);
        }
        const bool fits =
            std::all_of(n.begin(), n.end(), [](int32_t cards) { return cards <= kMaxDoubleCards; });
        const TLaneKernel chosen = TCompiledTally::ChooseKernel(n, GetParam());
        ASSERT_EQ(IsDouble(chosen), fits);
        if (fits) {
            ASSERT_EQ(chosen, GetParam());
        }

        std::vector<int64_t> got(sets.SetCount() * kLanes, -1);
        std::vector<int64_t> expected(sets.SetCount() * kLanes, -2);
        Compiled().CountOutcomeSetsMany(sets, shoes, n, got.data(), GetParam());
        Compiled().CountOutcomeSetsMany(sets, shoes, n, expected.data(), TLaneKernel::Int64Plain);
        for (size_t s = 0; s < shoes.size(); ++s) {
            int64_t total = 0;
            for (size_t k = 0; k < sets.SetCount(); ++k) {
                ASSERT_EQ(got[k * kLanes + s], expected[k * kLanes + s])
                    << "set " << k << " of " << sets.SetCount() << ", shoe "
                    << ::testing::PrintToString(shoes[s].ByValue);
                total += got[k * kLanes + s];
            }
            ASSERT_EQ(total, SequenceCount(n[s])) << ::testing::PrintToString(shoes[s].ByValue);
        }
    }
};

TEST_P(DoubleLanes, EqualsTheInt64SumsOnEveryKindOfShoe)
{
    TRandom random(20270458);
    for (int round = 0; round < 300; ++round) {
        const TOutcomeSets sets = RandomPartition(random);
        // Full vectors mostly, and every shorter one.
        const size_t lanes =
            round % 3 == 0 ? static_cast<size_t>(Uniform(random, 1, kLanes)) : kLanes;
        std::vector<TShoeCounts> shoes;
        for (size_t s = 0; s < lanes; ++s)
            shoes.push_back(Shoe(random));
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectEqualSums(sets, shoes);
    }
}

TEST_P(DoubleLanes, AtAndJustPastTheLimit)
{
    TRandom random(459);
    const TOutcomeSets all = RandomPartition(random);
    std::array<uint16_t, kOutcomeCount> identity{};
    std::iota(identity.begin(), identity.end(), uint16_t{0});
    const TOutcomeSets whole = Compiled().CompileOutcomeSets(identity, kOutcomeCount);
    for (const TOutcomeSets* sets : {&all, &whole}) {
        for (const int32_t cards : {kMaxDoubleCards, kMaxDoubleCards + 1}) {
            SCOPED_TRACE(cards);
            // A shoe of one value and of two, the counts split at random, and one
            // over-limit shoe among shoes the double sums could take.
            std::vector<TShoeCounts> shoes;
            TShoeCounts single;
            single[kTenValue] = cards;
            shoes.push_back(single);
            TShoeCounts pair;
            pair[kAce] = cards / 2;
            pair[9] = cards - cards / 2;
            shoes.push_back(pair);
            for (int k = 0; k < 5; ++k)
                shoes.push_back(CutInto(random, cards));
            shoes.push_back(DepletedEightDecks(random));
            ExpectEqualSums(*sets, shoes);
        }
    }
}

TEST_P(DoubleLanes, MatchesEveryDealOfSmallShoes)
{
    // The brute-force deal, independent of the compiled table, for each lane.
    TRandom random(6);
    const TOutcomeSets byWinner = ByWinner();
    for (int round = 0; round < 20; ++round) {
        std::vector<TShoeCounts> shoes;
        std::vector<int32_t> n;
        for (size_t s = 0; s < kLanes; ++s) {
            TShoeCounts counts;
            const int32_t cards = Uniform(random, kMinCards, 9);
            for (int32_t k = 0; k < cards; ++k)
                ++counts[Uniform(random, kAce, kTenValue)];
            shoes.push_back(counts);
            n.push_back(cards);
        }
        std::vector<int64_t> count(3 * kLanes);
        Compiled().CountOutcomeSetsMany(byWinner, shoes, n, count.data(), GetParam());
        for (size_t s = 0; s < kLanes; ++s) {
            SCOPED_TRACE(::testing::PrintToString(shoes[s].ByValue));
            const TShoeTally dealt = oracle::DealEverySequence(shoes[s]);
            EXPECT_EQ(count[static_cast<size_t>(TWinner::Banker) * kLanes + s], dealt.BankerWins);
            EXPECT_EQ(count[static_cast<size_t>(TWinner::Player) * kLanes + s], dealt.PlayerWins);
            EXPECT_EQ(count[static_cast<size_t>(TWinner::Tie) * kLanes + s], dealt.Ties);
        }
    }
}

// The partitions the preset rule sets' bets make, which the batch and the
// study run on, on the shoes where a term's layout matters most: one value
// alone, values at zero (so that whole rows of products are 0), and both
// sides of the double limit.
TEST_P(DoubleLanes, PresetRuleSetsOnEdgeShoes)
{
    TRandom random(4580);
    for (const char* name : {"all", "standard"}) {
        SCOPED_TRACE(name);
        const TCompiledBets bets(Compiled(), *PresetRuleSet(name));
        for (const int32_t cards : {kMaxDoubleCards, kMaxDoubleCards + 1, 416, 60, kMinCards}) {
            SCOPED_TRACE(cards);
            std::vector<TShoeCounts> singles, zeros;
            for (int32_t value = kAce; value <= kTenValue; ++value) {
                TShoeCounts single;
                single[value] = cards;
                (value <= static_cast<int32_t>(kLanes) ? singles : zeros).push_back(single);
            }
            // Ace to eight alone, then nine and ten alone among shoes with values at zero.
            ExpectEqualSums(bets.Sets(), singles);
            while (zeros.size() < kLanes) {
                TShoeCounts counts = CutInto(random, cards);
                for (int32_t k = 0; k < 3; ++k)
                    counts[Uniform(random, kAce, kTenValue)] = 0;
                counts[kTenValue] += cards - CardsOf(counts);
                zeros.push_back(counts);
            }
            ExpectEqualSums(bets.Sets(), zeros);
            std::vector<TShoeCounts> mixed;
            for (size_t s = 0; s < kLanes; ++s)
                mixed.push_back(s % 2 == 0 ? CutInto(random, cards) : Shoe(random));
            ExpectEqualSums(bets.Sets(), mixed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, DoubleLanes,
                         ::testing::Values(TLaneKernel::DoubleAvx2, TLaneKernel::DoubleAvx512),
                         [](const auto& info) {
                             return info.param == TLaneKernel::DoubleAvx2 ? std::string("Avx2")
                                                                          : std::string("Avx512");
                         });

TEST(LaneKernels, BestTakesDoubleOnlyUpToTheLimit)
{
    const std::array<int32_t, 2> fits{416, kMaxDoubleCards};
    const std::array<int32_t, 2> over{416, kMaxDoubleCards + 1};
    const TLaneKernel best = TCompiledTally::ChooseKernel(fits);
    EXPECT_FALSE(IsDouble(TCompiledTally::ChooseKernel(over)));
    EXPECT_FALSE(IsDouble(TCompiledTally::ChooseKernel(over, TLaneKernel::DoubleAvx2)));
    EXPECT_FALSE(IsDouble(TCompiledTally::ChooseKernel(fits, TLaneKernel::Int64Plain)));
    if (KernelRuns(TLaneKernel::DoubleAvx2) && std::getenv("KORVALO_KERNEL") == nullptr) {
        EXPECT_TRUE(IsDouble(best)) << KernelName(best);
    }
    EXPECT_TRUE(KernelRuns(best));
}

} // namespace
