// Any UTF-16 text as a counter's text: the reading must never fail, and must
// agree with a second reading of the rule built on std::from_chars.
#include "CounterText.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

bool All(std::string_view text, std::string_view alphabet)
{
    return !text.empty() && text.find_first_not_of(alphabet) == std::string_view::npos;
}

// The rule, read again: leading spaces, then a signed or unsigned decimal in
// range, or a hexadecimal prefix with at most eight significant digits; every
// other text is 0.
int32_t Expected(const std::u16string& text)
{
    std::string narrow;
    for (const char16_t unit : text) {
        if (unit >= 0x80)
            return 0; // no digit, sign or prefix outside ASCII
        narrow += static_cast<char>(unit);
    }
    std::string_view rest = narrow;
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));

    constexpr std::string_view kDecimal = "0123456789";
    constexpr std::string_view kHex = "0123456789abcdefABCDEF";
    std::string_view sign;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        sign = rest.substr(0, 1);
        rest.remove_prefix(1);
    }
    if (All(rest, kDecimal)) {
        const std::string number = (sign == "-" ? "-" : "") + std::string(rest);
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        return ec == std::errc() && end == number.data() + number.size() ? value : 0;
    }
    if (!sign.empty())
        return 0;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.substr(0, prefix.size()) != prefix || !All(rest.substr(prefix.size()), kHex))
            continue;
        std::string_view digits = rest.substr(prefix.size());
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
        if (digits.size() > 8)
            return 0;
        uint32_t bits = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
        int32_t value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bytes as UTF-16 code units, as a text box holds them. Half the runs widen
    // each byte instead, so that short ASCII texts are found quickly.
    std::u16string text;
    if (size > 0 && data[0] % 2 == 0) {
        for (size_t k = 1; k + 1 < size; k += 2)
            text += static_cast<char16_t>(data[k] | data[k + 1] << 8);
    } else {
        for (size_t k = 1; k < size; ++k)
            text += static_cast<char16_t>(data[k]);
    }
    if (CounterValue(text) != Expected(text))
        std::abort();
    return 0;
}
