#include "CommandLine.h"

#include "Batch.h"
#include "CompiledTally.h"
#include "EffectOfRemoval.h"
#include "OddsReport.h"
#include "ShoeTally.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

constexpr std::string_view kUsage =
    "Usage: korvalo-cli [A 2 3 4 5 6 7 8 9 T]\n"
    "       korvalo-cli --eor [--csv] [A 2 3 4 5 6 7 8 9 T]\n"
    "       korvalo-cli --batch [--jobs N] < shoes\n"
    "\n"
    "Prints the exact outcome counts of the next baccarat coup and the return of\n"
    "each bet for a shoe holding the given numbers of cards: Aces, 2 to 9, and\n"
    "ten-value cards (10, J, Q, K together). Without counts: eight full decks.\n"
    "\n"
    "Options:\n"
    "  --eor       the effect of removal: the expectation per unit staked of the\n"
    "              Banker, Player and Tie bets, in percent with five decimals, for\n"
    "              the shoe and for the shoe with one card of each value removed,\n"
    "              and the change that removal makes. Ties push Banker and Player\n"
    "              bets; a Tie bet returns 9 for 1. A value the shoe does not hold\n"
    "              gets a row saying it cannot be removed.\n"
    "  --csv       with --eor: the same as CSV instead of an aligned table.\n"
    "  --batch     reads shoes from standard input, one per line: ten integers\n"
    "              separated by spaces, tabs or commas; blank lines and lines\n"
    "              starting with # are skipped. Writes CSV with this header:\n"
    "\n";
// kBatchHeader stands here, on a line of its own.
constexpr std::string_view kUsageAfterHeader =
    "\n"
    "              then one row per shoe line, in input order: the\n"
    "              counts as read, the four exact counts, and the report's five\n"
    "              percentages with six decimals and a full stop. A line that is\n"
    "              not ten integers, a shoe that cannot be counted and a shoe of\n"
    "              nothing but ties still get their row, with the fields that\n"
    "              could be filled and the reason in the error column; a message\n"
    "              with the line number goes to standard error. When standard\n"
    "              error is a terminal, standard output is not, and the batch\n"
    "              takes longer than a second, a progress line there shows the\n"
    "              shoes done and shoes per second. Each row is written as soon\n"
    "              as its line is complete when the input comes slowly.\n"
    "  --jobs N    with --batch: evaluate on N threads (default: one per core);\n"
    "              the rows keep the input order.\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 done; 1 the report's ratios cannot be formed (every coup a\n"
    "tie); 2 a usage error, a shoe that cannot be counted, a batch with an\n"
    "incomplete row, or, in every mode, output that cannot be written (and for\n"
    "--batch input that cannot be read, or threads that cannot be started).\n";

const TCompiledTally& CompiledTable()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

int PrintReport(const TShoeCounts& counts, std::string_view separator, std::ostream& out,
                std::ostream& err)
{
    const TShoeCheck check = CheckShoe(counts);
    if (!check.Accepted()) {
        err << check.Rejection << '\n';
        return kExitUsage;
    }
    const TShoeTally tally = TallyShoe(counts, check.CardTotal, BuiltPatterns());
    try {
        ReportLines(tally, separator, [&](std::string_view line) { out << line << '\n'; });
    } catch (const TReportError& e) {
        out.flush();
        err << e.what() << ".\n";
        return kExitReportFailed;
    }
    return kExitOk;
}

int PrintEffectOfRemoval(const TArguments& arguments, std::string_view separator, std::ostream& out,
                         std::ostream& err)
{
    const TShoeCheck check = CheckShoe(arguments.Counts);
    if (!check.Accepted()) {
        err << check.Rejection << '\n';
        return kExitUsage;
    }
    const TEffectOfRemoval effect =
        EffectOfRemoval(arguments.Counts, check.CardTotal, CompiledTable());
    if (arguments.Csv)
        WriteEorCsv(effect, out);
    else
        WriteEorTable(effect, separator, out);
    return kExitOk;
}

int RunBatchOn(const TArguments& arguments, std::istream& in, std::ostream& out, std::ostream& err,
               bool showProgress)
{
    TBatchOptions options;
    options.Jobs = arguments.Jobs > 0
                       ? arguments.Jobs
                       : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    options.Progress = showProgress;
    return RunBatch(in, out, err, options, CompiledTable());
}

// Output that never reached its reader is a failure, whatever the mode found.
int Written(int status, std::ostream& out, std::ostream& err)
{
    if (out.flush())
        return status;
    err << "korvalo-cli: cannot write standard output\n";
    return kExitIoFailed;
}

} // namespace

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
                   std::istream& in, std::ostream& out, std::ostream& err, bool showProgress)
{
    const TArgumentsOrError read = ReadArguments(args);
    if (!read.Arguments) {
        err << "korvalo-cli: " << read.Error << '\n';
        return kExitUsage;
    }
    const TArguments& arguments = *read.Arguments;
    switch (arguments.Mode) {
    case TMode::Help:
        out << kUsage << kBatchHeader << '\n' << kUsageAfterHeader;
        return Written(kExitOk, out, err);
    case TMode::Report:
        return Written(PrintReport(arguments.Counts, separator, out, err), out, err);
    case TMode::Eor:
        return Written(PrintEffectOfRemoval(arguments, separator, out, err), out, err);
    case TMode::Batch:
        // The batch checks its writes as it goes, and stops at the first that fails.
        return RunBatchOn(arguments, in, out, err, showProgress);
    }
    return kExitUsage;
}

int RunCommandLine(std::span<const std::string_view> args, std::string_view separator,
                   std::ostream& out, std::ostream& err)
{
    std::istringstream noInput;
    return RunCommandLine(args, separator, noInput, out, err, false);
}
