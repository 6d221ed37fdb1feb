/*
 * Holds the engine's shoe tally to three kinds of evidence: shoes with known figures, an oracle
 * that deals every sequence of small random shoes, and sums that must hold for larger ones. Tally
 * passes a shoe through CheckShoe first, because TallyShoe takes the card total that the check
 * worked out, and then tallies it against one shared pattern table. CheckShoe's verdicts and the
 * progress callback are tested directly.
 */
#include "ShoeTally.h"

#include "BruteForceCoup.h"
#include "KnownShoes.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

// The table is built on the first call, and the tests here then read that same one.
const TCoupPatterns& Table()
{
    static const TCoupPatterns table = BuiltPatterns();
    return table;
}

TShoeTally Tally(const TShoeCounts& counts)
{
    const TShoeCheck check = CheckShoe(counts);
    EXPECT_TRUE(check.Accepted()) << check.Rejection;
    return TallyShoe(counts, check.CardTotal, Table());
}

TEST(TallyShoe, KnownShoes)
{
    for (const TKnownShoe& shoe : KnownShoes()) {
        SCOPED_TRACE(shoe.Name);
        EXPECT_EQ(Tally(shoe.Counts), shoe.Expected);
    }
}

TEST(TallyShoe, MatchesEveryDealOfSmallShoes)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 300; ++round) {
        // 6 to 10 cards over a random handful of values, so zeros and repeats both occur.
        TShoeCounts counts;
        const int cards = std::uniform_int_distribution<int>(6, 10)(random);
        // The highest value dealt. At 1 the whole shoe is Aces; at 10 all values can occur.
        const int spread = std::uniform_int_distribution<int>(1, 10)(random);
        for (int k = 0; k < cards; ++k)
            ++counts[std::uniform_int_distribution<int32_t>(1, spread)(random)];
        SCOPED_TRACE(::testing::PrintToString(counts.ByValue));
        EXPECT_EQ(Tally(counts), oracle::DealEverySequence(counts));
    }
}

TEST(TallyShoe, OutcomesAddUpToTheTotal)
{
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        TShoeCounts counts;
        // Odd rounds reach at most 10 * 145 = 1450 cards, the limit itself, so a shoe rejected
        // here is one with too few cards.
        const int32_t most = round % 2 ? 145 : 20;
        for (int32_t& count : counts.ByValue)
            count = std::uniform_int_distribution<int32_t>(0, most)(random);
        if (!CheckShoe(counts).Accepted())
            continue;
        const TShoeTally t = Tally(counts);
        EXPECT_EQ(t.BankerWins + t.PlayerWins + t.Ties, t.Total);
    }
}

TEST(TallyShoe, ExactAtTheCardLimit)
{
    // Wider arithmetic than the engine's, so this check cannot wrap along with it.
    __extension__ using Wide = __int128;
    // 1450 * 1449 * ... * 1445 is about 9.198e18, just under the 9.223e18 an int64 holds; one more
    // card in the shoe would pass it.
    Wide expected = 1;
    for (int k = 0; k < 6; ++k)
        expected *= kMaxCards - k;
    for (const TShoeCounts& counts :
         {Shoe({145, 145, 145, 145, 145, 145, 145, 145, 145, 145}),
          Shoe({1, 0, 0, 0, 0, 0, 0, 0, 0, 1449}), Shoe({0, 0, 0, 0, 0, 0, 0, 0, 0, 1450})}) {
        const TShoeTally t = Tally(counts);
        EXPECT_EQ(Wide{t.Total}, expected);
        EXPECT_EQ(Wide{t.BankerWins} + t.PlayerWins + t.Ties, expected);
    }
}

TEST(TallyShoe, ProgressAfterEveryEntry)
{
    int32_t calls = 0;
    int32_t lastSeen = -1;
    bool inOrder = true;
    (void)TallyShoe(TShoeCounts::Decks(1), 52, Table(), [&](int32_t i, int32_t last) {
        // calls is both the number of calls so far and the index expected next, so a skipped or
        // repeated entry clears inOrder.
        inOrder = inOrder && i == calls && last == kPatternCount - 1;
        lastSeen = i;
        ++calls;
    });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(calls, kPatternCount);
    EXPECT_EQ(lastSeen, kPatternCount - 1);
}

TEST(CheckShoe, AcceptsOrNamesTheFirstFault)
{
    constexpr int32_t kMax = INT32_MAX;
    struct Case
    {
        const char* name;
        TShoeCounts counts;
        std::string_view rejection;
        int32_t total;
    };
    // A negative count outranks the other faults wherever it stands, so a large or sufficient sum
    // before it must not settle the verdict. In the row that wraps, 2 * 2147483647 + 8 =
    // 4294967302, which is 6 in 32 bits and would be accepted.
    const Case cases[] = {
        {"eight decks", TShoeCounts::Decks(8), {}, 416},
        {"exactly six", Shoe({0, 0, 0, 0, 0, 0, 0, 0, 0, 6}), {}, 6},
        {"five", Shoe({5, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kTooFewCardsText, 0},
        {"empty", Shoe({}), kTooFewCardsText, 0},
        {"exactly 1450", Shoe({145, 145, 145, 145, 145, 145, 145, 145, 145, 145}), {}, 1450},
        {"1451", Shoe({146, 145, 145, 145, 145, 145, 145, 145, 145, 145}), kTooManyCardsText, 0},
        {"negative before too few", Shoe({0, 0, -1, 0, 0, 0, 0, 0, 0, 0}), kNegativeCountText, 0},
        {"negative after a large count", Shoe({kMax, 0, 0, 0, 0, 0, 0, 0, 0, -1}),
         kNegativeCountText, 0},
        {"negative after enough cards", Shoe({32, 32, 32, 32, 32, 32, 32, 32, 32, -1}),
         kNegativeCountText, 0},
        {"most negative", Shoe({INT32_MIN, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kNegativeCountText, 0},
        {"one huge count", Shoe({kMax, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kTooManyCardsText, 0},
        // A 32-bit sum of these would wrap to a small or negative total.
        {"every count huge", Shoe({kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax}),
         kTooManyCardsText, 0},
        {"two counts that wrap to 6", Shoe({kMax, kMax, 0, 0, 0, 0, 0, 0, 0, 8}), kTooManyCardsText,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TShoeCheck check = CheckShoe(c.counts);
        EXPECT_EQ(check.Rejection, c.rejection);
        // A rejected shoe's total is not compared, so the 0 in those rows promises nothing.
        if (check.Accepted()) {
            EXPECT_EQ(check.CardTotal, c.total);
        }
    }
}

} // namespace
