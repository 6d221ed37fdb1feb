// Any bytes as korvalo-cli's arguments (split at NUL bytes, as argv would be):
// the reader yields a request or a usage error, and ten plain counts alone
// always mean the report for that shoe.
#include "Arguments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A plain decimal with an optional sign, in range: read a second way.
std::optional<int32_t> PlainCount(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 40)
        return std::nullopt;
    int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > int64_t{1} << 31)
            return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (size_t start = 0; start < input.size();) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        args.push_back(std::string_view(input).substr(start, end - start));
        start = end + 1;
    }

    const TArgumentsOrError read = ReadArguments(args);
    Require(read.Arguments.has_value() != !read.Error.empty());
    if (read.Arguments)
        Require(read.Arguments->Jobs >= 0 && read.Arguments->Jobs <= kMaxJobs);

    if (args.size() == 10) {
        TShoeCounts counts;
        bool plain = true;
        for (size_t k = 0; k < 10 && plain; ++k) {
            const std::optional<int32_t> count = PlainCount(args[k]);
            plain = count.has_value();
            counts.ByValue[k] = count.value_or(0);
        }
        if (plain) {
            Require(read.Arguments && read.Arguments->Mode == TMode::Report);
            Require(read.Arguments->Counts == counts);
        }
    }
    if (args.empty())
        Require(read.Arguments && read.Arguments->Mode == TMode::Report &&
                read.Arguments->Counts == TShoeCounts::Decks(8));
    return 0;
}
