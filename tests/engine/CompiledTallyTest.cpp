#include "CompiledTally.h"

#include "BruteForceCoup.h"
#include "KnownShoes.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

using TRandom = std::mt19937_64;

int32_t Uniform(TRandom& random, int32_t low, int32_t high)
{
    return std::uniform_int_distribution<int32_t>(low, high)(random);
}

// Eight decks with a random part of the shoe already dealt, as at any point of a game.
TShoeCounts DepletedEightDecks(TRandom& random)
{
    TShoeCounts counts = TShoeCounts::Decks(8);
    const int32_t dealt = Uniform(random, 0, 416 - kMinCards);
    for (int32_t k = 0; k < dealt; ++k) {
        int32_t card = Uniform(random, 1, 416 - k);
        int32_t value = kAce;
        while (card > counts[value])
            card -= counts[value++];
        --counts[value];
    }
    return counts;
}

// Any counts up to 140, a third of them 0.
TShoeCounts WithZeros(TRandom& random)
{
    TShoeCounts counts;
    for (int32_t& count : counts.ByValue)
        count = Uniform(random, 0, 2) == 0 ? 0 : Uniform(random, 1, 140);
    if (!CheckShoe(counts).Accepted()) // fewer than six cards
        counts[kTenValue] += kMinCards;
    return counts;
}

// 6 to 12 cards over a random handful of values, so that most coups run out of some value.
TShoeCounts Tiny(TRandom& random)
{
    TShoeCounts counts;
    const int32_t cards = Uniform(random, kMinCards, 12);
    const int32_t spread = Uniform(random, 1, 10);
    for (int32_t k = 0; k < cards; ++k)
        ++counts[Uniform(random, 1, spread)];
    return counts;
}

TShoeCounts SingleValue(TRandom& random)
{
    TShoeCounts counts;
    counts[Uniform(random, kAce, kTenValue)] = Uniform(random, kMinCards, kMaxCards);
    return counts;
}

// Exactly kMaxCards cards, cut at random points, where the products are closest to int64's end.
TShoeCounts AtTheLimit(TRandom& random)
{
    std::array<int32_t, 11> cuts{0, kMaxCards};
    for (size_t k = 2; k < cuts.size(); ++k)
        cuts[k] = Uniform(random, 0, kMaxCards);
    std::sort(cuts.begin(), cuts.end());
    TShoeCounts counts;
    for (size_t k = 0; k < 10; ++k)
        counts.ByValue[k] = cuts[k + 1] - cuts[k];
    return counts;
}

// Two values only, one of them nearly the whole shoe.
TShoeCounts Lopsided(TRandom& random)
{
    TShoeCounts counts;
    const int32_t rare = Uniform(random, kAce, kTenValue);
    const int32_t common = rare % kTenValue + 1;
    counts[rare] = Uniform(random, 0, 5);
    counts[common] = Uniform(random, kMinCards, kMaxCards - counts[rare]);
    return counts;
}

struct TFamily
{
    const char* name;
    TShoeCounts (*make)(TRandom&);
    int shoes;
};

const TFamily kFamilies[] = {
    {"DepletedEightDecks", DepletedEightDecks, 800},
    {"RandomCountsWithZeros", WithZeros, 500},
    {"TinyShoes", Tiny, 500},
    {"SingleValue", SingleValue, 100},
    {"CardLimit", AtTheLimit, 500},
    {"TwoValuesOneRare", Lopsided, 300},
};

void PrintTo(const TFamily& family, std::ostream* os)
{
    *os << family.name;
}

// One table of families; each runs as its own test so that they run side by side.
class CompiledTallyFamily : public ::testing::TestWithParam<TFamily>
{
};

TEST_P(CompiledTallyFamily, EqualsTallyShoe)
{
    const TFamily& family = GetParam();
    TRandom random(20270104 + static_cast<uint64_t>(&family - kFamilies));
    for (int k = 0; k < family.shoes; ++k) {
        const TShoeCounts counts = family.make(random);
        const TShoeCheck check = CheckShoe(counts);
        ASSERT_TRUE(check.Accepted()) << ::testing::PrintToString(counts.ByValue);
        const TShoeTally expected = TallyShoe(counts, check.CardTotal, Table());
        const TShoeTally got = Compiled().Tally(counts, check.CardTotal);
        ASSERT_EQ(got, expected) << ::testing::PrintToString(counts.ByValue);
    }
}

INSTANTIATE_TEST_SUITE_P(RandomShoes, CompiledTallyFamily, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompiledTally, MatchesEveryDealOfSmallShoes)
{
    TRandom random(5);
    for (int round = 0; round < 150; ++round) {
        TShoeCounts counts;
        const int32_t cards = Uniform(random, kMinCards, 9);
        for (int32_t k = 0; k < cards; ++k)
            ++counts[Uniform(random, kAce, kTenValue)];
        SCOPED_TRACE(::testing::PrintToString(counts.ByValue));
        EXPECT_EQ(Compiled().Tally(counts, cards), oracle::DealEverySequence(counts));
    }
}

TEST(CompiledTally, KnownShoesAndTheCardLimit)
{
    __extension__ using Wide = __int128;
    for (const TKnownShoe& shoe : KnownShoes()) {
        SCOPED_TRACE(shoe.Name);
        EXPECT_EQ(Compiled().Tally(shoe.Counts, CheckShoe(shoe.Counts).CardTotal), shoe.Expected);
    }
    // At 1450 cards Total is within 0.3 % of INT64_MAX; the outcomes must still add up to it
    // in wider arithmetic, which would show a wrapped sum.
    for (const TShoeCounts& counts :
         {Shoe({145, 145, 145, 145, 145, 145, 145, 145, 145, 145}),
          Shoe({1, 0, 0, 0, 0, 0, 0, 0, 0, 1449}), Shoe({0, 0, 0, 0, 1450, 0, 0, 0, 0, 0}),
          Shoe({0, 0, 0, 0, 0, 0, 0, 725, 725, 0})}) {
        SCOPED_TRACE(::testing::PrintToString(counts.ByValue));
        const TShoeTally t = Compiled().Tally(counts, kMaxCards);
        EXPECT_EQ(t, TallyShoe(counts, kMaxCards, Table()));
        EXPECT_EQ(Wide{t.BankerWins} + t.PlayerWins + t.Ties, Wide{t.Total});
    }
}

TEST(CompiledTally, FoldsTheTableWhateverItsOrder)
{
    // One group per distinct sorted six-slot multiset, found here without the trie.
    std::set<std::array<int32_t, 6>> multisets;
    for (const TCoupPattern& p : Table()) {
        std::array<int32_t, 6> slots{p.Player1, p.Banker1, p.Player2,
                                     p.Banker2, p.Player3, p.Banker3};
        std::sort(slots.begin(), slots.end());
        multisets.insert(slots);
    }
    EXPECT_EQ(Compiled().GroupCount(), multisets.size());

    TCoupPatterns shuffled = Table();
    std::shuffle(shuffled.begin(), shuffled.end(), TRandom(99));
    const TCompiledTally fromShuffled(shuffled);
    EXPECT_EQ(fromShuffled.GroupCount(), Compiled().GroupCount());
    TRandom random(3);
    for (int k = 0; k < 50; ++k) {
        const TShoeCounts counts = k % 2 ? DepletedEightDecks(random) : WithZeros(random);
        const TShoeCheck check = CheckShoe(counts);
        ASSERT_TRUE(check.Accepted());
        EXPECT_EQ(fromShuffled.Tally(counts, check.CardTotal),
                  Compiled().Tally(counts, check.CardTotal));
    }
}

} // namespace
