/*
 * Reads the options of a card count study, runs it and prints the result. ParseCountOptions keeps
 * the count options for itself and passes the rest to ParseStudyOptions, whose answers it copies
 * into TCountOptions. RunCountMode either hands over to RunCountDerive or fills a TCountStudyFile:
 * first the Spec, from the counts and rules, then, through RunCountStudyInto, the Study and Sums.
 * WriteCountOutput needs that filled file and the compiled table, not the options, and prints a
 * table or JSON.
 */
#include "Count.h"

#include "CountDerive.h"
#include "CountFile.h"
#include "ExitStatus.h"
#include "OptionText.h"
#include "RuleFile.h"
#include "Study.h"
#include "TextColumns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

// The preset names are typed by hand here and again in the --preset message of ParseCountOptions,
// while PresetCount decides which are accepted, so a new preset touches all three. The 1 to 100
// given for --level must likewise agree with kMaxTag.
const std::string_view kCountHelp =
    R"(korvalo-cli --count [OPTIONS] COUNT...
  What a card count wins, on the shoes --study deals (the same options:
  --shoes --decks --cut --rules --seed --jobs --shard --json). The counter
  sees what the study's bettor sees: the burn's turned-up card and every card
  of every coup, not the face-down burns. Its running count is the start plus
  the tag of every card seen; a true count is that × 52 ÷ the cards not seen
  (the face-down burns among them). Before each coup it bets one unit on its
  bet when the count is at or above the trigger. Per count: bets per shoe and
  the share of coups bet, the mean exact EV of the coups bet, expected units
  per shoe (the EVs of the bets made) and realised units (what they won), each
  ± its standard error, perfect play's units on the same shoes (a bet whenever
  the EV is positive) and the count's share of them, the correlation of the
  count with the EV over every coup, and the expected units at each trigger
  from 10 below to 10 above the count's own, the best marked.

  --bet ID             the bet of the --tags counts after it (the first --bet
                       for those before any)
  --tags T1,...,T10    a count's tags for A, 2 ... 9, T, or 13 for A ... K;
                       then --trigger X (required), --running [--start S] for
                       a running count starting at S (default 0) instead of a
                       true count, --name N
  --count-file FILE    a count from a JSON file (see the README)
  --preset NAME        a published count: dragon7-l2-true, dragon7-l2-running
                       (starting at -4 per deck), panda8-l4-true,
                       big_tiger-l2-true, tiger-l3-true
  Counts may be given many times, mixed, and are reported in the order given,
  all on the same shoes. --merge combines the --json outputs of the shards of
  a count study as it does a study's.

korvalo-cli --count --derive --bet ID --level L [--running] [OPTIONS]
  A count derived for the bet from its exact effect of removal at the full
  shoe, as --eor gives it: tags in proportion to the effects, the largest
  ±L, and the start that ends a full shoe at zero (0 for tags that balance). A
  local search then moves the tags, one or two at a time by one, within ±L,
  and keeps a move only when it wins more expected units per shoe on the
  training shoes, each candidate at its best trigger (in quarters for a true
  count). The training shoes are dealt as the study deals and their exact EVs
  taken once. The derived count, the scaled effects it started from and the
  published counts of the bet are then valued on the test shoes (--shoes,
  --seed) as any count is; figures on the training shoes are marked as such.
  --level L            the largest tag, 1 to 100
  --running            derive a running count (default a true count)
  --train-shoes N      training shoes (default 100000)
  --train-seed S       their seed (default the --seed + 1), never the --seed
  --save FILE          also write the derived count to FILE, for --count-file
)";

namespace {

// Cuts the text at each comma and parses piece by piece: "1,-2,0" gives 1, then -2, then 0. The
// number of tags is left to the caller, which wants 10 or 13. After a failure tags holds the
// pieces read so far, so it must not be used.
bool ParseTags(std::string_view text, std::vector<int32_t>& tags)
{
    tags.clear();
    while (true) {
        const size_t comma = text.find(',');
        int32_t tag = 0;
        // When no comma is left, substr gets npos as its length and takes the whole remainder, so
        // the last piece needs no special case.
        if (!ParseWhole(text.substr(0, comma), tag))
            return false;
        tags.push_back(tag);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

// %g drops trailing zeros and keeps six significant digits, so 2.0 prints as 2 and 2.25 as 2.25.
// From 1000000 on it switches to exponent form, 1e+06.
std::string Trigger(double trigger)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", trigger);
    return text;
}

} // namespace

// Walks the arguments once, left to right, where order matters: --trigger, --running, --start and
// --name apply to the latest --tags count. Checks that need the whole line, such as a count's bet,
// wait until the loop is done. Any error returns at once with no options and a message.
TCountOptionsOrError ParseCountOptions(std::span<const std::string_view> args)
{
    TCountOptions options;
    std::vector<std::string_view> study; // the options the study reads
    // This list and triggered run parallel to options.Counts: whatever pushes a count must push
    // one entry to each, since the loop at the end reads all three by the same index.
    std::vector<std::string> bets;       // the --bet in force at each --tags count
    std::string bet;
    std::string firstBet;
    // Points into options.Counts, whose elements may move when it grows. Both branches that push a
    // count set this again straight away, so it never outlives a push.
    TCountSource* last = nullptr; // the latest --tags count
    std::vector<bool> triggered;
    TDeriveOptions& derive = options.Derive;
    // Looked up before the loop because the flag may stand anywhere, and the checks inside the
    // loop depend on it even for options that precede it.
    derive.On = std::find(args.begin(), args.end(), "--derive") != args.end();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        // Flags without a value have to be handled above the value check. Further down, this one
        // would swallow the argument after it.
        if (flag == "--json") {
            study.push_back(flag);
            continue;
        }
        if (flag == "--derive")
            continue;
        // With --derive no --tags are accepted, so last stays null and the flag sets the kind of
        // the count to be derived. Otherwise it needs a count before it to apply to.
        if (flag == "--running") {
            if (last)
                last->Count.Kind = TCountKind::Running;
            else if (derive.On)
                derive.Kind = TCountKind::Running;
            else
                return {std::nullopt, "--running must follow the --tags of its count"};
            continue;
        }
        // Refused here by name, because the branch for unknown options would pass them on to
        // ParseStudyOptions.
        if (flag == "--threshold" || flag == "--depth-csv")
            return {std::nullopt,
                    std::string(flag) + " is a --study option; a count bets by its trigger"};
        // From here on each option takes a value, so the last argument cannot be one. A trailing
        // --bet is told that it needs a value, a trailing word without dashes that it is unknown.
        if (i + 1 == args.size())
            return {std::nullopt, flag.starts_with("--")
                                      ? std::string(flag) + " needs a value"
                                      : "unknown option for --count: " + std::string(flag)};
        const std::string_view value = args[i + 1];
        // Builds the refusal from the current flag and value: --level 0 gives "--level must be a
        // whole number from 1 to", the limit, then "not" and the quoted 0. It captures by
        // reference and is used only within this round of the loop.
        auto bad = [&](std::string_view what) -> TCountOptionsOrError {
            return {std::nullopt, std::string(flag) + " must be " + std::string(what) + ", not \"" +
                                      std::string(value) + "\""};
        };
        const bool deriving = flag == "--level" || flag == "--train-shoes" ||
                              flag == "--train-seed" || flag == "--save";
        if (deriving && !derive.On)
            return {std::nullopt, std::string(flag) + " needs --derive"};
        if (derive.On && (flag == "--tags" || flag == "--count-file" || flag == "--preset"))
            return {std::nullopt, "--derive takes no " + std::string(flag) +
                                      ": it values the derived count beside the published "
                                      "counts of its bet itself"};
        // A bet holds for the --tags after it until the next --bet. firstBet remembers the
        // earliest one for counts that came before any: with --tags A --bet x --tags B --bet y, A
        // and B both end up with x. Under --derive the last --bet is the one used.
        if (flag == "--bet") {
            if (value.empty())
                return bad("a bet id");
            bet = value;
            if (firstBet.empty())
                firstBet = bet;
        } else if (flag == "--level") {
            // As 0 is refused here, a Level still at 0 after the loop shows that --level was not
            // given.
            if (!ParseWhole(value, derive.Level) || derive.Level < 1 || derive.Level > kMaxTag)
                return bad("a whole number from 1 to " + std::to_string(kMaxTag));
        } else if (flag == "--train-shoes") {
            if (!ParseWhole(value, derive.TrainShoes) || derive.TrainShoes < 1)
                return bad("a whole number of at least 1");
        } else if (flag == "--train-seed") {
            // Parsed into a local, so that TrainSeed is set only by a valid number. Without the
            // option, TrainSeedFor works the seed out from --seed.
            uint64_t seed = 0;
            if (!ParseWhole(value, seed))
                return bad("a whole number from 0 to 18446744073709551615");
            derive.TrainSeed = seed;
        } else if (flag == "--save") {
            if (value.empty())
                return bad("a file name");
            derive.Save = value;
        } else if (flag == "--tags") {
            TCountSource source;
            // Ten tags run from A to the ten-value cards, thirteen from A to K. The count is still
            // incomplete here: its bet is settled after the loop, and its trigger has to follow as
            // an option.
            if (!ParseTags(value, source.Count.Tags) ||
                (source.Count.Tags.size() != 10 && source.Count.Tags.size() != 13))
                return bad("10 or 13 whole numbers separated by commas");
            options.Counts.push_back(std::move(source));
            last = &options.Counts.back();
            bets.push_back(bet);
            triggered.push_back(false);
        } else if (flag == "--trigger" || flag == "--start" || flag == "--name") {
            if (!last)
                return {std::nullopt, std::string(flag) + " must follow the --tags of its count"};
            if (flag == "--trigger") {
                if (!ParseNumber(value, last->Count.Trigger) ||
                    std::fabs(last->Count.Trigger) > kMaxTrigger)
                    return bad("a number from -1000000 to 1000000");
                // The last entry of triggered belongs to the count last points to, because last is
                // non-null only while the newest count is a --tags one.
                triggered.back() = true;
            } else if (flag == "--start") {
                // The kind is read at this moment, so --running has to come before --start and not
                // just somewhere on the line.
                if (last->Count.Kind != TCountKind::Running)
                    return {std::nullopt, "--start needs --running before it"};
                if (!ParseWhole(value, last->Count.Start) ||
                    std::abs(last->Count.Start) > kMaxCountStart)
                    return bad("a whole number from -10000 to 10000");
            } else {
                if (value.empty())
                    return bad("a name");
                last->Count.Name = value;
            }
        } else if (flag == "--count-file" || flag == "--preset") {
            if (value.empty())
                return bad(flag == "--preset" ? "a preset count" : "a file name");
            // Only the name is tested here. --decks may still follow, so the 8 is a placeholder,
            // and RunCountMode asks again with the real number of decks.
            if (flag == "--preset" && !PresetCount(value, 8))
                return bad("one of dragon7-l2-true, dragon7-l2-running, panda8-l4-true, "
                           "big_tiger-l2-true, tiger-l3-true");
            TCountSource source;
            source.From =
                flag == "--preset" ? TCountSource::TFrom::Preset : TCountSource::TFrom::File;
            source.Name = value;
            options.Counts.push_back(std::move(source));
            // A count from a file or preset brings its own settings. Clearing last makes a
            // --trigger or --name after it an error instead of a silent change to an earlier
            // --tags count.
            last = nullptr;
            // The empty bet and the true below are fillers that keep the lists parallel; the final
            // loop skips counts that did not come from --tags.
            bets.emplace_back();
            triggered.push_back(true);
        } else if (flag.starts_with("--")) {
            // An unknown option goes on with its value, and ParseStudyOptions decides whether it
            // is valid. Errors in these options therefore appear only after the whole line has
            // been walked.
            study.push_back(flag);
            study.push_back(value);
        } else {
            return {std::nullopt, "unknown option for --count: " + std::string(flag)};
        }
        // Steps over the value just used. Flags without a value leave the round by continue and do
        // not get here.
        ++i;
    }
    const TStudyOptionsOrError read = ParseStudyOptions(study);
    if (!read.Options) {
        std::string error = read.Error;
        // The study's parser names its own mode in some messages. The 11 is the length of "for
        // --study", so exactly that phrase is swapped.
        if (const size_t at = error.find("for --study"); at != std::string::npos)
            error.replace(at, 11, "for --count");
        return {std::nullopt, error};
    }
    const TStudyOptions& s = *read.Options;
    options.Shoes = s.Shoes;
    options.Decks = s.Decks;
    options.Cut = s.Cut;
    options.Rules = s.Rules;
    options.Seed = s.Seed;
    options.Jobs = s.Jobs;
    options.Shard = s.Shard;
    options.Json = s.Json;
    // A derivation returns from inside this block, before the checks on counts, because
    // options.Counts is empty: the loop refused every source of counts under --derive.
    if (derive.On) {
        if (bet.empty())
            return {std::nullopt, "--derive needs the --bet to derive a count for"};
        if (!FindBet(bet))
            return {std::nullopt, "--bet must be a bet id, not \"" + bet + "\""};
        derive.Bet = bet;
        if (derive.Level == 0)
            return {std::nullopt,
                    "--derive needs a --level, the largest tag: 1 to " + std::to_string(kMaxTag)};
        // The seed is compared after its default has been worked out, and only here is the final
        // --seed known, whatever the order of the options.
        if (derive.TrainSeedFor(options.Seed) == options.Seed)
            return {std::nullopt, "--train-seed must differ from --seed: a count is never "
                                  "valued on the shoes it was derived on"};
        if (options.Shard.Count > 1)
            return {std::nullopt, "--derive runs whole: each shard would derive the count again"};
        // The limit depends on decks and cut, so it can be tested only after the study options
        // have been read, not where --train-shoes is parsed.
        const uint64_t most = MaxTrainingShoes({options.Decks, options.Cut});
        if (derive.TrainShoes > most)
            return {std::nullopt, "--train-shoes must be at most " + std::to_string(most) +
                                      " for " + std::to_string(options.Decks) +
                                      (options.Decks == 1 ? " deck" : " decks") +
                                      ", which the training coups fill in memory"};
        return {std::move(options), {}};
    }
    if (options.Counts.empty())
        return {std::nullopt,
                "--count needs a count: --tags with --trigger, --count-file or --preset"};
    for (size_t k = 0; k < options.Counts.size(); ++k) {
        TCountSource& source = options.Counts[k];
        // Counts from files and presets carry a bet and trigger of their own, so only --tags
        // counts are completed and checked here.
        if (source.From != TCountSource::TFrom::Tags)
            continue;
        const std::string number = "count " + std::to_string(k + 1);
        if (!triggered[k])
            return {std::nullopt, number + ": --tags needs a --trigger"};
        // An empty entry means that no --bet stood before this count, and the first one on the
        // line is used. If that is empty too, the line had no --bet at all.
        source.Count.Bet = bets[k].empty() ? firstBet : bets[k];
        if (source.Count.Bet.empty())
            return {std::nullopt, number + ": --tags needs a --bet"};
        if (!FindBet(source.Count.Bet))
            return {std::nullopt, "--bet must be a bet id, not \"" + source.Count.Bet + "\""};
        // The default name is made of bet, level and kind, the pattern of preset names such as
        // dragon7-l2-true.
        if (source.Count.Name.empty())
            source.Count.Name = source.Count.Bet + "-l" + std::to_string(source.Count.Level()) +
                                "-" + std::string(CountKindName(source.Count.Kind));
        // Runs last, on the count with its bet and name filled in, so that it sees the count as it
        // will be played.
        if (const std::string wrong = CheckCount(source.Count); !wrong.empty())
            return {std::nullopt, number + ": " + wrong};
    }
    return {std::move(options), {}};
}

// Prints a heading, one row per count, and then a trigger scan for each count. It computes no
// statistics itself; the figures come ready from the report, and only their format is chosen here.
void WriteCountTable(const TCountStudyFile& file, const TCountStudyReport& report,
                     std::ostream& out)
{
    const TStudySpec& spec = file.Spec.Study;
    out << "Counts over " << spec.Shoes << " shoes";
    // spec.Shoes is the size of the whole study, report.Shoes what this run covers. The second is
    // shown only when the study is split, as the two would otherwise say the same.
    if (file.Shard.Count > 1)
        out << " (shard " << file.Shard.Index << "/" << file.Shard.Count << ": " << report.Shoes
            << " shoes)";
    out << " of " << spec.Shape.Decks << (spec.Shape.Decks == 1 ? " deck" : " decks")
        << ", cut card " << spec.Shape.Cut << " cards from the end, rules " << spec.Rules
        << ", seed " << spec.Seed << ": " << report.Coups << " coups\n";
    out << "EVs in percent per unit staked, units per shoe, each ± its standard error; perfect "
           "play bets whenever the EV is positive\n\n";
    std::vector<TTextRow> rows;
    for (const TCountReport& r : report.Counts) {
        rows.push_back(
            {{r.Count.Name, r.Count.Bet, std::string(CountKindName(r.Count.Kind)),
              r.Count.Kind == TCountKind::Running || r.Count.Start != 0
                  ? std::to_string(r.Count.Start)
                  : "",
              Trigger(r.Count.Trigger), Fixed(r.BetsPerShoe, 3), Percent(r.Frequency, 3),
              Percent(r.MeanEdge, 3), Fixed(r.ExpectedUnits, 4) + " ± " + Fixed(r.ExpectedSe, 4),
              Fixed(r.RealisedUnits, 4) + " ± " + Fixed(r.RealisedSe, 4),
              Fixed(r.PerfectUnits, 4) + " ± " + Fixed(r.PerfectSe, 4),
              Percent(r.ShareOfPerfect, 1), Fixed(r.BettingCorrelation, 4)},
             {}});
    }
    WriteTextColumns({"count", "bet", "kind", "start", "trigger", "bets/shoe", "frequency %",
                      "mean edge %", "expected units/shoe", "realised units/shoe",
                      "perfect units/shoe", "share %", "correlation"},
                     rows, out, 3);
    for (const TCountReport& r : report.Counts) {
        out << "\nExpected units per shoe of " << r.Count.Name << " by trigger\n";
        std::vector<TTextRow> scan;
        // Marks the best trigger and the count's own. A row that is both first gets "best" here
        // and is corrected after the loop: if the scan peaks at 4 and the count's trigger is 4,
        // its note becomes "best, the count's own".
        for (size_t p = 0; p < r.Scan.size(); ++p)
            scan.push_back({{Trigger(r.Scan[p].Trigger), Fixed(r.Scan[p].ExpectedUnits, 4)},
                            p == r.BestScan
                                ? "best"
                                : (r.Scan[p].Trigger == r.Count.Trigger ? "the count's own" : "")});
        // The test for an empty scan must come first, because BestScan indexes nothing then.
        if (!scan.empty() && r.Scan[r.BestScan].Trigger == r.Count.Trigger)
            scan[r.BestScan].Note = "best, the count's own";
        WriteTextColumns({"trigger", "expected units/shoe"}, scan, out, 0);
    }
}

int WriteCountOutput(const TCountStudyFile& file, bool json, const TCompiledTally& compiled,
                     std::ostream& out, std::ostream& err)
{
    // The figures are formed from the spec and the stored sums, so no shoe is dealt again for
    // printing.
    const TCountStudyReport report = ReportCounts(file.Spec, file.Sums);
    if (json) {
        // The study's own report goes only into the JSON, so the table form does not compute it.
        const TStudyReport study = ReportStudy(file.Spec.Study, file.Study, compiled);
        out << CountStudyJson(file, study, report).dump() << '\n';
    } else {
        WriteCountTable(file, report, out);
    }
    // Flushing here also brings out failures of earlier writes, which stay recorded in the stream.
    // Without it a full disk might show only after the status had been returned.
    if (!out.flush())
        return CannotWrite(err, "standard output");
    return kExitOk;
}

int RunCountMode(const TCountOptions& options, std::ostream& out, std::ostream& err,
                 bool showProgress)
{
    (void)showProgress;
    // A derivation takes over completely, including its output and status. Below this point
    // options.Counts holds at least one count, as ParseCountOptions insists on it.
    if (options.Derive.On)
        return RunCountDerive(options, out, err);
    TRuleSetOrError rules = LoadRuleSet(options.Rules);
    if (!rules.Rules) {
        err << "korvalo-cli: " << rules.Error << '\n';
        return kExitUsage;
    }
    TCountStudyFile file;
    TStudySpec& spec = file.Spec.Study;
    spec.Shape = {options.Decks, options.Cut};
    // Decks and cut are checked before the counts are collected, because the presets are built for
    // that number of decks.
    if (const std::string wrong = spec.Shape.Check(); !wrong.empty()) {
        err << "korvalo-cli: " << wrong << '\n';
        return kExitUsage;
    }
    for (const TCountSource& source : options.Counts) {
        if (source.From == TCountSource::TFrom::Tags) {
            file.Spec.Counts.push_back(source.Count);
        } else if (source.From == TCountSource::TFrom::Preset) {
            // Dereferenced without a test: it relies on ParseCountOptions having refused names
            // that PresetCount does not know. Options built in another way must keep to that.
            file.Spec.Counts.push_back(*PresetCount(source.Name, options.Decks));
        } else {
            TCountOrError count = LoadCountFile(source.Name);
            if (!count.Count) {
                err << "korvalo-cli: " << count.Error << '\n';
                return kExitUsage;
            }
            file.Spec.Counts.push_back(std::move(*count.Count));
        }
    }
    // Has to follow the loop above, since it needs the complete list of counts. The rule set it
    // returns, not the one loaded, is what the study runs with.
    TRuleSetOrWhy counted = CountedRules(*rules.Rules, file.Spec.Counts, options.Rules);
    if (!counted.Rules) {
        err << "korvalo-cli: " << counted.Error << '\n';
        return kExitUsage;
    }
    spec.Rules = options.Rules;
    spec.RuleSet = std::move(*counted.Rules);
    // --threshold is refused for counts, so the study gets a fixed 0, the line between a losing
    // and a winning EV.
    spec.Threshold = 0;
    spec.Seed = options.Seed;
    spec.Shoes = options.Shoes;
    file.Shard = options.Shard;

    // Built only after rules, shape and counts have passed, so a usage error returns without this
    // work. Running and writing then share the one table.
    const TCompiledTally compiled(BuiltPatterns());
    TRunControl control;
    control.Jobs = options.Jobs;
    // The message has already been written by RunCountStudyInto, so only the status is added here.
    if (!RunCountStudyInto(file, compiled, control, err))
        return kExitIoFailed;
    return WriteCountOutput(file, options.Json, compiled, out, err);
}

// Needs file.Spec and file.Shard to be set, and fills in file.Study and file.Sums. Returns false,
// with a message on err, when the run fails.
bool RunCountStudyInto(TCountStudyFile& file, const TCompiledTally& compiled,
                       const TRunControl& control, std::ostream& err)
{
    TCountRun run;
    try {
        run = RunCountStudy(file.Spec, file.Shard, compiled, control);
    } catch (const std::runtime_error& e) {
        err << "korvalo-cli: " << e.what() << '\n';
        return false;
    }
    // The results are moved in only after the run has succeeded, so a failed run leaves the file's
    // Study and Sums as they were.
    file.Study = std::move(run.Study);
    file.Sums = std::move(run.Sums);
    return true;
}
