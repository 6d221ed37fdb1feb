/*
 * Turns a count study into one JSON object and back, and joins the files of its shards. Writing
 * lays the report's figures beside the raw sums; reading takes the study, the definition of each
 * count and the sums, and passes over the figures, which can be formed again from the sums.
 * Reading goes study, counts, sums, because each part is checked against those before it. A failed
 * check leaves through Refuse, and ReadCountStudyJson turns it into an error text, so its caller
 * gets a file or a reason.
 */
#include "CountStudyJson.h"

#include "JsonFields.h"
#include "JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace {

using TJson = nlohmann::ordered_json;

} // namespace

// The braces make an object because nlohmann reads a list of pairs headed by strings that way.
// CountOf reads back these same six members, so a key changed here must change there too.
// CountStudyJson appends the figures to this object.
TJson CountJson(const TCount& count)
{
    return {{"name", count.Name},       {"bet", count.Bet},
            {"tags", count.Tags},       {"kind", CountKindName(count.Kind)},
            {"trigger", count.Trigger}, {"start", count.Start}};
}

bool IsCountStudyJson(const nlohmann::json& json)
{
    return json.is_object() && json.contains("counts") && json.contains("study");
}

// The entries under "sums" carry no name: position alone ties them to their counts when SumsOf
// reads them. The ordered JSON type keeps members as they are set here, so the order of these
// statements is part of the output.
TJson CountStudyJson(const TCountStudyFile& file, const TStudyReport& study,
                     const TCountStudyReport& report)
{
    TJson json;
    json["study"] = StudyJson(file.StudyFile(), study);
    json["shoes"] = report.Shoes;
    json["coups"] = report.Coups;
    TJson counts = TJson::array();
    for (const TCountReport& r : report.Counts) {
        TJson c = CountJson(r.Count);
        c["bets_per_shoe"] = r.BetsPerShoe;
        c["frequency"] = r.Frequency;
        c["mean_edge"] = r.MeanEdge;
        c["expected_units_per_shoe"] = r.ExpectedUnits;
        c["expected_units_se"] = r.ExpectedSe;
        c["realised_units_per_shoe"] = r.RealisedUnits;
        c["realised_units_se"] = r.RealisedSe;
        c["perfect_units_per_shoe"] = r.PerfectUnits;
        c["perfect_units_se"] = r.PerfectSe;
        c["share_of_perfect"] = r.ShareOfPerfect;
        c["betting_correlation"] = r.BettingCorrelation;
        TJson scan = TJson::array();
        for (const TScanPoint& p : r.Scan)
            scan.push_back({{"trigger", p.Trigger}, {"expected_units_per_shoe", p.ExpectedUnits}});
        c["scan"] = scan;
        // BestScan is an index into Scan and points at nothing when Scan is empty, so the count's
        // own trigger stands in.
        c["best_scan_trigger"] = r.Scan.empty() ? r.Count.Trigger : r.Scan[r.BestScan].Trigger;
        counts.push_back(std::move(c));
    }
    json["counts"] = counts;

    TJson sums = {{"shoes", file.Sums.Shoes}, {"coups", file.Sums.Coups}};
    TJson sumCounts = TJson::array();
    for (const TCountBetSums& x : file.Sums.Counts) {
        TJson scan = TJson::array();
        // Text gives every digit of the binary sum, such as "-1.25"; a JSON number read back as a
        // double would keep 53 bits, and merged sums could then differ in their last places.
        for (const TExactSum& s : x.Scan)
            scan.push_back(s.Text());
        sumCounts.push_back({{"positive", x.Positive},
                             {"perfect_positive", x.PerfectPositive},
                             {"expected", x.Expected.Text()},
                             {"realised", x.Realised.Text()},
                             {"perfect", x.Perfect.Text()},
                             {"expected2", x.Expected2.Text()},
                             {"realised2", x.Realised2.Text()},
                             {"perfect2", x.Perfect2.Text()},
                             {"signal", x.Signal.Text()},
                             {"signal2", x.Signal2.Text()},
                             {"ev", x.Ev.Text()},
                             {"ev2", x.Ev2.Text()},
                             {"signal_ev", x.SignalEv.Text()},
                             {"scan", scan}});
    }
    sums["counts"] = sumCounts;
    json["sums"] = sums;
    return json;
}

namespace {

using namespace studyjson;

TExactSum RealSum(const nlohmann::json& json, const std::string& path, long double low,
                  long double high)
{
    if (!json.is_string())
        Refuse(path, "must be an exact decimal in a string");
    const std::optional<TExactSum> read = TExactSum::FromText(json.get_ref<const std::string&>());
    if (!read)
        Refuse(path, "must be a decimal of at most 64 places that is a whole multiple of 2^-64");
    const long double value = read->Value();
    constexpr long double kSlack = 1e-12L;
    // The bounds are floating-point products, so each is widened by a 1e-12 part of itself: a high
    // of 5000 lets through 5000.000000005. A bound of 0 gets no slack, so a sum of squares below
    // zero is refused however small it is.
    if (!(value >= low - kSlack * std::fabs(low) && value <= high + kSlack * std::fabs(high)))
        Refuse(path, "must lie from " + Number(low) + " to " + Number(high) +
                         ", what the coups it sums over can add up to");
    return *read;
}

TCount CountOf(const nlohmann::json& json, const std::string& path)
{
    TCount count;
    const nlohmann::json& name = Member(json, path, "name");
    if (!name.is_string())
        Refuse(Join(path, "name"), "must be a string");
    count.Name = name.get<std::string>();
    const nlohmann::json& bet = Member(json, path, "bet");
    if (!bet.is_string())
        Refuse(Join(path, "bet"), "must be a string");
    count.Bet = bet.get<std::string>();
    const nlohmann::json& tags = Member(json, path, "tags");
    if (!tags.is_array())
        Refuse(Join(path, "tags"), "must be a list");
    // Reads at most kRanks + 1 tags. The extra one keeps an overlong list longer than kRanks when
    // CheckCount sees it, while a list of a million entries costs no more than that.
    for (size_t k = 0; k < tags.size() && k <= static_cast<size_t>(kRanks); ++k)
        count.Tags.push_back(Whole<int32_t>(tags[k], At(Join(path, "tags"), k), -kMaxTag, kMaxTag));
    const nlohmann::json& kind = Member(json, path, "kind");
    // The comparison is with a JSON string, so the boolean true does not match and ends in the
    // refusal.
    if (kind == "true")
        count.Kind = TCountKind::True;
    else if (kind == "running")
        count.Kind = TCountKind::Running;
    else
        Refuse(Join(path, "kind"), "must be \"true\" or \"running\"");
    const nlohmann::json& trigger = Member(json, path, "trigger");
    if (!trigger.is_number())
        Refuse(Join(path, "trigger"), "must be a number");
    count.Trigger = trigger.get<double>();
    count.Start = Whole<int32_t>(Member(json, path, "start"), Join(path, "start"), -kMaxCountStart,
                                 kMaxCountStart);
    if (const std::string wrong = CheckCount(count); !wrong.empty())
        Refuse(path, wrong);
    return count;
}

// Needs file.Spec and file.Study filled in first. Sums the study already holds must equal its own;
// the others must lie in a range that its coups could produce.
TCountSums SumsOf(const nlohmann::json& json, const TCountStudyFile& file)
{
    const std::string path = "sums";
    const size_t counts = file.Spec.Counts.size();
    TCountSums s(counts);
    // Low and high are the same number here, which makes the range check a test for equality with
    // the study.
    s.Shoes = Whole<uint64_t>(Member(json, path, "shoes"), "sums.shoes", file.Study.Shoes,
                              file.Study.Shoes, "the study's shoes");
    s.Coups = Whole<int64_t>(Member(json, path, "coups"), "sums.coups", file.Study.Coups,
                             file.Study.Coups, "the study's coups");
    const nlohmann::json& list = Member(json, path, "counts");
    if (!list.is_array() || list.size() != counts)
        Refuse("sums.counts", "must be a list of " + std::to_string(counts) + ", one per count");
    const std::vector<size_t> bets = CountBets(file.Spec.Study.RuleSet, file.Spec.Counts);
    // A coup takes at least four cards, so this is the most coups a shoe can hold: 8 decks give
    // 416 / 4 = 104.
    const int64_t mostCoups = file.Spec.Study.Shape.Cards() / 4;
    const auto coups = static_cast<long double>(s.Coups);
    for (size_t k = 0; k < counts; ++k) {
        const std::string at = At("sums.counts", k);
        const nlohmann::json& x = list[k];
        TCountBetSums& t = s.Counts[k];
        const TBetSums& study = file.Study.Bets[bets[k]];
        t.Positive = Whole<int64_t>(Member(x, at, "positive"), Join(at, "positive"), 0, s.Coups,
                                    "the coups");
        // Perfect play is the study's bettor at threshold 0, to the last bit.
        t.PerfectPositive =
            Whole<int64_t>(Member(x, at, "perfect_positive"), Join(at, "perfect_positive"),
                           study.Positive, study.Positive, "the study's coups bet on");
        const long double most = MostPaid(file.Spec.Study.RuleSet.Bets[bets[k]]);
        // The largest size of one bet's result, as a loss costs 1 and a win pays up to most: 1
        // when most is 0.95, 8 when it is 8.
        const long double wide = std::max(1.0L, most);
        const auto positive = static_cast<long double>(t.Positive);
        const auto perShoe = static_cast<long double>(mostCoups);
        // A running count can get no farther than every card at kMaxTag plus the largest start.
        // The factor 52 allows for dividing by the decks left when one card, 1/52 of a deck,
        // remains.
        const long double signal =
            (static_cast<long double>(kMaxTag) * file.Spec.Study.Shape.Cards() + kMaxCountStart) *
            52;
        auto real = [&](const char* name, long double low, long double high) {
            return RealSum(Member(x, at, name), Join(at, name), low, high);
        };
        // Each coup bet on adds between -1 and most, so t.Positive must be read before this. With
        // 10 such coups and most at 8, the sum lies from -10 to 80.
        t.Expected = real("expected", -positive, positive * most);
        t.Realised = real("realised", -positive, positive * most);
        t.Perfect = real("perfect", 0, static_cast<long double>(t.PerfectPositive) * most);
        // Compared without RealSum's slack: exact sums of the same terms agree in whatever order
        // they were added.
        if (t.Perfect != study.Expected)
            Refuse(Join(at, "perfect"),
                   "must be the study's expected units of " + file.Spec.Counts[k].Bet);
        // Bounds a sum of squared shoe totals. With n bets in a shoe the total is at most n *
        // wide, and n is at most perShoe, so the square is at most perShoe * n * wide^2; adding
        // over the shoes turns n into positive. For perShoe 104, 10 bets and wide 8 that is 66560.
        t.Expected2 = real("expected2", 0, perShoe * positive * wide * wide);
        t.Realised2 = real("realised2", 0, perShoe * positive * wide * wide);
        t.Perfect2 = real("perfect2", 0, perShoe * coups * wide * wide);
        t.Signal = real("signal", -coups * signal, coups * signal);
        t.Signal2 = real("signal2", 0, coups * signal * signal);
        t.Ev = real("ev", -coups, coups * most);
        if (t.Ev != study.Flat)
            Refuse(Join(at, "ev"), "must be the study's flat EV sum of " + file.Spec.Counts[k].Bet);
        t.Ev2 = real("ev2", 0, coups * wide * wide);
        t.SignalEv = real("signal_ev", -coups * signal * wide, coups * signal * wide);
        const nlohmann::json& scan = Member(x, at, "scan");
        if (!scan.is_array() || scan.size() != static_cast<size_t>(kScanPoints))
            Refuse(Join(at, "scan"), "must be a list of " + std::to_string(kScanPoints) + " sums");
        // A scan point has its own trigger and may bet on up to all the coups, so the bounds use
        // coups and not t.Positive. The size check above keeps p within the kScanPoints sums.
        for (size_t p = 0; p < scan.size(); ++p)
            t.Scan[p] = RealSum(scan[p], At(Join(at, "scan"), p), -coups, coups * most);
    }
    return s;
}

} // namespace

TCountStudyFileOrError ReadCountStudyJson(const nlohmann::json& json, std::string_view source)
{
    const std::string where(source);
    try {
        TStudyFileOrError study = ReadStudyJson(Member(json, "", "study"), where + ": study");
        if (!study.File)
            return {std::nullopt, study.Error};
        // SumsOf holds the perfect sums to the study's to the last bit, which takes both exact
        // sums and threshold 0. The test comes before Spec and Sums are moved out of study.File.
        if (!study.File->ExactSums || study.File->Spec.Threshold != 0)
            Refuse("study", "must be a study at threshold 0 with exact sums");
        TCountStudyFile file;
        file.Spec.Study = std::move(study.File->Spec);
        file.Shard = study.File->Shard;
        file.Study = std::move(study.File->Sums);
        const nlohmann::json& counts = Member(json, "", "counts");
        if (!counts.is_array() || counts.empty())
            Refuse("counts", "must be a non-empty list of counts");
        for (size_t k = 0; k < counts.size(); ++k)
            file.Spec.Counts.push_back(CountOf(counts[k], At("counts", k)));
        // Every bet of the study is a counted one, and every count's bet is in it.
        TRuleSetOrWhy rules =
            CountedRules(file.Spec.Study.RuleSet, file.Spec.Counts, file.Spec.Study.Rules);
        if (!rules.Rules)
            Refuse("counts", rules.Error);
        // A study with more bets than the counted rules has one that no count is on.
        if (rules.Rules->Bets.size() != file.Spec.Study.RuleSet.Bets.size())
            Refuse("study.rule_set", "must hold the counted bets and no others");
        file.Sums = SumsOf(Member(json, "", "sums"), file);
        return {std::move(file), {}};
    } catch (const TFieldError& e) {
        return {std::nullopt, where + ": " + (e.Path.empty() ? "" : e.Path + ": ") + e.What};
    } catch (const std::exception& e) {
        return {std::nullopt, where + ": not a count study's JSON (" + e.what() + ")"};
    }
}

TCountStudyFileOrError ReadCountStudyText(std::string_view text, std::string_view source)
{
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return {std::nullopt,
                std::string(source) + ": not JSON (" + JsonParserMessage(e.what()) + ")"};
    }
    return ReadCountStudyJson(json, source);
}

// The counts are compared here, the studies and their shards in MergeShards, and the count sums
// are added last, once the files are known to belong together.
TCountStudyFileOrError MergeCountShards(std::span<const TCountStudyFile> shards,
                                        std::span<const std::string> sources)
{
    auto name = [&](size_t k) {
        return k < sources.size() ? sources[k] : "shard " + std::to_string(k + 1);
    };
    if (shards.empty())
        return {std::nullopt, "no shards to merge"};
    for (size_t k = 1; k < shards.size(); ++k)
        if (shards[k].Spec.Counts != shards[0].Spec.Counts)
            return {std::nullopt, name(k) + ": not a shard of the count study of " + name(0) +
                                      " (the counts differ)"};
    std::vector<TStudyFile> studies;
    for (const TCountStudyFile& shard : shards)
        studies.push_back(shard.StudyFile());
    TStudyFileOrError study = MergeShards(studies, sources);
    if (!study.File)
        return {std::nullopt, study.Error};
    TCountStudyFile merged;
    merged.Spec = shards[0].Spec;
    merged.Shard = study.File->Shard;
    merged.Study = std::move(study.File->Sums);
    // Starts from zero with one entry per count. The entries are told apart by position, which is
    // why the counts had to be equal above, their order included.
    merged.Sums = TCountSums(shards[0].Spec.Counts.size());
    try {
        for (const TCountStudyFile& shard : shards)
            merged.Sums.Add(shard.Sums);
    } catch (const std::exception& e) {
        return {std::nullopt, "the shards do not add up: " + std::string(e.what())};
    }
    return {std::move(merged), {}};
}
