#include "CommandLine.h"

#include "OddsReport.h"
#include "ShoeTally.h"

#include <charconv>
#include <ostream>

namespace {

constexpr std::string_view kUsage =
    "Usage: korvalo-cli [A 2 3 4 5 6 7 8 9 T]\n"
    "\n"
    "Prints the exact outcome counts of the next baccarat coup and the return of\n"
    "each bet for a shoe holding the given numbers of cards: Aces, 2 to 9, and\n"
    "ten-value cards (10, J, Q, K together). Without counts: eight full decks.\n"
    "\n"
    "Exit status: 0 done, 1 the ratios cannot be formed (every coup a tie),\n"
    "2 a usage error or a shoe that cannot be counted.\n"
    "\n"
    "Options:\n"
    "  --help    this text\n";

int PrintReport(const TShoeCounts& counts, std::string_view separator, std::ostream& out,
                std::ostream& err)
{
    const TShoeCheck check = CheckShoe(counts);
    if (!check.Accepted()) {
        err << check.Rejection << '\n';
        return kExitUsage;
    }
    TCoupPatterns patterns;
    BuildPatterns(patterns);
    const TShoeTally tally = TallyShoe(counts, check.CardTotal, patterns);
    try {
        ReportLines(tally, separator, [&](std::string_view line) { out << line << '\n'; });
    } catch (const TReportError& e) {
        out.flush();
        err << e.what() << ".\n";
        return kExitReportFailed;
    }
    return kExitOk;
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

std::string FirstCharacter(std::string_view text)
{
    if (text.empty())
        return ".";
    const auto lead = static_cast<unsigned char>(text.front());
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return std::string(text.substr(0, length));
}

int RunCommandLine(std::span<const std::string_view> args, std::string_view separator,
                   std::ostream& out, std::ostream& err)
{
    if (args.size() == 1 && args[0] == "--help") {
        out << kUsage;
        return kExitOk;
    }
    if (args.empty())
        return PrintReport(TShoeCounts::Decks(8), separator, out, err);

    if (args.size() != 10) {
        err << "korvalo-cli: expected 10 counts, got " << args.size()
            << " (see korvalo-cli --help)\n";
        return kExitUsage;
    }
    TShoeCounts counts;
    for (int32_t value = kAce; value <= kTenValue; ++value) {
        const std::string_view arg = args[static_cast<size_t>(value - 1)];
        const std::optional<int32_t> count = ParseCount(arg);
        if (!count) {
            err << "korvalo-cli: count " << value << " is not a whole number: '" << arg << "'\n";
            return kExitUsage;
        }
        counts[value] = *count;
    }
    return PrintReport(counts, separator, out, err);
}
