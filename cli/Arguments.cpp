#include "Arguments.h"

#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kJobsOption = "--jobs";

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

std::optional<int32_t> ParseJobs(std::string_view text)
{
    const std::optional<int32_t> jobs = ParseCount(text);
    if (!jobs || *jobs < 1 || *jobs > kMaxJobs)
        return std::nullopt;
    return jobs;
}

TArgumentsOrError Fail(std::string error)
{
    return {std::nullopt, std::move(error)};
}

} // namespace

std::optional<int32_t> ParseCount(std::string_view text)
{
    // from_chars reads a minus sign but not a plus sign.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9')
        text.remove_prefix(1);
    int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || end != last)
        return std::nullopt;
    return value;
}

TArgumentsOrError ReadArguments(std::span<const std::string_view> args)
{
    TArguments result;
    bool batch = false;
    bool eor = false;
    bool jobsGiven = false;
    std::vector<std::string_view> counts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help") {
            result.Mode = TMode::Help;
            return {result, {}};
        }
        if (arg == "--batch") {
            batch = true;
        } else if (arg == "--eor") {
            eor = true;
        } else if (arg == "--csv") {
            result.Csv = true;
        } else if (arg == kJobsOption || arg.starts_with("--jobs=")) {
            std::string_view value;
            if (arg == kJobsOption) {
                if (i + 1 == args.size())
                    return Fail("--jobs needs a number of threads");
                value = args[++i];
            } else {
                value = arg.substr(kJobsOption.size() + 1);
            }
            const std::optional<int32_t> jobs = ParseJobs(value);
            if (!jobs)
                return Fail("--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) +
                            ": " + Quoted(value));
            result.Jobs = *jobs;
            jobsGiven = true;
        } else if (arg.starts_with("--")) {
            return Fail("unknown option " + Quoted(arg) + " (see korvalo-cli --help)");
        } else {
            counts.push_back(arg);
        }
    }

    if (batch && eor)
        return Fail("--batch and --eor do not go together");
    if (result.Csv && !eor)
        return Fail("--csv goes with --eor");
    if (jobsGiven && !batch)
        return Fail("--jobs goes with --batch");
    if (batch && !counts.empty())
        return Fail("--batch reads its shoes from standard input, not from the arguments");
    result.Mode = batch ? TMode::Batch : eor ? TMode::Eor : TMode::Report;

    if (counts.empty())
        return {result, {}};
    if (counts.size() != 10)
        return Fail("expected 10 counts, got " + std::to_string(counts.size()) +
                    " (see korvalo-cli --help)");
    for (int32_t value = kAce; value <= kTenValue; ++value) {
        const std::string_view arg = counts[static_cast<size_t>(value - 1)];
        const std::optional<int32_t> count = ParseCount(arg);
        if (!count)
            return Fail("count " + std::to_string(value) +
                        " is not a whole number: " + Quoted(arg));
        result.Counts[value] = *count;
    }
    return {result, {}};
}
