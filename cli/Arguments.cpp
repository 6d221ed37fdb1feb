/*
 * Turns the argument strings into one settings value or one usage error. A single walk over the
 * arguments sets the flags and options and gathers everything else as count text. Then
 * combinations that do not fit are refused and the mode is settled, and only after that is the
 * count text parsed, because the mode decides how many counts are allowed. The first problem met
 * ends the reading, so the order of the checks decides which message is given.
 */
#include "Arguments.h"

#include "ShoeRoads.h"

#include <algorithm>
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

// Zero is refused here, so the Jobs value of 0 that stands for one per core comes only from
// leaving the option out.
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

// Range checks beyond int32_t are left to the callers, and negative numbers pass. For example "+5"
// gives 5 and "-5" gives -5, while "+-5" keeps its plus sign, which from_chars then refuses.
std::optional<int32_t> ParseCount(std::string_view text)
{
    // from_chars reads a minus sign but not a plus sign.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9')
        text.remove_prefix(1);
    int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    // from_chars stops quietly at the first character it cannot use, so "12x" is caught by end !=
    // last; "2147483648" is caught by ec.
    if (text.empty() || ec != std::errc() || end != last)
        return std::nullopt;
    return value;
}

TArgumentsOrError ReadArguments(std::span<const std::string_view> args)
{
    TArguments result;
    bool batch = false;
    bool eor = false;
    bool roads = false;
    bool jobsGiven = false;
    bool rulesGiven = false;
    bool rowsGiven = false;
    std::vector<std::string_view> counts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help overrides conflicts between flags, which are checked after the loop, and ignores
        // what follows it; an error in an earlier argument has already returned.
        if (arg == "--help") {
            result.Mode = TMode::Help;
            return {result, {}};
        }
        // An option with a value: --name value or --name=value.
        std::optional<std::string_view> value;
        // Taking the next argument moves i, so the loop does not see it again. It is taken
        // whatever it looks like: "--jobs --batch" reads "--batch" as the number and fails. As the
        // last argument, the name matches with value left empty.
        const auto takes = [&](std::string_view name) {
            if (arg == name) {
                if (i + 1 < args.size())
                    value = args[++i];
                return true;
            }
            // The character after the name must be "=", so "--jobsx=3" is not taken for --jobs.
            // "--jobs=" gives a value that is present but empty.
            if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
                value = arg.substr(name.size() + 1);
                return true;
            }
            return false;
        };
        if (arg == "--batch") {
            batch = true;
        } else if (arg == "--eor") {
            eor = true;
        } else if (arg == "--bets") {
            result.Bets = true;
        } else if (arg == "--roads") {
            roads = true;
        } else if (arg == "--csv") {
            result.Csv = true;
        } else if (takes(kJobsOption)) {
            if (!value)
                return Fail("--jobs needs a number of threads");
            const std::optional<int32_t> jobs = ParseJobs(*value);
            if (!jobs)
                return Fail("--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) +
                            ": " + Quoted(*value));
            result.Jobs = *jobs;
            jobsGiven = true;
        } else if (takes("--rules")) {
            if (!value || value->empty())
                return Fail("--rules needs a preset or a rule file");
            result.Rules = *value;
            rulesGiven = true;
        } else if (takes("--rows")) {
            const std::optional<int32_t> rows = value ? ParseCount(*value) : std::nullopt;
            if (!rows || *rows < 1 || *rows > kMaxRoadRows)
                return Fail("--rows takes a whole number from 1 to " +
                            std::to_string(kMaxRoadRows) + ": " + Quoted(value.value_or("")));
            result.Rows = *rows;
            rowsGiven = true;
        } else if (takes("--database")) {
            return Fail("--database goes with --follow");
        } else if (arg.starts_with("--")) {
            return Fail("unknown option " + Quoted(arg) + " (see korvalo-cli --help)");
        } else {
            // A single dash does not make an option, so "-3" lands here and is read as a negative
            // count.
            counts.push_back(arg);
        }
    }

    if (int(batch) + int(eor) + int(roads) > 1)
        return Fail(batch && eor ? "--batch and --eor do not go together"
                                 : "--roads goes with none of --batch and --eor");
    if (roads && (result.Bets || result.Csv || rulesGiven))
        return Fail("--roads goes with --rows only");
    if (eor && result.Bets)
        return Fail("--eor takes --rules for the bets of a rule set; --bets is not needed");
    if (result.Csv && !eor && !(result.Bets && !batch))
        return Fail("--csv goes with --eor or --bets");
    if (jobsGiven && !batch)
        return Fail("--jobs goes with --batch");
    if (rulesGiven && !result.Bets && !eor)
        return Fail("--rules goes with --bets or --eor");
    if (rowsGiven && !roads)
        return Fail("--rows goes with --roads");
    if ((batch || roads) && !counts.empty())
        return Fail(std::string(batch ? "--batch" : "--roads") +
                    " reads from standard input, not from the arguments");
    // Batch is tested before Bets because --bets may accompany --batch; it is a mode of its own
    // only when alone.
    result.Mode = batch         ? TMode::Batch
                  : eor         ? TMode::Eor
                  : roads       ? TMode::Roads
                  : result.Bets ? TMode::Bets
                                : TMode::Report;

    if (counts.empty())
        return {result, {}};
    result.CountsGiven = true;
    const bool ranksAllowed = result.Mode == TMode::Bets || result.Mode == TMode::Eor;
    if (counts.size() != 10 &&
        !(ranksAllowed && (counts.size() == kRanks || counts.size() == kCards)))
        return Fail(std::string(ranksAllowed ? "expected 10, 13 or 52 counts, got "
                                             : "expected 10 counts, got ") +
                    std::to_string(counts.size()) + " (see korvalo-cli --help)");
    std::vector<int32_t> read;
    for (size_t k = 0; k < counts.size(); ++k) {
        const std::optional<int32_t> count = ParseCount(counts[k]);
        if (!count)
            return Fail("count " + std::to_string(k + 1) +
                        " is not a whole number: " + Quoted(counts[k]));
        read.push_back(*count);
    }
    // Each finer form also fills the coarser ones: 52 counts set Suits, Ranks and Counts, thirteen
    // set Ranks and Counts, ten set Counts only.
    if (read.size() == kCards) {
        TSuitCounts cards;
        std::copy(read.begin(), read.end(), cards.ByCard.begin());
        result.Suits = cards;
        result.Ranks = cards.Ranks();
        result.Counts = result.Ranks->Values();
    } else if (read.size() == kRanks) {
        TRankCounts ranks;
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            ranks[rank] = read[static_cast<size_t>(rank - 1)];
        result.Ranks = ranks;
        result.Counts = ranks.Values();
    } else {
        for (int32_t value = kAce; value <= kTenValue; ++value)
            result.Counts[value] = read[static_cast<size_t>(value - 1)];
    }
    return {result, {}};
}
