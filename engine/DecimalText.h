// engine/DecimalText.h — fixed-point text of exact values, rounded once.
//
// A ratio of whole numbers, and a double (itself an exact binary fraction),
// have one correctly rounded decimal at any number of places; these write it
// with integer arithmetic alone, so a batch of a million rows pays a few
// divisions per figure rather than a general formatter's digit generation.
// Both append to a string that the caller keeps, and neither allocates beyond
// its growth.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

__extension__ using TDecimalWide = __int128;

// The most places either writes: 10^18 still fits 64 bits.
inline constexpr int32_t kMaxExactDecimals = 18;

// numerator / denominator with the given places after separator, rounded to
// nearest and an exact half away from zero (as FormatFixed rounds its second
// step); a value that rounds to zero has no minus sign. The denominator must
// not be zero, and |numerator| times 10^decimals must fit in 128 bits without
// a sign; anything else, or decimals outside 0 to kMaxExactDecimals, throws
// std::invalid_argument.
void AppendQuotient(std::string& out, TDecimalWide numerator, TDecimalWide denominator,
                    int32_t decimals, std::string_view separator);

// The double's own value with the given places and a full stop, rounded to
// nearest and an exact half to even: the text std::to_chars gives in fixed
// notation with that precision, but a value that rounds to zero has no minus
// sign. NaN, the infinities and magnitudes from 2^53 on take std::to_chars
// itself (and keep its sign).
void AppendFixedDouble(std::string& out, double value, int32_t decimals);
