/*
 * Turns the argument list into one run of one mode and an exit status. RunCommandLine first looks
 * for the four modes that parse their own options and hands them the remaining arguments;
 * otherwise ReadArguments yields a TArguments whose Mode picks a helper here. The shoe modes keep
 * one order: load the rules where they are needed, check the shoe, and only then compute and
 * print, so a refused shoe leaves standard output empty. Written wraps the report, effect, bets
 * and help output to catch a failed flush. The only state kept here between calls is the table
 * inside CompiledTable.
 */
#include "CommandLine.h"

#include "Batch.h"
#include "BatchBets.h"
#include "BetTable.h"
#include "CompiledTally.h"
#include "Count.h"
#include "EffectOfRemoval.h"
#include "Follow.h"
#include "Merge.h"
#include "OddsReport.h"
#include "Roads.h"
#include "RuleFile.h"
#include "ShoeTally.h"
#include "Study.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

// The text is cut in two so that PrintHelp can put the constant kBatchHeader between the halves
// instead of a typed copy. The defaults it states are typed by hand, though: "default all" for
// --rules, for example, has to agree with RulesOf.
constexpr std::string_view kUsage =
    "Usage: korvalo-cli [A 2 3 4 5 6 7 8 9 T]\n"
    "       korvalo-cli --bets [--rules R] [--csv] [A 2 3 4 5 6 7 8 9 T | A 2 ... 10 J Q K |\n"
    "                                              A♠ A♥ A♦ A♣ 2♠ ... K♣]\n"
    "       korvalo-cli --eor [--rules R] [--csv] [A 2 3 4 5 6 7 8 9 T | A 2 ... 10 J Q K |\n"
    "                                             A♠ A♥ A♦ A♣ 2♠ ... K♣]\n"
    "       korvalo-cli --batch [--bets [--rules R]] [--jobs N] < shoes\n"
    "       korvalo-cli --roads [--rows N] < coups\n"
    "       korvalo-cli --study [OPTIONS]\n"
    "       korvalo-cli --merge [--table] [--depth-csv FILE] FILE...\n"
    "       korvalo-cli --count [OPTIONS] COUNT...\n"
    "       korvalo-cli --follow [--rules R] [--decks D] [--cut C] [--suits]\n"
    "                            [--database PATH [--table NAME]] < events\n"
    "\n"
    "Prints the exact outcome counts of the next baccarat coup and the return of\n"
    "each bet for a shoe holding the given numbers of cards: Aces, 2 to 9, and\n"
    "ten-value cards (10, J, Q, K together). Without counts: eight full decks.\n"
    "\n"
    "Thirteen counts, where a mode takes them, give the shoe by rank (A, 2 to 10,\n"
    "J, Q, K), which the pair bets need; the values are their sums, and no rank\n"
    "may be negative. 52 counts give it by card, each rank from A to K as spades,\n"
    "hearts, diamonds and clubs, which Perfect Pair needs; no card may be\n"
    "negative.\n"
    "\n"
    "Options:\n"
    "  --bets      every bet of a rule set for the shoe (default: eight decks by\n"
    "              card): the probability of each way it ends and its EV per unit\n"
    "              staked, both in percent with four decimals. EV counts a push as\n"
    "              a bet made, the usual house-edge convention. Pair bets of a shoe\n"
    "              of ten values say they need rank counts; Perfect Pair of any\n"
    "              shoe not given by card says it needs suits.\n"
    "  --rules R   the rule set: a preset (standard, commission_4, no_commission,\n"
    "              ez, dragon_bonus, tiger, egalite, lucky7, lucky6, live_pairs,\n"
    "              all, everything; default all) or a JSON rule file\n"
    "              (see the README). A file that cannot be used is refused with\n"
    "              the line where the parser knows it and what is wrong.\n"
    "  --csv       with --bets: bet,line,pays,probability,ev, one row per way each\n"
    "              bet ends, the probability and EV as fractions with ten decimals.\n"
    "  --eor       the effect of removal: the expectation per unit staked of the\n"
    "              Banker, Player and Tie bets, in percent with five decimals, for\n"
    "              the shoe and for the shoe with one card of each value removed,\n"
    "              and the change that removal makes. Ties push Banker and Player\n"
    "              bets; a Tie bet returns 9 for 1. A value the shoe does not hold\n"
    "              gets a row saying it cannot be removed. With --rules, thirteen\n"
    "              or 52 counts: every bet of the rule set instead, its EV for the\n"
    "              shoe and the change when one card of each value (of each rank\n"
    "              for a rank shoe, of each card for a card shoe) is removed.\n"
    "              With --csv: the same as CSV instead of an aligned table.\n"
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
    "  --batch --bets\n"
    "              lines of ten, thirteen or 52 counts; the row keeps the ten\n"
    "              value columns (a rank or card line summed) and adds <bet>_ev,\n"
    "              the EV as a fraction with ten decimals, for each bet of the rule\n"
    "              set, before the error column. Pair bets stay empty for ten-count\n"
    "              lines, Perfect Pair for any line but one of 52.\n"
    "  --roads     reads coup results from standard input: B, P or T separated by\n"
    "              blanks, each optionally followed by . and the pair flags b\n"
    "              and/or p (B P.p T B.bp). Writes one JSON object: the Bead Plate,\n"
    "              the Big Road, Big Eye Boy, Small Road and Cockroach Pig as marks\n"
    "              at 0-based drawn cells in the order placed, and the mark each\n"
    "              derived road would add after a Banker and after a Player. A bad\n"
    "              token is refused with its position and nothing is written.\n"
    "  --rows N    with --roads: N rows to a road, 1 to 64 (default 6).\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 done; 1 the report's ratios cannot be formed (every coup a\n"
    "tie); 2 a usage error, a rule set that cannot be used, a shoe that cannot be\n"
    "counted, a batch with an incomplete row, a bad --roads token, or,\n"
    "in every mode, output that cannot be written (and for --batch input that\n"
    "cannot be read, or threads that cannot be started).\n";

const TCompiledTally& CompiledTable()
{
    // A function-local static is built on the first call and then shared, so modes that never ask
    // for the table do not build it. The language makes that first construction safe when threads
    // race for it.
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// The single tally goes to TallyShoe with BuiltPatterns directly, so this mode runs without
// CompiledTable. The shoe must pass CheckShoe first, because the tally takes its CardTotal from
// that check.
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
        // Lines that ReportLines produced before it threw are already in out. Flushing them first
        // keeps the message after them when both streams end up on one terminal.
        out.flush();
        err << e.what() << ".\n";
        return kExitReportFailed;
    }
    return kExitOk;
}

// The rule set asked for, or every bet; a file that cannot be used is a usage error.
std::optional<TRuleSet> RulesOf(const TArguments& arguments, std::ostream& err)
{
    // An empty name means that --rules was not given. PrintEffectOfRemoval tests for the same
    // emptiness, so the default is filled in here and not in the arguments.
    TRuleSetOrError rules = LoadRuleSet(arguments.Rules.empty() ? "all" : arguments.Rules);
    if (!rules.Rules)
        err << "korvalo-cli: " << rules.Error << '\n';
    // The move has to be spelled out: a member of a local is not moved implicitly on return, and
    // the rule set would be copied. After a failed load this returns an empty optional, which
    // callers must test.
    return std::move(rules.Rules);
}

TShoeCheck CheckOf(const TArguments& arguments)
{
    // The finest description given decides the check: cards before ranks, ranks before the ten
    // values. Testing Ranks before Suits would check a shoe given by card only by its rank sums,
    // where a negative card can hide: -1 and 3 of two suits add up to 2.
    return arguments.Suits   ? CheckSuitShoe(*arguments.Suits)
           : arguments.Ranks ? CheckRankShoe(*arguments.Ranks)
                             : CheckShoe(arguments.Counts);
}

// Without counts the shoe is eight decks, by card when the mode can use cards.
TBetShoe BetShoeOf(const TArguments& arguments, bool cardsByDefault)
{
    if (arguments.Ranks)
        return {arguments.Ranks, arguments.Counts, arguments.Suits};
    // Ranks and cards are made up here, but the ten values still come from arguments.Counts, and
    // PrintBets takes CardTotal from a check of those same Counts. The default Counts must
    // therefore describe the same eight decks, 8 × 52 = 416 cards, or the parts of the shoe would
    // disagree.
    if (cardsByDefault)
        return {TRankCounts::Decks(8), arguments.Counts, TSuitCounts::Decks(8)};
    // With neither ranks nor suits the shoe is known by its ten values alone, so bets that depend
    // on rank or suit have nothing to be worked out from.
    return {std::nullopt, arguments.Counts};
}

int PrintBets(const TArguments& arguments, std::string_view separator, std::ostream& out,
              std::ostream& err)
{
    // The rules come before the shoe, so when both are unusable the message is about the rules.
    const std::optional<TRuleSet> rules = RulesOf(arguments, err);
    if (!rules)
        return kExitUsage;
    const TShoeCheck check = CheckOf(arguments);
    if (!check.Accepted()) {
        err << check.Rejection << '\n';
        return kExitUsage;
    }
    // Cards are filled in only when no counts were typed. Ten typed counts stay a shoe of ten
    // values, since they do not say how the tens split into ranks.
    const TBetShoe shoe = BetShoeOf(arguments, !arguments.CountsGiven);
    const std::vector<TBetOdds> odds = BetOddsOf(*rules, shoe, check.CardTotal, CompiledTable());
    if (arguments.Csv)
        WriteBetCsv(*rules, odds, out);
    else
        WriteBetTable(*rules, odds, separator, out);
    return kExitOk;
}

int PrintEffectOfRemoval(const TArguments& arguments, std::string_view separator, std::ostream& out,
                         std::ostream& err)
{
    std::optional<TRuleSet> rules;
    // An engaged rules optional selects the per-bet form below. Thirteen or 52 counts switch it on
    // even without --rules, and RulesOf then supplies every bet; ten counts without --rules leave
    // it empty and get the fixed Banker, Player and Tie form.
    if (!arguments.Rules.empty() || arguments.Ranks) {
        rules = RulesOf(arguments, err);
        if (!rules)
            return kExitUsage;
    }
    const TShoeCheck check = CheckOf(arguments);
    if (!check.Accepted()) {
        err << check.Rejection << '\n';
        return kExitUsage;
    }
    if (rules) {
        // Passing false keeps a shoe without rank counts at its ten values, so cards are removed
        // by value. PrintBets, in contrast, fills in eight decks by card when no counts are given.
        const TBetEffect effect = BetEffectOfRemoval(*rules, BetShoeOf(arguments, false),
                                                     check.CardTotal, CompiledTable());
        if (arguments.Csv)
            WriteBetEorCsv(*rules, effect, out);
        else
            WriteBetEorTable(*rules, effect, separator, out);
        return kExitOk;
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
    // Jobs of 0 or less stands for one thread per core. The standard lets hardware_concurrency
    // return 0 when the number is unknown, and the max turns that into 1 so that the batch has a
    // thread to run on.
    options.Jobs = arguments.Jobs > 0
                       ? arguments.Jobs
                       : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    options.Progress = showProgress;
    if (arguments.Bets) {
        // The rule set lives in this block, which lasts until RunBatch has returned, so the
        // columns built from it can be used for the whole batch.
        const std::optional<TRuleSet> rules = RulesOf(arguments, err);
        if (!rules)
            return kExitUsage;
        return RunBatch(in, out, err, options, TBetColumns(CompiledTable(), *rules));
    }
    return RunBatch(in, out, err, options, CompiledTable());
}

// Output that never reached its reader is a failure, whatever the mode found.
int Written(int status, std::ostream& out, std::ostream& err)
{
    // One test covers both kinds of failure: an earlier failed write leaves its error bit set in
    // the stream, and buffered text may fail only now. The I/O status then replaces the given one,
    // even where that already was an error.
    if (out.flush())
        return status;
    err << "korvalo-cli: cannot write standard output\n";
    return kExitIoFailed;
}

int PrintHelp(std::ostream& out, std::ostream& err)
{
    // Most parts end with a newline of their own, so the one added after them makes the blank line
    // between sections. After kBatchHeader it ends the header's line instead.
    out << kUsage << kBatchHeader << '\n'
        << kUsageAfterHeader << '\n'
        << kStudyHelp << '\n'
        << kCountHelp << '\n'
        << kFollowHelp;
    return Written(kExitOk, out, err);
}

} // namespace

std::string FirstCharacter(std::string_view text)
{
    if (text.empty())
        return ".";
    // The lead byte alone tells the length of a UTF-8 sequence, tested from the longest down. A
    // comma, 0x2C, is below 0xC0 and stays at 1; the Arabic decimal separator, 0xD9 0xAB, has a
    // lead from 0xC0 up to 0xDF and takes 2.
    const auto lead = static_cast<unsigned char>(text.front());
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    // substr stops at the end of the text, so a sequence cut short yields the bytes that are there
    // and does not read past them.
    return std::string(text.substr(0, length));
}

int RunCommandLine(std::span<const std::string_view> args, std::string_view separator,
                   std::istream& in, std::ostream& out, std::ostream& err, bool showProgress)
{
    // --study, --count, --follow and --merge read their own options; --help anywhere still means
    // help.
    for (size_t i = 0; i < args.size(); ++i) {
        // The first of the four flags from the left decides the mode. Everything else, before or
        // after it, goes to that mode's parser, a second mode flag included.
        if (args[i] != "--study" && args[i] != "--merge" && args[i] != "--count" &&
            args[i] != "--follow")
            continue;
        // This has to come before the parser, so that help is printed even when the other options
        // are wrong.
        if (std::find(args.begin(), args.end(), "--help") != args.end())
            return PrintHelp(out, err);
        // The arguments without the mode flag, in their order: from --json --study --shoes 10 the
        // flag at index 1 is dropped, leaving --json --shoes 10. The views still point into the
        // caller's text, which must outlive the call.
        std::vector<std::string_view> rest(args.begin(), args.begin() + i);
        rest.insert(rest.end(), args.begin() + i + 1, args.end());
        if (args[i] == "--study") {
            const TStudyOptionsOrError options = ParseStudyOptions(rest);
            if (!options.Options) {
                err << "korvalo-cli: " << options.Error << '\n';
                return kExitUsage;
            }
            // The status of these four modes is returned as it is, without Written, so each has to
            // check its own output, as WriteCountOutput does for --count.
            return RunStudyMode(*options.Options, out, err, showProgress);
        }
        if (args[i] == "--follow") {
            const TFollowOptionsOrError options = ParseFollowOptions(rest);
            if (!options.Options) {
                err << "korvalo-cli: " << options.Error << '\n';
                return kExitUsage;
            }
            return RunFollowMode(*options.Options, in, out, err);
        }
        if (args[i] == "--count") {
            const TCountOptionsOrError options = ParseCountOptions(rest);
            if (!options.Options) {
                err << "korvalo-cli: " << options.Error << '\n';
                return kExitUsage;
            }
            return RunCountMode(*options.Options, out, err, showProgress);
        }
        // Only --merge can be left here, since the filter at the top of the loop lets four flags
        // through and the other three have returned.
        const TMergeOptionsOrError options = ParseMergeOptions(rest);
        if (!options.Options) {
            err << "korvalo-cli: " << options.Error << '\n';
            return kExitUsage;
        }
        return RunMergeMode(*options.Options, out, err);
    }
    const TArgumentsOrError read = ReadArguments(args);
    if (!read.Arguments) {
        err << "korvalo-cli: " << read.Error << '\n';
        return kExitUsage;
    }
    const TArguments& arguments = *read.Arguments;
    switch (arguments.Mode) {
    case TMode::Help:
        return PrintHelp(out, err);
    case TMode::Report:
        return Written(PrintReport(arguments.Counts, separator, out, err), out, err);
    case TMode::Eor:
        return Written(PrintEffectOfRemoval(arguments, separator, out, err), out, err);
    case TMode::Batch:
        // The batch checks its writes as it goes, and stops at the first that fails.
        return RunBatchOn(arguments, in, out, err, showProgress);
    case TMode::Bets:
        return Written(PrintBets(arguments, separator, out, err), out, err);
    case TMode::Roads:
        return RunRoads(in, out, err, arguments.Rows);
    }
    // Each case above returns, so this is reached only if Mode holds a value with no case. A new
    // mode without a case would end here as a usage error with no message.
    return kExitUsage;
}

int RunCommandLine(std::span<const std::string_view> args, std::string_view separator,
                   std::ostream& out, std::ostream& err)
{
    // An empty stream ends at the first read, so modes that read standard input see no lines. It
    // is a local, which is enough because the inner call finishes with it before returning.
    std::istringstream noInput;
    return RunCommandLine(args, separator, noInput, out, err, false);
}
