#include "ExactSum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// The x87 extended format: a 64-bit mantissa with its leading bit explicit,
// then the sign and a 15-bit exponent biased by 16383.
constexpr bool kX87 = std::numeric_limits<long double>::digits == 64 &&
                      std::numeric_limits<long double>::max_exponent == 16384;

} // namespace

TExactSum TExactSum::Magnitude(long double term)
{
    constexpr long double kLimit = 0x1p125L;
    static_assert(kTermBits == 125);
    if (!(std::fabs(term) < kLimit))
        throw std::out_of_range("a term of an exact sum must be finite and below 2^125");
    TExactSum sum;
    if constexpr (kX87) {
        // A study adds a few hundred terms a shoe: the bits are taken apart
        // directly, an order of magnitude faster than the library's rounding.
        uint64_t mantissa = 0;
        uint16_t signAndExponent = 0;
        std::memcpy(&mantissa, &term, sizeof mantissa);
        std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&term) + sizeof mantissa,
                    sizeof signAndExponent);
        // |term| = mantissa * 2^(exponent - 16383 - 63), in quanta times 2^64.
        const int32_t shift = (signAndExponent & 0x7fff) - 16382;
        if (shift >= 0) {
            const auto limb = static_cast<size_t>(shift / 64);
            const int32_t bit = shift % 64;
            sum.FLimbs[limb] = mantissa << bit;
            if (bit > 0)
                sum.FLimbs[limb + 1] = mantissa >> (64 - bit);
        } else if (shift >= -64) {
            // Halves away from zero, as std::round.
            const int32_t right = -shift;
            const uint64_t whole = right == 64 ? 0 : mantissa >> right;
            sum.FLimbs[0] = whole + ((mantissa >> (right - 1)) & 1);
        }
    } else {
        // Scaling by a power of two is exact, and so is every step after the
        // rounding: each works on a whole number that the type holds, whatever
        // the width of its mantissa.
        long double rest = std::round(std::ldexp(std::fabs(term), kFractionBits));
        for (int32_t limb = 2; limb >= 0; --limb) {
            const long double unit = std::ldexp(1.0L, 64 * limb);
            const long double high = std::floor(rest / unit);
            sum.FLimbs[static_cast<size_t>(limb)] = static_cast<uint64_t>(high);
            rest -= high * unit;
        }
    }
    return sum;
}

TExactSum TExactSum::Of(long double term)
{
    const TExactSum magnitude = Magnitude(term);
    return term < 0 ? magnitude.Negated() : magnitude;
}

void TExactSum::Add(long double term)
{
    const TExactSum magnitude = Magnitude(term);
    // Subtracting is adding the complement and one, carried in from the start.
    const bool negative = term < 0;
    const uint64_t flip = negative ? ~uint64_t{0} : 0;
    uint64_t carry = negative ? 1 : 0;
    for (size_t limb = 0; limb < FLimbs.size(); ++limb) {
        const unsigned __int128 total =
            static_cast<unsigned __int128>(FLimbs[limb]) + (magnitude.FLimbs[limb] ^ flip) + carry;
        FLimbs[limb] = static_cast<uint64_t>(total);
        carry = static_cast<uint64_t>(total >> 64);
    }
}

TExactSum& TExactSum::operator+=(const TExactSum& other)
{
    uint64_t carry = 0;
    for (size_t limb = 0; limb < FLimbs.size(); ++limb) {
        const unsigned __int128 total =
            static_cast<unsigned __int128>(FLimbs[limb]) + other.FLimbs[limb] + carry;
        FLimbs[limb] = static_cast<uint64_t>(total);
        carry = static_cast<uint64_t>(total >> 64);
    }
    return *this;
}

TExactSum TExactSum::Negated() const
{
    TExactSum negated;
    uint64_t carry = 1;
    for (size_t limb = 0; limb < FLimbs.size(); ++limb) {
        const unsigned __int128 total = static_cast<unsigned __int128>(~FLimbs[limb]) + carry;
        negated.FLimbs[limb] = static_cast<uint64_t>(total);
        carry = static_cast<uint64_t>(total >> 64);
    }
    return negated;
}

long double TExactSum::Value() const
{
    // The magnitude as unsigned limbs: even -2^191 negates to the right bits.
    const TExactSum magnitude = Negative() ? Negated() : *this;
    const std::array<uint64_t, 3>& m = magnitude.FLimbs;
    const long double value = std::ldexp(static_cast<long double>(m[2]), 128 - kFractionBits) +
                              (std::ldexp(static_cast<long double>(m[1]), 64 - kFractionBits) +
                               std::ldexp(static_cast<long double>(m[0]), -kFractionBits));
    return Negative() ? -value : value;
}

std::string TExactSum::Text() const
{
    const TExactSum magnitude = Negative() ? Negated() : *this;
    const std::array<uint64_t, 3>& m = magnitude.FLimbs;
    unsigned __int128 whole = (static_cast<unsigned __int128>(m[2]) << 64) | m[1];
    std::string text;
    do {
        text.push_back(static_cast<char>('0' + static_cast<int32_t>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    if (Negative())
        text.push_back('-');
    std::reverse(text.begin(), text.end());
    // Each digit of a binary fraction: ten times it, the whole part off.
    uint64_t fraction = m[0];
    if (fraction != 0)
        text.push_back('.');
    while (fraction != 0) {
        const unsigned __int128 tenfold = static_cast<unsigned __int128>(fraction) * 10;
        text.push_back(static_cast<char>('0' + static_cast<int32_t>(tenfold >> 64)));
        fraction = static_cast<uint64_t>(tenfold);
    }
    return text;
}

std::optional<TExactSum> TExactSum::FromText(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point < text.size() ? text.substr(point + 1) : "";
    auto digits = [](std::string_view s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(whole) || (point < text.size() && (!digits(fraction) || fraction.size() > 64)))
        return std::nullopt;

    // The whole part of the magnitude is at most 2^127, and only -2^191 reaches it.
    constexpr unsigned __int128 kWholeLimit = static_cast<unsigned __int128>(1) << 127;
    unsigned __int128 units = 0;
    for (const char c : whole) {
        const auto digit = static_cast<uint32_t>(c - '0');
        if (units > (kWholeLimit - digit) / 10)
            return std::nullopt;
        units = units * 10 + digit;
    }
    // From the last digit on, each step is x = (digit + x) / 10 in quanta. The
    // text is a multiple of a quantum exactly when every step divides: if x
    // is one, so is what follows its first digit, ten times x less that digit.
    uint64_t quanta = 0;
    for (auto c = fraction.rbegin(); c != fraction.rend(); ++c) {
        const unsigned __int128 shifted =
            (static_cast<unsigned __int128>(static_cast<uint32_t>(*c - '0')) << 64) | quanta;
        if (shifted % 10 != 0)
            return std::nullopt;
        quanta = static_cast<uint64_t>(shifted / 10);
    }
    if (units == kWholeLimit && (!negative || quanta != 0))
        return std::nullopt;
    TExactSum sum;
    sum.FLimbs = {quanta, static_cast<uint64_t>(units), static_cast<uint64_t>(units >> 64)};
    return negative ? sum.Negated() : sum;
}
