/*
 * Both public functions turn the value into a whole number of units of 10^-decimals in unsigned
 * 128-bit arithmetic, round it there once, and leave the text to AppendUnits. The sign travels
 * apart from the magnitude, so it can be dropped when the rounded units are zero. Doubles that are
 * not finite, or too large to have a fraction, go to std::to_chars instead.
 */
#include "DecimalText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

__extension__ using TUnsignedWide = unsigned __int128;

// Exponents up to 19 fit; 10^20 would wrap around.
constexpr uint64_t Pow10(int32_t exponent)
{
    uint64_t power = 1;
    for (int32_t k = 0; k < exponent; ++k)
        power *= 10;
    return power;
}

void CheckDecimals(int32_t decimals)
{
    if (decimals < 0 || decimals > kMaxExactDecimals)
        throw std::invalid_argument("decimals out of range");
}

void AppendUnsigned(std::string& out, uint64_t value)
{
    // A 64-bit value has at most 20 digits, so the conversion cannot run out of room.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// The integer part in chunks of nineteen digits, most significant first.
void AppendUnsignedWide(std::string& out, TUnsignedWide value)
{
    constexpr uint64_t kChunk = Pow10(19);
    if (value <= UINT64_MAX) {
        AppendUnsigned(out, static_cast<uint64_t>(value));
        return;
    }
    // Higher digits are written first, then the remainder is padded to nineteen: 2 * 10^19 gives
    // "2", then "0" with 18 zeros inserted before it.
    AppendUnsignedWide(out, value / kChunk);
    const std::string::size_type at = out.size();
    AppendUnsigned(out, static_cast<uint64_t>(value % kChunk));
    out.insert(at, 19 - (out.size() - at), '0');
}

// units of 10^-decimals, already rounded, as text.
void AppendUnits(std::string& out, bool negative, TUnsignedWide units, int32_t decimals,
                 std::string_view separator)
{
    if (negative && units != 0)
        out += '-';
    const uint64_t scale = Pow10(decimals);
    AppendUnsignedWide(out, units / scale);
    if (decimals == 0)
        return;
    out += separator;
    const std::string::size_type at = out.size();
    const auto fraction = static_cast<uint64_t>(units % scale);
    // A zero fraction appends nothing and the padding supplies every place. With three decimals,
    // 1005 units leave a fraction of 5, padded to "1.005".
    if (fraction != 0)
        AppendUnsigned(out, fraction);
    out.insert(at, static_cast<size_t>(decimals) - (out.size() - at), '0');
}

} // namespace

void AppendQuotient(std::string& out, TDecimalWide numerator, TDecimalWide denominator,
                    int32_t decimals, std::string_view separator)
{
    CheckDecimals(decimals);
    if (denominator == 0)
        throw std::invalid_argument("a quotient over zero");
    const bool negative = (numerator < 0) != (denominator < 0);
    // Magnitudes through the unsigned type, where the most negative value has one.
    const TUnsignedWide top =
        numerator < 0 ? TUnsignedWide(0) - TUnsignedWide(numerator) : TUnsignedWide(numerator);
    const TUnsignedWide bottom = denominator < 0 ? TUnsignedWide(0) - TUnsignedWide(denominator)
                                                 : TUnsignedWide(denominator);
    const uint64_t scale = Pow10(decimals);
    // Dividing the limit instead of multiplying top keeps the test itself from overflowing.
    if (top > ~TUnsignedWide(0) / scale)
        throw std::invalid_argument("a quotient too large for its places");
    // For 5 / 8 at two places, scaled is 500, units 62 and rest 4; bottom - rest is also 4, so the
    // half rounds up to 0.63.
    const TUnsignedWide scaled = top * scale;
    TUnsignedWide units = scaled / bottom;
    const TUnsignedWide rest = scaled % bottom;
    // rest >= bottom - rest, the half included; neither side can overflow.
    if (rest >= bottom - rest)
        ++units;
    AppendUnits(out, negative, units, decimals, separator);
}

void AppendFixedDouble(std::string& out, double value, int32_t decimals)
{
    CheckDecimals(decimals);
    if (!std::isfinite(value) || std::fabs(value) >= 0x1p53) {
        // The longest finite value needs 309 digits, a sign, a point and 18 places, well within
        // the buffer.
        char buffer[400];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                             std::chars_format::fixed, decimals);
        if (ec != std::errc())
            throw std::runtime_error("cannot format number");
        out.append(buffer, end);
        return;
    }
    // |value| = mantissa * 2^exponent exactly, subnormals included.
    const auto bits = std::bit_cast<uint64_t>(value);
    const auto field = static_cast<int32_t>(bits >> 52 & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    // Normal numbers have an implicit leading bit. Subnormals, with field 0, lack it and share the
    // exponent of field 1.
    const uint64_t mantissa = field == 0 ? fraction : fraction | uint64_t{1} << 52;
    const int32_t exponent = (field == 0 ? 1 : field) - 1075;
    // Below 2^53 times 10^18, so below 2^113: no shift or product here overflows.
    const TUnsignedWide scaled = TUnsignedWide(mantissa) * Pow10(decimals);
    TUnsignedWide units;
    if (exponent >= 0) {
        units = scaled << exponent; // the value is a whole number below 2^53
    } else if (-exponent >= 120) {
        // This branch also keeps the shift below between 1 and 119, inside the width of the type.
        units = 0; // far below half a unit
    } else {
        const int32_t shift = -exponent;
        units = scaled >> shift;
        // The bits shifted out decide the rounding. At two places 0.125 is 12.5 units and stays at
        // the even 12, while 0.375 is 37.5 and goes up to 38.
        const TUnsignedWide rest = scaled - (units << shift);
        const TUnsignedWide half = TUnsignedWide(1) << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            ++units;
    }
    AppendUnits(out, value < 0, units, decimals, ".");
}
