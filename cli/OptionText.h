// cli/OptionText.h — what the study-like modes (--study, --count) share in
// reading their options and writing their figures: whole numbers and finite
// numbers read strictly from an option's text, figures at a fixed number of
// decimals, and the message for output that cannot be written.
#pragma once

#include "ExitStatus.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

// The whole text as a number of type T, nothing before or after it.
template <class T> [[nodiscard]] bool ParseWhole(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The whole text as a finite number.
[[nodiscard]] inline bool ParseNumber(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

[[nodiscard]] inline std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A fraction as percent, without the sign.
[[nodiscard]] inline std::string Percent(double fraction, int decimals = 4)
{
    return Fixed(100 * fraction, decimals);
}

inline int CannotWrite(std::ostream& err, const std::string& what)
{
    err << "korvalo-cli: cannot write " << what << '\n';
    return kExitIoFailed;
}
