/*
 * Checks the compiled tally for exact equality with three other sources: TallyShoe's pass over the
 * pattern table, an exhaustive deal of small shoes and the recorded KnownShoes. In the family test
 * a maker draws a shoe, CheckShoe accepts it and supplies its CardTotal, and both tallies take
 * that same total. The shared Table() and Compiled() are only read; the test that needs another
 * order shuffles a copy.
 */
#include "CompiledTally.h"

#include "BruteForceCoup.h"
#include "KnownShoes.h"
#include "RandomShoes.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

using namespace randomshoes;

// The wrappers from here on fix the second argument, so that each maker fits TFamily's
// one-argument function pointer.
TShoeCounts WithZeros(TRandom& random)
{
    return randomshoes::WithZeros(random, 140);
}

TShoeCounts SingleValue(TRandom& random)
{
    return randomshoes::SingleValue(random, kMaxCards);
}

// Exactly kMaxCards cards, where the products are closest to int64's end.
TShoeCounts AtTheLimit(TRandom& random)
{
    return CutInto(random, kMaxCards);
}

TShoeCounts Lopsided(TRandom& random)
{
    return randomshoes::Lopsided(random, kMaxCards);
}

struct TFamily
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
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
        // Stops at the first mismatch, since hundreds of failing shoes would bury its printed
        // counts.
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
        // Nine cards at most: six drawn in order from nine already give 9*8*7*6*5*4 = 60480
        // sequences. The cards dropped in one at a time sum to this number, so it serves as the
        // total without CheckShoe.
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
        // Widening the first operand carries the whole sum in 128 bits.
        // 1450*1449*1448*1447*1446*1445 is about 9.198e18, against 9.223e18 for INT64_MAX.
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
        // Sorting drops who held which card: {1, 1, 1, 2, 8, 0} becomes {0, 1, 1, 1, 2, 8}, and
        // patterns with the same sorted slots share a group.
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
        // Odd k takes a depleted shoe, even k one with zeros, 25 of each.
        const TShoeCounts counts = k % 2 ? DepletedEightDecks(random) : WithZeros(random);
        const TShoeCheck check = CheckShoe(counts);
        ASSERT_TRUE(check.Accepted());
        EXPECT_EQ(fromShuffled.Tally(counts, check.CardTotal),
                  Compiled().Tally(counts, check.CardTotal));
    }
}

} // namespace
