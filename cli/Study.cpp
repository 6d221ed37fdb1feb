/*
 * Reads the options of a study, runs it and writes its figures as a table, JSON and a CSV by cards
 * left. RunStudyMode turns TStudyOptions into the spec of a TStudyFile, hands that to RunStudy,
 * stores the sums it gets back in the same file object and passes it to WriteStudyOutput. That
 * function derives the report from spec and sums, so the writers need nothing from the run itself.
 * Checks on single options sit in ParseStudyOptions; checks that need several options or the rule
 * file come later in RunStudyMode, before the run starts.
 */
#include "Study.h"

#include "ExitStatus.h"
#include "OptionText.h"
#include "RuleFile.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <stdexcept>

// Printed as it stands, line breaks included. The defaults quoted here (10000 shoes, 8 decks, cut
// 14, threshold 0) repeat the initialisers of TStudyOptions, so the two have to change together.
const std::string_view kStudyHelp =
    R"(korvalo-cli --study [OPTIONS]
  What knowing every card is worth. Shoes of D decks are shuffled uniformly;
  the first card is turned up and as many cards as its value (ten-value: 10)
  are burned face down; coups are dealt by the drawing rules until the cut
  card, C cards from the end, comes out, which it does as soon as the card in
  front of it has been dealt; the coup that took that card is completed, one
  more coup is dealt and the shoe ends, as korvalo-table deals it. Before
  every coup a bettor who knows every card it has seen (not the face-down
  burns, which stay in what it believes is left) takes each bet's exact EV and
  stakes one unit on every bet whose EV is above the threshold. Per bet:
  coups and coups bet on, the mean EV of those, expected units per shoe (the
  EVs of the bets made) and realised units per shoe (what they won), each with
  its standard error, and the flat EV over every coup against the bet's
  full-shoe edge.
  Shoe i (from 0) is shuffled by Fisher-Yates with SplitMix64, seeded from the
  seed and i, and Lemire's unbiased bounded integers: the same shoe on every
  machine, for any --jobs and any shard.

  --shoes N            shoes in the study (default 10000)
  --decks D            decks in the shoe, 1 to 27 (default 8)
  --cut C              cards behind the cut card, at least 12 (default 14)
  --rules PRESET|FILE  a preset (standard, commission_4, no_commission, ez,
                       dragon_bonus, tiger, all) or a rule file (default all)
  --threshold PCT      bet when the EV is above PCT percent (default 0)
  --seed S             the study's seed, 0 to 2^64-1 (default 0)
  --jobs J             threads (default every core)
  --shard K/N          run only the shoes i with i mod N = K-1, K from 1 to N
  --json               one JSON object (EVs as fractions), for --merge
  --depth-csv FILE     also write per half-deck (26 cards) left and bet: coups,
                       frequency above the threshold, mean EV above it

korvalo-cli --merge [--table] [--depth-csv FILE] FILE...
  Combines the --json outputs of every shard K/N of one study into the
  result of the unsharded run, byte for byte, written as JSON (--table: as
  the table). Refuses files of different studies, a shard missing or given
  twice, and any member no study could have written, naming the member.
)";

namespace {

std::string WithError(const std::string& value, const std::string& se)
{
    return value + " ± " + se;
}

// A progress line: shoes done, shoes per second, time left; redrawn in place.
class TStudyProgress
{
public:
    TStudyProgress(std::ostream& err, bool enabled) : FErr(err), FEnabled(enabled) {}

    // Redraws the line from the totals so far: the rate is the average since FStart, not the speed
    // of the last moment. done must not exceed total, as their difference is unsigned.
    void operator()(uint64_t done, uint64_t total)
    {
        if (!FEnabled)
            return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
        // The first half second is too short for a steady rate, and with done at 0 the rate would
        // be 0 and the division for the time left would fail.
        if (seconds < 0.5 || done == 0)
            return;
        const double rate = done / seconds;
        // With 2500 of 10000 shoes done in 5 seconds the rate is 500, and the 7500 left take 15
        // seconds, shown as 0:00:15.
        const auto left = static_cast<uint64_t>((total - done) / rate);
        char text[160];
        // The carriage return goes back to the start of the line and the closing escape sequence
        // erases to its end, so a shorter line leaves no tail of a longer one.
        std::snprintf(text, sizeof text,
                      "\r%llu of %llu shoes, %.0f shoes/s, %llu:%02llu:%02llu left\x1b[K",
                      static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
                      rate, static_cast<unsigned long long>(left / 3600),
                      static_cast<unsigned long long>(left / 60 % 60),
                      static_cast<unsigned long long>(left % 60));
        FErr << text << std::flush;
        FShown = true;
    }

    // Erases the line only if this object has drawn one, so that a run without progress output
    // sends no escape sequences to err.
    void Clear()
    {
        if (FShown)
            FErr << "\r\x1b[K" << std::flush;
        FShown = false;
    }

private:
    std::ostream& FErr;
    const bool FEnabled;
    // A steady clock, so that setting the system time during a run cannot distort the rate.
    const std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
    bool FShown = false;
};

} // namespace

// Stops at the first fault and returns its message without options. An option given twice keeps
// its last value. Whether the cut fits the decks is not judged here, because the two may come in
// either order; RunStudyMode asks Shape.Check once both are known.
TStudyOptionsOrError ParseStudyOptions(std::span<const std::string_view> args)
{
    TStudyOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag == "--json") {
            options.Json = true;
            continue;
        }
        const bool takesValue = flag == "--shoes" || flag == "--decks" || flag == "--cut" ||
                                flag == "--rules" || flag == "--threshold" || flag == "--seed" ||
                                flag == "--jobs" || flag == "--shard" || flag == "--depth-csv";
        // Tested before a value is fetched, so that an unknown last argument is called unknown and
        // not said to lack a value.
        if (!takesValue)
            return {std::nullopt, "unknown option for --study: " + std::string(flag)};
        if (i + 1 == args.size())
            return {std::nullopt, std::string(flag) + " needs a value"};
        // The next argument is the value whatever it looks like: "--rules --json" names a rule set
        // called --json.
        const std::string_view value = args[++i];
        auto bad = [&](std::string_view what) -> TStudyOptionsOrError {
            return {std::nullopt, std::string(flag) + " must be " + std::string(what) + ", not \"" +
                                      std::string(value) + "\""};
        };
        if (flag == "--shoes") {
            // Shoes is unsigned, and from_chars takes no minus sign for an unsigned type, so "-5"
            // is refused and does not wrap to a huge count.
            if (!ParseWhole(value, options.Shoes) || options.Shoes < 1)
                return bad("a whole number of at least 1");
        } else if (flag == "--decks") {
            if (!ParseWhole(value, options.Decks) || options.Decks < 1 ||
                options.Decks > kMaxStudyDecks)
                return bad("a whole number from 1 to " + std::to_string(kMaxStudyDecks));
        } else if (flag == "--cut") {
            if (!ParseWhole(value, options.Cut) || options.Cut < kMinCut)
                return bad("a whole number of at least " + std::to_string(kMinCut));
        } else if (flag == "--rules") {
            if (value.empty())
                return bad("a preset or a rule file");
            options.Rules = value;
        } else if (flag == "--threshold") {
            if (!ParseNumber(value, options.ThresholdPercent) ||
                std::fabs(options.ThresholdPercent) > 100)
                return bad("a percentage from -100 to 100");
        } else if (flag == "--seed") {
            if (!ParseWhole(value, options.Seed))
                return bad("a whole number from 0 to 18446744073709551615");
        } else if (flag == "--jobs") {
            // 0 stands for every core in TStudyOptions but cannot be asked for here; leaving the
            // option out is the way to get it.
            if (!ParseWhole(value, options.Jobs) || options.Jobs < 1 || options.Jobs > 4096)
                return bad("a whole number from 1 to 4096");
        } else if (flag == "--shard") {
            // Split at the first slash: "2/4" gives index 2 of 4, while "1/2/3" leaves "2/3" as
            // the count, which ParseWhole refuses. The shard is read into a local and stored only
            // when all checks pass.
            const size_t slash = value.find('/');
            TShard shard;
            if (slash == std::string_view::npos ||
                !ParseWhole(value.substr(0, slash), shard.Index) ||
                !ParseWhole(value.substr(slash + 1), shard.Count) || shard.Count < 1 ||
                shard.Index < 1 || shard.Index > shard.Count)
                return bad("K/N with K from 1 to N");
            options.Shard = shard;
        } else {
            // Only --depth-csv is left for this branch. An empty name is refused because an empty
            // DepthCsv means that no file is wanted.
            if (value.empty())
                return bad("a file name");
            options.DepthCsv = value;
        }
    }
    return {options, {}};
}

// Forms all cells as text first, since the column widths depend on the longest cell of each
// column, and only then writes a line. Notes gathered on the way follow the table.
void WriteStudyTable(const TStudyFile& file, const TStudyReport& report, std::ostream& out)
{
    const TStudySpec& spec = file.Spec;
    out << "Study of " << spec.Shoes << " shoes";
    // Spec.Shoes is the size of the whole study; report.Shoes is what this shard contributed to
    // it.
    if (file.Shard.Count > 1)
        out << " (shard " << file.Shard.Index << "/" << file.Shard.Count << ": " << report.Shoes
            << " shoes)";
    out << " of " << spec.Shape.Decks << (spec.Shape.Decks == 1 ? " deck" : " decks")
        << ", cut card " << spec.Shape.Cut << " cards from the end, rules " << spec.Rules
        << ", threshold " << Percent(static_cast<double>(spec.Threshold), 3) << "%, seed "
        << spec.Seed << ": " << report.Coups << " coups\n";
    out << "EVs in percent per unit staked, units per shoe, each ± its standard error\n\n";

    // The widths are sized by this list and each row is read at the same indexes, so a new column
    // needs its cell in rows as well.
    const std::vector<std::string> header = {
        "bet",         "coups bet",           "frequency %",
        "mean edge %", "expected units/shoe", "realised units/shoe",
        "flat EV %",   "full-shoe edge %",    "check"};
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> notes;
    for (const TBetReport& r : report.Bets) {
        std::string check = "ok";
        if (r.Disagree || r.FlatOff)
            check = r.Disagree && r.FlatOff ? "units, flat" : r.Disagree ? "units" : "flat";
        rows.push_back(
            {r.Id, std::to_string(r.Positive), Percent(r.Frequency, 3), Percent(r.MeanEdge, 3),
             WithError(Fixed(r.ExpectedUnits, 4), Fixed(r.ExpectedSe, 4)),
             WithError(Fixed(r.RealisedUnits, 4), Fixed(r.RealisedSe, 4)),
             WithError(Percent(r.FlatEv), Percent(r.FlatEvSe)), Percent(r.FullShoeEdge), check});
        if (r.Disagree)
            notes.push_back(r.Id + ": realised and expected units differ by " +
                            Fixed(r.RealisedUnits - r.ExpectedUnits, 4) + " per shoe, more than " +
                            Fixed(kAgreeErrors, 1) + " standard errors (" + Fixed(r.GapSe, 4) +
                            ")");
        if (r.FlatOff)
            notes.push_back(r.Id + ": the flat EV lies more than " + Fixed(kAgreeErrors, 1) +
                            " standard errors from the full-shoe edge");
    }
    // Added once, however many bets it concerns, and only if some bet is off in its flat EV alone;
    // a bet whose units disagree too does not call for this explanation.
    if (std::any_of(report.Bets.begin(), report.Bets.end(),
                    [](const TBetReport& r) { return r.FlatOff && !r.Disagree; })) {
        // The shoe ends at a card count, not at a coup count: the last coups
        // are dealt more often in shoes whose earlier coups took few cards, so
        // the average over the coups dealt differs a little from the edge of
        // a full shoe for the bets that card counts decide.
        notes.push_back("the flat EV averages the coups as dealt to the cut card, which comes "
                        "sooner after coups of many cards: for bets decided by how many cards a "
                        "coup takes (Big, Small, a Banker six) that cut-card effect shows in a "
                        "large study");
    }
    // Widths in characters: "±" is two bytes and one column.
    auto width = [](const std::string& s) {
        size_t w = 0;
        // A UTF-8 continuation byte has 10 as its top two bits and is skipped. Of the bytes C2 B1
        // that make "±" only C2 counts. The cast keeps the test right where char is signed.
        for (const char c : s)
            w += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        return w;
    };
    std::vector<size_t> widths(header.size());
    for (size_t c = 0; c < header.size(); ++c) {
        widths[c] = width(header[c]);
        for (const auto& row : rows)
            widths[c] = std::max(widths[c], width(row[c]));
    }
    // The padding is an unsigned difference, which cannot go below zero because widths holds the
    // maximum over the header and these same rows.
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(widths[c] - width(cells[c]), ' ');
            // The bet's id to the left, the figures to the right.
            text += c == 0 ? cells[c] + pad : pad + cells[c];
            text += c + 1 < cells.size() ? "  " : "\n";
        }
        out << text;
    };
    line(header);
    for (const auto& row : rows)
        line(row);
    if (!notes.empty()) {
        out << '\n';
        for (const std::string& note : notes)
            out << "note: " << note << '\n';
    }
}

// One line per depth and bet. Frequency and MeanEdge run parallel to report.Bets, hence the shared
// index b, and go out as they are, without the table's factor of 100. The coups figure belongs to
// the depth and repeats for each bet.
void WriteDepthCsv(const TStudyFile& file, const TStudyReport& report, std::ostream& out)
{
    out << "cards_left_from,cards_left_to,bet,coups,frequency,mean_edge\n";
    char text[256];
    for (const TDepthRow& row : report.Depth) {
        for (size_t b = 0; b < report.Bets.size(); ++b) {
            std::snprintf(text, sizeof text, "%d,%d,%s,%lld,%.10g,%.10g\n", row.CardsFrom,
                          row.CardsTo, report.Bets[b].Id.c_str(), static_cast<long long>(row.Coups),
                          row.Frequency[b], row.MeanEdge[b]);
            out << text;
        }
    }
    (void)file;
}

// The CSV comes first, so that a file that cannot be written leaves out untouched.
int WriteStudyOutput(const TStudyFile& file, const TStudyOutput& output,
                     const TCompiledTally& compiled, std::ostream& out, std::ostream& err)
{
    const TStudyReport report = ReportStudy(file.Spec, file.Sums, compiled);
    if (!output.DepthCsv.empty()) {
        std::ofstream csv(output.DepthCsv);
        WriteDepthCsv(file, report, csv);
        // A single check covers opening, writing and flushing: a stream that failed to open keeps
        // its fail state through the writes and the flush.
        if (!csv.flush())
            return CannotWrite(err, output.DepthCsv);
    }
    if (output.Json)
        out << StudyJson(file, report).dump() << '\n';
    else
        WriteStudyTable(file, report, out);
    // Buffered text may fail only when it is pushed out, so success is not reported before the
    // flush.
    if (!out.flush())
        return CannotWrite(err, "standard output");
    return kExitOk;
}

int RunStudyMode(const TStudyOptions& options, std::ostream& out, std::ostream& err,
                 bool showProgress)
{
    // The rule set and the shoe are checked ahead of compiling the tally and running, so a
    // mistyped name costs no waiting.
    TRuleSetOrError rules = LoadRuleSet(options.Rules);
    if (!rules.Rules) {
        err << "korvalo-cli: " << rules.Error << '\n';
        return kExitUsage;
    }
    TStudyFile file;
    file.Spec.Shape = {options.Decks, options.Cut};
    if (const std::string wrong = file.Spec.Shape.Check(); !wrong.empty()) {
        err << "korvalo-cli: " << wrong << '\n';
        return kExitUsage;
    }
    file.Spec.Rules = options.Rules;
    file.Spec.RuleSet = std::move(*rules.Rules);
    // Percent becomes a fraction, 1.5 to 0.015. The cast comes first so that the division is done
    // in long double.
    file.Spec.Threshold = static_cast<long double>(options.ThresholdPercent) / 100;
    file.Spec.Seed = options.Seed;
    file.Spec.Shoes = options.Shoes;
    file.Shard = options.Shard;

    // The same compiled tally serves the run and, afterwards, the report on its sums.
    const TCompiledTally compiled(BuiltPatterns());
    TStudyProgress progress(err, showProgress);
    TRunControl control;
    control.Jobs = options.Jobs;
    control.Progress = progress;
    TStudyRun run;
    // Only a runtime_error is turned into a message and an exit status here; any other exception
    // passes through to the caller.
    try {
        run = RunStudy(file.Spec, file.Shard, compiled, control);
    } catch (const std::runtime_error& e) {
        progress.Clear();
        err << "korvalo-cli: " << e.what() << '\n';
        return kExitIoFailed;
    }
    progress.Clear();
    file.Sums = std::move(run.Sums);
    return WriteStudyOutput(file, {options.Json, options.DepthCsv}, compiled, out, err);
}
