/*
 * Works back from how far a parser has read to the start of the number or string it just finished,
 * and turns such offsets into line:column text for messages.
 */
#include "JsonText.h"

#include <algorithm>

namespace {

bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

} // namespace

std::string_view JsonNumberBefore(std::string_view text, size_t read)
{
    // For "12," with read at 3, the comma is stepped over once and the scan back yields "12".
    size_t end = std::min(read, text.size());
    if (end > 0 && !IsNumberChar(text[end - 1]))
        --end;
    size_t begin = end;
    while (begin > 0 && IsNumberChar(text[begin - 1]))
        --begin;
    return text.substr(begin, end - begin);
}

std::string TextPosition(std::string_view text, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

std::string JsonParserMessage(const std::string& what)
{
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

size_t JsonStringStart(std::string_view text, size_t end)
{
    // Starts below the closing quote, so that quote is never taken for the opening one.
    size_t at = end >= 1 ? end - 1 : 0;
    while (at > 0) {
        --at;
        if (text[at] != '"')
            continue;
        size_t backslashes = 0;
        while (backslashes < at && text[at - 1 - backslashes] == '\\')
            ++backslashes;
        // An even run escapes only itself, leaving this quote a real delimiter.
        if (backslashes % 2 == 0)
            return at;
    }
    return at;
}
