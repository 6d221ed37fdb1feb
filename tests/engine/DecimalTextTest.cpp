#include "DecimalText.h"

#include "OddsReport.h"
#include "RandomShoes.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

__extension__ using TUnsignedWide = unsigned __int128;

std::string Quotient(TDecimalWide numerator, TDecimalWide denominator, int32_t decimals,
                     std::string_view separator = ".")
{
    std::string text;
    AppendQuotient(text, numerator, denominator, decimals, separator);
    return text;
}

std::string Fixed(double value, int32_t decimals)
{
    std::string text;
    AppendFixedDouble(text, value, decimals);
    return text;
}

std::string Digits(TUnsignedWide value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// Schoolbook long division, one decimal digit at a time, each digit found by
// subtracting the divisor up to nine times: decimals + 1 digits after the
// point, then the string rounded up when the last of them is 5 or more. It
// shares nothing with the one-division form under test but the integer type,
// and needs the divisor below 2^123 so that ten remainders fit.
std::string LongDivision(TDecimalWide numerator, TDecimalWide denominator, int32_t decimals)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    const TUnsignedWide top =
        numerator < 0 ? TUnsignedWide(0) - TUnsignedWide(numerator) : TUnsignedWide(numerator);
    const TUnsignedWide bottom = denominator < 0 ? TUnsignedWide(0) - TUnsignedWide(denominator)
                                                 : TUnsignedWide(denominator);
    std::string digits; // all of them, no point
    TUnsignedWide rest = 0;
    const std::string topDigits = Digits(top);
    const auto step = [&](int digit) {
        rest = rest * 10 + static_cast<unsigned>(digit);
        int quotient = 0;
        while (rest >= bottom) {
            rest -= bottom;
            ++quotient;
        }
        digits += static_cast<char>('0' + quotient);
    };
    for (const char c : topDigits)
        step(c - '0');
    for (int32_t k = 0; k <= decimals; ++k)
        step(0);
    const bool up = digits.back() >= '5';
    digits.pop_back();
    if (up) {
        size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9')
            digits[--k] = '0';
        if (k == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[k - 1];
    }
    // Leading zeros of the integer part off, one kept.
    const size_t integerDigits = digits.size() - static_cast<size_t>(decimals);
    size_t first = 0;
    while (first + 1 < integerDigits && digits[first] == '0')
        ++first;
    std::string text = digits.substr(first, integerDigits - first);
    if (decimals > 0)
        text += "." + digits.substr(integerDigits);
    if (negative && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

// std::to_chars itself, with the minus sign of a value that rounds to zero dropped.
std::string ToChars(double value, int32_t decimals)
{
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    EXPECT_EQ(ec, std::errc());
    std::string text(buffer, end);
    if (std::isfinite(value) && text.front() == '-' &&
        text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

TEST(AppendQuotient, KnownFractions)
{
    struct Case
    {
        TDecimalWide numerator, denominator;
        int32_t decimals;
        std::string_view separator;
        std::string text;
    };
    const Case cases[] = {
        {1, 3, 6, ".", "0.333333"},
        {2, 3, 6, ".", "0.666667"},
        {-2, 3, 6, ".", "-0.666667"},
        {2, -3, 6, ".", "-0.666667"},
        {-2, -3, 6, ".", "0.666667"},
        // Exact halves at the last place go away from zero.
        {100, 512, 6, ".", "0.195313"},   // 0.1953125
        {-100, 512, 6, ".", "-0.195313"},
        {1, 8, 2, ".", "0.13"},
        {5, 2, 0, ".", "3"},
        {-5, 2, 0, ".", "-3"},
        {3, 2, 0, ".", "2"},
        // Zero, and negatives that round to it, carry no sign.
        {0, 7, 6, ".", "0.000000"},
        {0, -7, 4, ".", "0.0000"},
        {-1, 3000000, 6, ".", "0.000000"},
        {-1, 2000001, 6, ".", "0.000000"},
        {-1, 2000000, 6, ".", "-0.000001"},
        {999999995, 10000000, 6, ".", "100.000000"}, // 99.9999995, carried through
        {999999994, 10000000, 6, ".", "99.999999"},
        {9999999995, 100000000, 6, ".", "100.000000"},
        {720 * 100, 720, 4, ",", "100,0000"},
        {312 * 195, 624, 4, "\u066b", "97\u066b5000"},
        {123456789, 1, 0, ".", "123456789"},
        {7, 1, 18, ".", "7.000000000000000000"},
        // Beyond 64 bits in the integer part and in the scaled numerator.
        {TDecimalWide(1) << 100, 1, 0, ".", "1267650600228229401496703205376"},
        {TDecimalWide(1) << 100, 3, 2, ".", "422550200076076467165567735125.33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Quotient(c.numerator, c.denominator, c.decimals, c.separator), c.text);
    }
}

TEST(AppendQuotient, AgreesWithLongDivision)
{
    std::mt19937_64 random(1729);
    const auto wide = [&](int bits) {
        const TUnsignedWide value = (TUnsignedWide(random()) << 64) | random();
        return bits >= 128 ? value : value & ((TUnsignedWide(1) << bits) - 1);
    };
    for (int k = 0; k < 200000; ++k) {
        const auto decimals = static_cast<int32_t>(random() % (kMaxExactDecimals + 1));
        // Numerators and denominators from 1 to about 80 bits, both signs, so
        // that quotients run from far below a unit to far above 2^64; the
        // numerator short enough that times 10^decimals it fits.
        const int roomBits = 127 - (decimals * 10 + 2) / 3;
        const int topBits = 1 + static_cast<int>(random() % std::min(80, roomBits));
        const int bottomBits = 1 + static_cast<int>(random() % 80);
        auto numerator = static_cast<TDecimalWide>(wide(topBits));
        auto denominator = static_cast<TDecimalWide>(wide(bottomBits));
        if (denominator == 0)
            denominator = 1;
        if (random() % 2 != 0)
            numerator = -numerator;
        if (random() % 4 == 0)
            denominator = -denominator;
        SCOPED_TRACE(Digits(static_cast<TUnsignedWide>(numerator < 0 ? -numerator : numerator)) +
                     " / " +
                     Digits(static_cast<TUnsignedWide>(denominator < 0 ? -denominator : denominator)) +
                     " to " + std::to_string(decimals));
        ASSERT_EQ(Quotient(numerator, denominator, decimals),
                  LongDivision(numerator, denominator, decimals));
    }
}

TEST(AppendQuotient, HalvesAndTheirNeighbours)
{
    // (2j + 1) / (2 * 10^d) is a half at place d; one over and under it, in a
    // common factor m, are just past and just short of it.
    std::mt19937_64 random(27);
    for (int32_t decimals = 0; decimals <= 12; ++decimals) {
        const TDecimalWide unit = 2 * static_cast<TDecimalWide>(std::pow(10.0L, decimals));
        for (int k = 0; k < 2000; ++k) {
            const TDecimalWide odd = 2 * static_cast<TDecimalWide>(random() % 1000000) + 1;
            const TDecimalWide m = 1 + static_cast<TDecimalWide>(random() % 1000000);
            for (const TDecimalWide nudge : {TDecimalWide(-1), TDecimalWide(0), TDecimalWide(1)})
                for (const TDecimalWide sign : {TDecimalWide(1), TDecimalWide(-1)}) {
                    const TDecimalWide numerator = sign * (odd * m + nudge);
                    ASSERT_EQ(Quotient(numerator, unit * m, decimals),
                              LongDivision(numerator, unit * m, decimals))
                        << static_cast<long long>(numerator) << " over "
                        << static_cast<long long>(unit * m);
                }
        }
    }
    // Cases written out: 12.5 at no place, 0.000015 and just under it at five.
    EXPECT_EQ(Quotient(25, 2, 0), "13");
    EXPECT_EQ(Quotient(15, 1000000, 5), "0.00002");
    EXPECT_EQ(Quotient(149999, 10000000000, 5), "0.00001");
}

TEST(AppendQuotient, ExtremesOfTheShoes)
{
    // The largest numerators and denominators a report can form: 900 ties over
    // the sequences of the largest shoe, and of the largest double-summed one.
    for (const int32_t n : {kMinCards, 7, kMaxDoubleCards, kMaxDoubleCards + 1, kMaxCards}) {
        const TDecimalWide total = SequenceCount(n);
        for (const TDecimalWide numerator :
             {TDecimalWide(0), TDecimalWide(1), total / 3, total - 1, total, 195 * total,
              900 * total, 900 * (total - 1), 900 * total + 1})
            for (const int32_t decimals : {4, 6, 10}) {
                SCOPED_TRACE(std::to_string(n) + " cards, " + std::to_string(decimals));
                EXPECT_EQ(Quotient(numerator, total, decimals),
                          LongDivision(numerator, total, decimals));
                EXPECT_EQ(Quotient(numerator, total - 1, decimals),
                          LongDivision(numerator, total - 1, decimals));
            }
    }
    EXPECT_EQ(Quotient(900 * TDecimalWide(SequenceCount(kMaxCards)), SequenceCount(kMaxCards), 6),
              "900.000000");
}

TEST(AppendQuotient, RefusesWhatItCannotWrite)
{
    std::string text;
    EXPECT_THROW(AppendQuotient(text, 1, 0, 4, "."), std::invalid_argument);
    EXPECT_THROW(AppendQuotient(text, 0, 0, 4, "."), std::invalid_argument);
    EXPECT_THROW(AppendQuotient(text, 1, 3, -1, "."), std::invalid_argument);
    EXPECT_THROW(AppendQuotient(text, 1, 3, kMaxExactDecimals + 1, "."), std::invalid_argument);
    const TDecimalWide most = std::numeric_limits<TDecimalWide>::max();
    EXPECT_THROW(AppendQuotient(text, most, 3, 1, "."), std::invalid_argument);
    EXPECT_THROW(AppendQuotient(text, -most - 1, 3, 1, "."), std::invalid_argument);
    EXPECT_TRUE(text.empty());
    // Without places the widest numerators still divide.
    EXPECT_EQ(Quotient(most, most, 0), "1");
    EXPECT_EQ(Quotient(-most - 1, most, 0), "-1");
}

// The report's ratios, exact, against the long double two-step rounding they
// replace, on shoes of every family: they agree wherever the long double
// leaves no doubt, that is away from a half by more than its own error.
TEST(AppendReportRatio, AgreesWithLongDoubleAwayFromHalves)
{
    using namespace randomshoes;
    TRandom random(2024);
    const TReportRatio ratios[] = {TReportRatio::BankerShare, TReportRatio::PlayerShare,
                                   TReportRatio::BankerReturn, TReportRatio::PlayerReturn,
                                   TReportRatio::TieReturn};
    int compared = 0, doubtful = 0;
    for (int k = 0; k < 6000; ++k) {
        TShoeCounts counts;
        switch (k % 6) {
        case 0: counts = DepletedEightDecks(random); break;
        case 1: counts = CutInto(random, Uniform(random, kMinCards, kMaxCards)); break;
        case 2: counts = WithZeros(random, 60); break;
        case 3: counts = SingleValue(random, kMaxCards); break;
        case 4: counts = Lopsided(random, kMaxCards); break;
        default: counts = Tiny(random); break;
        }
        const TShoeCheck check = CheckShoe(counts);
        ASSERT_TRUE(check.Accepted());
        const TShoeTally tally = Compiled().Tally(counts, check.CardTotal);
        for (const TReportRatio ratio : ratios) {
            std::string exact;
            long double value = 0;
            try {
                value = ReportRatio(tally, ratio);
            } catch (const TReportError& e) {
                // The exact form refuses the same ratios with the same reason.
                try {
                    AppendReportRatio(exact, tally, ratio, 6, ".");
                    ADD_FAILURE() << "the exact ratio formed what long double could not";
                } catch (const TReportError& f) {
                    EXPECT_STREQ(e.what(), f.what());
                }
                continue;
            }
            AppendReportRatio(exact, tally, ratio, 6, ".");
            const TRatioFraction f = ReportFraction(tally, ratio);
            EXPECT_EQ(exact, Quotient(f.Numerator, f.Denominator, 6));
            // The distance to the nearest half of the sixth place, in millionths.
            const long double scaled = value * 1e6L;
            const long double distance = std::fabs(scaled - std::floor(scaled) - 0.5L);
            if (distance < 1e-9L) {
                ++doubtful;
                continue;
            }
            EXPECT_EQ(exact, FormatFixed(value, 6, ".")) << tally.BankerWins << ' '
                                                         << tally.PlayerWins << ' ' << tally.Ties;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20000);
    EXPECT_LT(doubtful, compared / 100);
}

// A fraction just short of a half of the sixth place by less than long
// double can tell: the two-step rounding of ReportRatio takes it for the half
// and rounds up, the exact form rounds down, as long division does.
TEST(AppendReportRatio, JustShortOfAHalfRoundsDown)
{
    // 2 * 10^8 b = (2j + 1) D - 1, so 100 b / D lies 10^-6 / (2 D) below a half.
    const TDecimalWide m = 200000000;
    const int64_t d = 4998398275503361; // odd and prime to 5, as the inverse needs
    TDecimalWide inverse = 1;           // of d modulo m, by Euler: d^(phi(m) - 1)
    {
        TDecimalWide base = d % m, exponent = 80000000 - 1;
        while (exponent > 0) {
            if (exponent & 1)
                inverse = inverse * base % m;
            base = base * base % m;
            exponent >>= 1;
        }
    }
    ASSERT_EQ(inverse * d % m, 1);
    const TDecimalWide b = (inverse * d - 1) / m;
    const TShoeTally tally{d, static_cast<int64_t>(b), static_cast<int64_t>(d - b), 0};
    std::string exact;
    AppendReportRatio(exact, tally, TReportRatio::BankerShare, 6, ".");
    EXPECT_EQ(exact, LongDivision(100 * b, d, 6));
    const std::string twoStep = FormatFixed(ReportRatio(tally, TReportRatio::BankerShare), 6, ".");
    EXPECT_NE(exact, twoStep);
    // The long double's text is that of a fraction just past the half.
    EXPECT_EQ(twoStep, Quotient(100 * b + 1, d, 6));
}

TEST(AppendFixedDouble, AgreesWithToChars)
{
    std::mt19937_64 random(53);
    for (int k = 0; k < 300000; ++k) {
        const auto decimals = static_cast<int32_t>(k % 3 == 0 ? 10 : random() % 19);
        double value;
        switch (k % 4) {
        case 0: // any bit pattern below 2^54, subnormals and halves included
            value = std::bit_cast<double>(random() % (uint64_t{0x435} << 52));
            break;
        case 1: // EVs and probabilities as the CSV writes them
            value = std::uniform_real_distribution<double>(-1.5, 1.5)(random);
            break;
        case 2: // a few bits only, so that exact halves at the last place come often
            value = std::ldexp(static_cast<double>(random() % 4096), -static_cast<int>(random() % 70));
            break;
        default: // large, up to the pays' range and past 2^53
            value = std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(random),
                               static_cast<int>(random() % 64));
            break;
        }
        if (random() % 2 != 0)
            value = -value;
        ASSERT_EQ(Fixed(value, decimals), ToChars(value, decimals))
            << std::hexfloat << value << " to " << decimals;
    }
}

TEST(AppendFixedDouble, KnownValues)
{
    struct Case
    {
        double value;
        int32_t decimals;
        std::string text;
    };
    const Case cases[] = {
        {0.0, 10, "0.0000000000"},
        {-0.0, 10, "0.0000000000"},
        {-0.00000000004, 10, "0.0000000000"},
        {-0.00000000006, 10, "-0.0000000001"},
        {0x1p-11, 10, "0.0004882812"},  // 0.00048828125: a half, to even
        {0x3p-11, 10, "0.0014648438"},  // 0.00146484375: a half, to even
        {-0x1p-11, 10, "-0.0004882812"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-0.5, 0, "0"},
        {0x1p-1074, 18, "0.000000000000000000"},
        {0x1.fffffffffffffp52, 2, "9007199254740991.00"},
        {0x1p53, 2, "9007199254740992.00"},
        {1e300, 0, ToChars(1e300, 0)},
        {-1.0, 10, "-1.0000000000"},
        {40.0, 10, "40.0000000000"},
        {0.1, 18, "0.100000000000000006"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fixed(c.value, c.decimals), c.text);
    }
    // NaN and the infinities are to_chars' own.
    EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 10), "inf");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 10), "-inf");
    EXPECT_EQ(Fixed(std::numeric_limits<double>::quiet_NaN(), 10),
              ToChars(std::numeric_limits<double>::quiet_NaN(), 10));
    std::string text;
    EXPECT_THROW(AppendFixedDouble(text, 1.0, kMaxExactDecimals + 1), std::invalid_argument);
    EXPECT_THROW(AppendFixedDouble(text, 1.0, -1), std::invalid_argument);
}

} // namespace
