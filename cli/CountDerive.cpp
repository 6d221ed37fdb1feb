// korvalo-cli --count --derive: the bet's effect of removal as --eor computes
// it (BetEffectOfRemoval), the derivation on the training shoes
// (study/CountDerive.h), and the count study of the test shoes as --count runs
// it, with the derived count, the scaled effects it started from and the
// published counts of the bet side by side.
#include "CountDerive.h"
#include "BetTable.h"
#include "Count.h"
#include "CountFile.h"
#include "ExitStatus.h"
#include "OptionText.h"
#include "RuleFile.h"
#include "TextColumns.h"

#include <cstdio>
#include <fstream>
#include <ostream>

namespace {

// The effects of removal of the one bet of rules at the full shoe: by rank
// when the bet needs ranks, else by value.
std::vector<long double> EffectsOf(const TRuleSet& rules, int32_t decks,
                                   const TCompiledTally& compiled)
{
    // Without ranks the shoe is described by its values alone, so the removals come back by value
    // and the tags derived from them are by value too.
    const TRankCounts full = TRankCounts::Decks(decks);
    TBetShoe shoe{std::nullopt, full.Values()};
    if (rules.NeedsRanks())
        shoe.Ranks = full;
    const TBetEffect effect = BetEffectOfRemoval(rules, shoe, 52 * decks, compiled);
    std::vector<long double> effects;
    // The rules were narrowed to the bet being counted, so index 0 is that bet. An empty Change
    // becomes 0 instead of being skipped, because the position in this list is what ties an effect
    // to its card and its tag.
    for (const TBetRemoval& removal : effect.Removals)
        effects.push_back(removal.Change.empty() ? 0 : removal.Change[0]);
    return effects;
}

// The length of the list decides how position k is read: with kRanks entries it is a rank,
// otherwise a value. In a list by value, k = 0 gives A, k = 4 gives 5 and k = 9 gives T.
std::string CardName(size_t k, size_t cards)
{
    const auto card = static_cast<int32_t>(k + 1);
    if (cards == static_cast<size_t>(kRanks))
        return std::string(RankName(card));
    return card == kAce ? "A" : card == kTenValue ? "T" : std::to_string(card);
}

// The %g format drops trailing zeros, so a trigger of 2 prints as 2 and one of 1.5 as 1.5.
std::string TriggerText(double trigger)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", trigger);
    return text;
}

// The effects, the scaled tags and the derived tags are read with the same index k, so both counts
// must hold a tag for each entry of effects.
void WriteDerivation(const TCountOptions& options, const std::vector<long double>& effects,
                     const TDerivation& derivation, const TTrainingShoes& training,
                     std::ostream& out)
{
    const TDeriveOptions& derive = options.Derive;
    out << "A " << CountKindName(derive.Kind) << " count of level " << derive.Level << " for "
        << derive.Bet << ", from its exact effect of removal at the full shoe of " << options.Decks
        << (options.Decks == 1 ? " deck" : " decks") << "\n";
    std::vector<std::string> header = {""};
    TTextRow change{{"EV change %"}, {}};
    TTextRow scaled{{"scaled tag"}, {}};
    TTextRow derived{{"derived tag"}, {}};
    for (size_t k = 0; k < effects.size(); ++k) {
        header.push_back(CardName(k, effects.size()));
        // The effects are fractions of a unit, and the table shows percent: 0.0012 is written as
        // 0.12.
        change.Cells.push_back(Fixed(static_cast<double>(100 * effects[k]), 5));
        scaled.Cells.push_back(std::to_string(derivation.Scaled.Count.Tags[k]));
        derived.Cells.push_back(std::to_string(derivation.Derived.Count.Tags[k]));
    }
    WriteTextColumns(header, {change, scaled, derived}, out);
    out << "\nIn sample, on the " << training.Shoes << " training shoes of seed "
        << derive.TrainSeedFor(options.Seed) << " (" << training.Coups
        << " coups), never the test shoes; each count at its best trigger there\n";
    std::vector<TTextRow> rows;
    // The start cell is filled for a running count even when it is 0. For another kind it appears
    // only when it is not 0, so a blank cell there means a start of 0.
    for (const TDerivedCount* d : {&derivation.Scaled, &derivation.Derived})
        rows.push_back({{d->Count.Name, TagsText(d->Count.Tags),
                         d->Count.Kind == TCountKind::Running || d->Count.Start != 0
                             ? std::to_string(d->Count.Start)
                             : "",
                         TriggerText(d->Count.Trigger), Fixed(d->TrainingUnits, 4)},
                        {}});
    WriteTextColumns({"count", "tags", "start", "trigger", "training units/shoe"}, rows, out, 2);
    out << "The search: " << derivation.Starts
        << (derivation.Starts == 1 ? " start, " : " starts, ") << derivation.Evaluated
        << " counts valued, " << derivation.Moves << " moves kept\n";
}

// Holds the same derivation as WriteDerivation, but with effect_of_removal as plain fractions and
// not as percent, so the two outputs differ by a factor of 100.
nlohmann::ordered_json DerivationJson(const TCountOptions& options,
                                      const std::vector<long double>& effects,
                                      const TDerivation& derivation, const TTrainingShoes& training,
                                      const std::string& bestPublished)
{
    const TDeriveOptions& derive = options.Derive;
    nlohmann::ordered_json json;
    json["bet"] = derive.Bet;
    json["kind"] = CountKindName(derive.Kind);
    json["level"] = derive.Level;
    std::vector<double> fractions;
    for (const long double e : effects)
        fractions.push_back(static_cast<double>(e));
    json["effect_of_removal"] = fractions;
    json["training"] = {{"shoes", training.Shoes},
                        {"seed", derive.TrainSeedFor(options.Seed)},
                        {"coups", training.Coups}};
    for (const TDerivedCount* d : {&derivation.Scaled, &derivation.Derived}) {
        nlohmann::ordered_json count = CountJson(d->Count);
        count["training_units_per_shoe"] = d->TrainingUnits;
        // Comparing addresses tells which of the two counts this pass holds, so the loop must run
        // over pointers to the members of derivation and not over copies.
        json[d == &derivation.Scaled ? "scaled" : "derived"] = count;
    }
    json["starts"] = derivation.Starts;
    json["evaluated"] = derivation.Evaluated;
    json["moves"] = derivation.Moves;
    // An empty name means that no published count of the bet was valued, and it is written as null
    // so that the key is present either way.
    json["best_published"] =
        bestPublished.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(bestPublished);
    return json;
}

} // namespace

// Rules, shape and bet are checked before the tally is compiled and shoes are dealt, so a mistaken
// option is reported before the long work. The derived count is saved before the test study runs,
// so a study that fails still leaves the count file behind.
int RunCountDerive(const TCountOptions& options, std::ostream& out, std::ostream& err)
{
    const TDeriveOptions& derive = options.Derive;
    TRuleSetOrError rules = LoadRuleSet(options.Rules);
    if (!rules.Rules) {
        err << "korvalo-cli: " << rules.Error << '\n';
        return kExitUsage;
    }
    const TShoeShape shape{options.Decks, options.Cut};
    if (const std::string wrong = shape.Check(); !wrong.empty()) {
        err << "korvalo-cli: " << wrong << '\n';
        return kExitUsage;
    }
    // No tags exist yet, so a count with only a name and a bet is passed to get the rule set for
    // that bet. EffectsOf relies on the result when it reads the first change of each removal.
    TCount probe;
    probe.Name = derive.Bet + "-l" + std::to_string(derive.Level) + "-" +
                 std::string(CountKindName(derive.Kind)) + "-derived";
    probe.Bet = derive.Bet;
    TRuleSetOrWhy counted = CountedRules(*rules.Rules, std::span(&probe, 1), options.Rules);
    if (!counted.Rules) {
        err << "korvalo-cli: " << counted.Error << '\n';
        return kExitUsage;
    }

    // Built once and passed by reference to the effects, the training, the test study and the JSON
    // report.
    const TCompiledTally compiled(BuiltPatterns());
    TRunControl control;
    control.Jobs = options.Jobs;
    const std::vector<long double> effects = EffectsOf(*counted.Rules, options.Decks, compiled);

    TStudySpec trainStudy;
    trainStudy.Shape = shape;
    trainStudy.Rules = options.Rules;
    trainStudy.RuleSet = *counted.Rules;
    trainStudy.Threshold = 0;
    trainStudy.Seed = derive.TrainSeedFor(options.Seed);
    trainStudy.Shoes = derive.TrainShoes;
    // Declared outside the try because both writers still read its Shoes and Coups after the
    // blocks have been released.
    TTrainingShoes training;
    TDerivation derivation;
    // Bad derivation input arrives as invalid_argument and a run that failed as runtime_error.
    // Both statuses have the value 2, and the separate names keep the meaning apart.
    try {
        training = DealTrainingShoes(trainStudy, compiled, control);
        derivation =
            DeriveCount({derive.Bet, derive.Level, derive.Kind, effects}, training, control);
    } catch (const std::invalid_argument& e) {
        err << "korvalo-cli: " << e.what() << '\n';
        return kExitUsage;
    } catch (const std::runtime_error& e) {
        err << "korvalo-cli: " << e.what() << '\n';
        return kExitIoFailed;
    }
    // The training coups are done with: the test run needs their memory more.
    training.Blocks = {};

    if (!derive.Save.empty()) {
        std::ofstream file(derive.Save);
        file << CountFileText(derivation.Derived.Count);
        // One test covers opening and writing: a stream that failed to open ignores the insertion
        // and is still failed after the flush.
        if (!file.flush())
            return CannotWrite(err, derive.Save);
    }

    TCountStudyFile file;
    TStudySpec& test = file.Spec.Study;
    // Copying the training study keeps shape, rules and threshold identical, so only the seed and
    // the number of shoes differ. With a test seed of 7 and no training seed given, training used
    // seed 8.
    test = trainStudy;
    test.Seed = options.Seed;
    test.Shoes = options.Shoes;
    // The order is relied on below: index 0 is the derived count, index 1 the scaled one, and
    // published counts start at index 2.
    file.Spec.Counts = {derivation.Derived.Count, derivation.Scaled.Count};
    for (const std::string_view name : CountPresetNames())
        if (std::optional<TCount> preset = PresetCount(name, options.Decks);
            preset && preset->Bet == derive.Bet)
            file.Spec.Counts.push_back(std::move(*preset));
    if (!RunCountStudyInto(file, compiled, control, err))
        return kExitIoFailed;
    const TCountStudyReport report = ReportCounts(file.Spec, file.Sums);

    // The published count of most expected units on the test shoes.
    const TCountReport* best = nullptr;
    // Starts at 2 to pass over the derived and scaled counts. The comparison is strict, so of two
    // published counts with equal units the earlier one stays; with none published, best remains
    // null.
    for (size_t k = 2; k < report.Counts.size(); ++k)
        if (!best || report.Counts[k].ExpectedUnits > best->ExpectedUnits)
            best = &report.Counts[k];
    if (options.Json) {
        const TStudyReport study = ReportStudy(test, file.Study, compiled);
        nlohmann::ordered_json json = CountStudyJson(file, study, report);
        json["derivation"] = DerivationJson(options, effects, derivation, training,
                                            best ? best->Count.Name : std::string());
        out << json.dump() << '\n';
    } else {
        WriteDerivation(options, effects, derivation, training, out);
        out << "\nOut of sample, on the test shoes:\n";
        WriteCountTable(file, report, out);
        const TCountReport& mine = report.Counts[0];
        out << '\n';
        // A negative difference brings its own minus sign, so only the plus is added by hand, also
        // for a tie: 0.42 against 0.39 is shown as a gain of +0.03.
        if (best)
            out << "On the test shoes " << mine.Count.Name << " wins "
                << Fixed(mine.ExpectedUnits, 4) << " expected units per shoe, the best published "
                << derive.Bet << " count, " << best->Count.Name << ", "
                << Fixed(best->ExpectedUnits, 4) << ": "
                << (mine.ExpectedUnits >= best->ExpectedUnits ? "+" : "")
                << Fixed(mine.ExpectedUnits - best->ExpectedUnits, 4) << " per shoe\n";
        else
            out << "No count of " << derive.Bet << " is published to compare with\n";
    }
    // Tests everything written to out above, since a stream that failed earlier stays failed.
    if (!out.flush())
        return CannotWrite(err, "standard output");
    return kExitOk;
}
