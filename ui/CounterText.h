// ui/CounterText.h — how a counter's text becomes a count, and how it steps.
//
// A counter shows exactly what the user typed or pasted; nothing is corrected
// or clamped. Its value is read from that text every time it is needed: an
// optional sign with decimal digits, or a hexadecimal pattern behind "$", "x" or
// "0x", after leading spaces. Any other text counts as 0 and stays on screen as
// it is. Free of Qt so that a fuzzer or any other program can link it alone.
#pragma once

#include <cstdint>
#include <string_view>

// The count a counter's text stands for; 0 for text that is not an integer.
[[nodiscard]] int32_t CounterValue(std::u16string_view text);

// value + steps, or value unchanged when that would leave the int32_t range:
// a counter at its end stays there rather than wrapping to the other end.
[[nodiscard]] constexpr int32_t SteppedCounter(int32_t value, int32_t steps)
{
    const int64_t next = int64_t{value} + steps;
    if (next < INT32_MIN || next > INT32_MAX)
        return value;
    return static_cast<int32_t>(next);
}
