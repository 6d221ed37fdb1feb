// The exact sum: the same bits whatever the order of its terms, each term
// rounded once to the nearest 2^-64 as the library's own rounding would,
// carries and borrows across all three limbs, and the decimal text written
// and read back to the same bits, text that is no such sum refused.
#include "ExactSum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// One quantum, 2^-64, as its decimal.
constexpr const char* kQuantum =
    "0.0000000000000000000542101086242752217003726400434970855712890625";
// The largest and the smallest sums the limbs hold.
constexpr const char* kLargest = "170141183460469231731687303715884105727."
                                 "9999999999999999999457898913757247782996273599565029144287109375";
constexpr const char* kSmallest = "-170141183460469231731687303715884105728";

TExactSum SumOf(const std::vector<long double>& terms)
{
    TExactSum sum;
    for (const long double term : terms)
        sum.Add(term);
    return sum;
}

TEST(ExactSum, TheSameBitsInAnyOrder)
{
    // Terms of thirty orders of magnitude and both signs: long double sums
    // of them lose the small ones in some orders and not in others.
    const std::vector<long double> terms = {1e-15L, 3.5e17L,  -3.7L,       0x1p60L, -0x1p60L,
                                            1e-3L,  -2.5e-9L, 123456.789L, -1e17L,  7e-19L};
    const TExactSum first = SumOf(terms);
    std::vector<long double> order = terms;
    std::mt19937_64 random(7);
    std::set<long double> plain;
    for (int32_t round = 0; round < 200; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        EXPECT_EQ(SumOf(order).Text(), first.Text());
        long double sum = 0;
        for (const long double term : order)
            sum += term;
        plain.insert(sum);
    }
    // The case is one where order matters to floating point at all.
    EXPECT_GT(plain.size(), 1u);

    // Grouped into partial sums and those added, as threads and shards do.
    for (size_t split = 0; split <= terms.size(); ++split) {
        TExactSum left, right;
        for (size_t k = 0; k < terms.size(); ++k)
            (k < split ? left : right).Add(terms[k]);
        right += left;
        EXPECT_EQ(right, first) << split;
    }
}

TEST(ExactSum, SumsAsDecimals)
{
    struct Case
    {
        const char* name;
        std::vector<long double> terms;
        std::string text;
    };
    const Case cases[] = {
        {"nothing", {}, "0"},
        {"whole numbers", {1, 2}, "3"},
        {"binary fractions", {0.5L, 0.25L}, "0.75"},
        {"a negative sum", {-3.25L, 1}, "-2.25"},
        {"back to zero", {-3.25L, 3.25L}, "0"},
        {"one quantum", {0x1p-64L}, kQuantum},
        {"half a quantum rounds away from zero", {0x1p-65L}, kQuantum},
        {"and so for a negative half", {-0x1p-65L}, std::string("-") + kQuantum},
        {"a quarter of a quantum is lost", {0x1p-66L}, "0"},
        {"three quarters make one", {0x3p-66L}, kQuantum},
        {"far below a quantum", {1e-30L, -1e-30L, 1e-300L}, "0"},
        {"a quantum below minus one",
         {-1, -0x1p-64L},
         "-1.0000000000000000000542101086242752217003726400434970855712890625"},
        // 2^64 - 1 fills the middle limb, 1 - 2^-64 the lowest: one more
        // quantum carries through both into the top.
        {"a carry across every limb",
         {0x1.fffffffffffffffep63L, 0x1.fffffffffffffffep-1L, 0x1p-64L},
         "18446744073709551616"},
        // One quantum less than zero is all ones in every limb.
        {"a borrow across every limb",
         {-0x1p-64L, 0x1p-64L, -0x1p-64L},
         std::string("-") + kQuantum},
        {"the largest term there is and its negative",
         {0x1.fffffffffffffffep124L, -0x1.fffffffffffffffep124L},
         "0"},
        {"a large one", {0x1p100L}, "1267650600228229401496703205376"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TExactSum sum = SumOf(c.terms);
        EXPECT_EQ(sum.Text(), c.text);
        EXPECT_EQ(sum.Negative(), c.text.starts_with('-'));
    }
}

TEST(ExactSum, EachTermRoundedAsTheLibraryRounds)
{
    // Terms of every exponent a study can give and beyond, both signs, and
    // exact ties: each must come out as std::round makes its quanta, which
    // Value holds exactly for terms below 2^63.
    std::mt19937_64 random(11);
    for (int32_t exponent = -80; exponent <= 62; ++exponent) {
        SCOPED_TRACE(exponent);
        for (int32_t k = 0; k < 40; ++k) {
            const uint64_t bits = random() | (uint64_t{1} << 63);
            long double term = std::ldexp(static_cast<long double>(bits), exponent - 63);
            if (k == 0) // an odd multiple of half a quantum: a tie
                term = std::ldexp(static_cast<long double>(2 * (random() >> 34) + 1), -65);
            if (k % 2 == 1)
                term = -term;
            const long double rounded = std::ldexp(std::round(std::ldexp(term, 64)), -64);
            ASSERT_EQ(TExactSum::Of(term).Value(), rounded) << static_cast<double>(term);
            TExactSum back = TExactSum::Of(term);
            back += TExactSum::Of(-term);
            ASSERT_EQ(back, TExactSum());
        }
    }
    // Above that, every bit of the term is kept.
    for (const long double term : {0x1.23456789abcdef12p100L, -0x1.fffffffffffffffep124L}) {
        EXPECT_EQ(TExactSum::Of(term).Value(), term);
    }
}

TEST(ExactSum, RefusesATermItCannotHold)
{
    for (const long double term :
         {std::numeric_limits<long double>::infinity(),
          -std::numeric_limits<long double>::infinity(),
          std::numeric_limits<long double>::quiet_NaN(), 0x1p125L, -0x1p125L, 1e300L}) {
        SCOPED_TRACE(static_cast<double>(term));
        EXPECT_THROW((void)TExactSum::Of(term), std::out_of_range);
        TExactSum sum;
        EXPECT_THROW(sum.Add(term), std::out_of_range);
    }
}

TEST(ExactSum, TextReadBackToTheSameBits)
{
    std::vector<TExactSum> sums = {TExactSum(), SumOf({-0x1p-64L}), SumOf({1e-10L, -7.25L}),
                                   SumOf({0x1p124L, 0x1p124L, 0x1p124L}),
                                   SumOf({-0x1p124L, -0x1p124L, -0x1p124L})};
    std::mt19937_64 random(3);
    for (int32_t k = 0; k < 200; ++k)
        sums.push_back(SumOf({std::ldexp(static_cast<long double>(random()), k % 180 - 120),
                              -std::ldexp(static_cast<long double>(random()), k % 50 - 80)}));
    sums.push_back(*TExactSum::FromText(kLargest));
    sums.push_back(*TExactSum::FromText(kSmallest));
    for (const TExactSum& sum : sums) {
        const std::string text = sum.Text();
        SCOPED_TRACE(text);
        const std::optional<TExactSum> back = TExactSum::FromText(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, sum);
    }
    EXPECT_EQ(TExactSum::FromText(kLargest)->Text(), kLargest);
    EXPECT_EQ(TExactSum::FromText(kSmallest)->Text(), kSmallest);
    // Wrapping past the largest gives the smallest: the limbs are two's complement.
    TExactSum wrapped = *TExactSum::FromText(kLargest);
    wrapped.Add(0x1p-64L);
    EXPECT_EQ(wrapped.Text(), kSmallest);
    // Forms Text does not write, but that mean the same.
    EXPECT_EQ(TExactSum::FromText("-0"), TExactSum());
    EXPECT_EQ(TExactSum::FromText("007.50"), SumOf({7.5L}));
}

TEST(ExactSum, RefusesTextThatIsNoSum)
{
    const char* const refused[] = {
        "",
        "-",
        "+1",
        " 1",
        "1 ",
        "1.",
        ".5",
        "-.5",
        "1e5",
        "0x10",
        "1.5.5",
        "--1",
        "0.1", // not a multiple of 2^-64
        "0.00000000000000000002710505431213761085018632002174854278564453125", // half a quantum
        "1.00000000000000000000000000000000000000000000000000000000000000000", // 65 places
        "170141183460469231731687303715884105728",                             // 2^127
        "-170141183460469231731687303715884105728."                            // below the smallest
        "0000000000000000000542101086242752217003726400434970855712890625",
        "999999999999999999999999999999999999999999999999999999999999",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TExactSum::FromText(text));
    }
}

} // namespace
