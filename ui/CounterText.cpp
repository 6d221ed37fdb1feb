#include "CounterText.h"

#include <optional>

namespace {

std::optional<uint32_t> DigitValue(char16_t c, uint32_t base)
{
    uint32_t digit = base;
    if (c >= u'0' && c <= u'9')
        digit = static_cast<uint32_t>(c - u'0');
    else if (c >= u'a' && c <= u'f')
        digit = static_cast<uint32_t>(c - u'a' + 10);
    else if (c >= u'A' && c <= u'F')
        digit = static_cast<uint32_t>(c - u'A' + 10);
    if (digit >= base)
        return std::nullopt;
    return digit;
}

// At least one decimal digit and nothing else; the magnitude within what a
// negative int32_t can hold, so that both ends of the range can be told apart.
std::optional<int32_t> ReadDecimal(std::u16string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
    int64_t magnitude = 0;
    for (const char16_t c : digits) {
        const std::optional<uint32_t> digit = DigitValue(c, 10);
        if (!digit)
            return std::nullopt;
        magnitude = magnitude * 10 + *digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// At least one hexadecimal digit and nothing else; leading zeros are free, but
// no more than eight significant digits, read as the bits of an int32_t.
std::optional<int32_t> ReadHexadecimal(std::u16string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    uint32_t bits = 0;
    int32_t significant = 0;
    for (const char16_t c : digits) {
        const std::optional<uint32_t> digit = DigitValue(c, 16);
        if (!digit)
            return std::nullopt;
        if (significant > 0 || *digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        bits = bits << 4 | *digit;
    }
    return static_cast<int32_t>(bits);
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

int32_t CounterValue(std::u16string_view text)
{
    const size_t start = text.find_first_not_of(u' ');
    if (start == std::u16string_view::npos)
        return 0;
    text.remove_prefix(start);

    std::optional<int32_t> value;
    if (text.front() == u'+' || text.front() == u'-') {
        value = ReadDecimal(text.substr(1), text.front() == u'-');
    } else if (StartsWith(text, u"0x") || StartsWith(text, u"0X")) {
        value = ReadHexadecimal(text.substr(2));
    } else if (text.front() == u'$' || text.front() == u'x' || text.front() == u'X') {
        value = ReadHexadecimal(text.substr(1));
    } else {
        value = ReadDecimal(text, false);
    }
    return value.value_or(0);
}
