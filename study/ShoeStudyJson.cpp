#include "ShoeStudyJson.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using TJson = nlohmann::ordered_json;

TJson RuleSetJson(const TRuleSet& rules)
{
    TJson bets = TJson::array();
    for (const TBet& bet : rules.Bets) {
        TJson pays = TJson::object();
        for (size_t l = 0; l < bet.Def->Lines.size(); ++l)
            pays[std::string(bet.Def->Lines[l].Name)] = static_cast<double>(bet.Pays[l]);
        bets.push_back({{"id", bet.Def->Id}, {"pays", pays}});
    }
    return {{"name", rules.Name}, {"bets", bets}};
}

TRuleSet RuleSetOf(const nlohmann::json& json)
{
    TRuleSet rules;
    rules.Name = json.at("name").get<std::string>();
    for (const nlohmann::json& entry : json.at("bets")) {
        const auto id = entry.at("id").get<std::string>();
        const TBetDef* def = FindBet(id);
        if (!def)
            throw std::invalid_argument("unknown bet " + id);
        TBet bet = TBet::Default(*def);
        const nlohmann::json& pays = entry.at("pays");
        if (pays.size() != def->Lines.size())
            throw std::invalid_argument("the pays of " + id + " do not name its lines");
        for (size_t l = 0; l < def->Lines.size(); ++l)
            bet.Pays[l] = pays.at(std::string(def->Lines[l].Name)).get<double>();
        rules.Bets.push_back(std::move(bet));
    }
    return rules;
}

std::string ShardText(const TShard& shard)
{
    return std::to_string(shard.Index) + "/" + std::to_string(shard.Count);
}

double D(long double v)
{
    return static_cast<double>(v);
}

// The members that must be equal for two files to be shards of one study.
TJson StudyKey(const TStudyFile& file)
{
    const TStudySpec& spec = file.Spec;
    // The rule set by its pays, not by the name or path it was loaded from:
    // machines of one batch may keep the same file in different places.
    return {{"decks", spec.Shape.Decks},
            {"cut", spec.Shape.Cut},
            {"rule_set", RuleSetJson(spec.RuleSet)},
            {"threshold", D(spec.Threshold)},
            {"seed", spec.Seed},
            {"generator", kStudyGenerator},
            {"study_shoes", spec.Shoes}};
}

} // namespace

TJson StudyJson(const TStudyFile& file, const TStudyReport& report)
{
    TJson json = StudyKey(file);
    json["rules"] = file.Spec.Rules;
    json["shard"] = ShardText(file.Shard);
    json["shoes"] = report.Shoes;
    json["coups"] = report.Coups;
    TJson bets = TJson::object();
    for (const TBetReport& r : report.Bets) {
        bets[r.Id] = {{"name", r.Name},
                      {"coups", r.Coups},
                      {"positive", r.Positive},
                      {"frequency", r.Frequency},
                      {"mean_edge", r.MeanEdge},
                      {"expected_units_per_shoe", r.ExpectedUnits},
                      {"expected_units_se", r.ExpectedSe},
                      {"realised_units_per_shoe", r.RealisedUnits},
                      {"realised_units_se", r.RealisedSe},
                      {"realised_minus_expected_se", r.GapSe},
                      {"units_agree", !r.Disagree},
                      {"flat_ev", r.FlatEv},
                      {"flat_ev_se", r.FlatEvSe},
                      {"full_shoe_edge", r.FullShoeEdge},
                      {"flat_ev_agrees", !r.FlatOff}};
    }
    json["bets"] = bets;

    const TStudySums& s = file.Sums;
    TJson sums = {{"shoes", s.Shoes}, {"coups", s.Coups}, {"coups_squared", s.Coups2}};
    TJson sumBets = TJson::object();
    TJson depthPositive = TJson::object();
    TJson depthExpected = TJson::object();
    const size_t bets_ = s.Bets.size();
    for (size_t b = 0; b < bets_; ++b) {
        const TBetSums& x = s.Bets[b];
        const std::string id(file.Spec.RuleSet.Bets[b].Def->Id);
        sumBets[id] = {{"positive", x.Positive},      {"expected", D(x.Expected)},
                       {"flat", D(x.Flat)},           {"realised", D(x.Realised)},
                       {"expected2", D(x.Expected2)}, {"realised2", D(x.Realised2)},
                       {"gap2", D(x.Gap2)},           {"flat2", D(x.Flat2)},
                       {"flat_coups", D(x.FlatCoups)}};
        TJson positive = TJson::array();
        TJson expected = TJson::array();
        for (size_t d = 0; d < s.DepthRows(); ++d) {
            positive.push_back(s.DepthPositive[d * bets_ + b]);
            expected.push_back(D(s.DepthExpected[d * bets_ + b]));
        }
        depthPositive[id] = positive;
        depthExpected[id] = expected;
    }
    sums["bets"] = sumBets;
    sums["depth"] = {{"cards_per_row", kDepthCards},
                     {"coups", s.DepthCoups},
                     {"positive", depthPositive},
                     {"expected", depthExpected}};
    json["sums"] = sums;
    return json;
}

TStudyFileOrError ReadStudyJson(const nlohmann::json& json, std::string_view source)
{
    const std::string where(source);
    try {
        if (json.at("generator").get<std::string>() != kStudyGenerator)
            return {std::nullopt, where + ": dealt by another generator"};
        TStudyFile file;
        TStudySpec& spec = file.Spec;
        spec.Shape.Decks = json.at("decks").get<int32_t>();
        spec.Shape.Cut = json.at("cut").get<int32_t>();
        if (const std::string wrong = spec.Shape.Check(); !wrong.empty())
            return {std::nullopt, where + ": " + wrong};
        spec.Rules = json.at("rules").get<std::string>();
        spec.RuleSet = RuleSetOf(json.at("rule_set"));
        spec.Threshold = json.at("threshold").get<double>();
        spec.Seed = json.at("seed").get<uint64_t>();
        spec.Shoes = json.at("study_shoes").get<uint64_t>();
        const auto shard = json.at("shard").get<std::string>();
        const size_t slash = shard.find('/');
        if (slash == std::string::npos)
            return {std::nullopt, where + ": the shard is not K/N"};
        file.Shard.Index = std::stoull(shard.substr(0, slash));
        file.Shard.Count = std::stoull(shard.substr(slash + 1));
        if (file.Shard.Count < 1 || file.Shard.Index < 1 || file.Shard.Index > file.Shard.Count)
            return {std::nullopt, where + ": the shard is not K/N with K from 1 to N"};

        const nlohmann::json& sums = json.at("sums");
        const size_t bets = spec.RuleSet.Bets.size();
        TStudySums s(bets, spec.Shape.Cards());
        s.Shoes = sums.at("shoes").get<uint64_t>();
        s.Coups = sums.at("coups").get<int64_t>();
        s.Coups2 = sums.at("coups_squared").get<int64_t>();
        const nlohmann::json& depth = sums.at("depth");
        if (depth.at("cards_per_row").get<int32_t>() != kDepthCards ||
            depth.at("coups").size() != s.DepthRows())
            return {std::nullopt, where + ": the rows by cards left do not fit the shoe"};
        for (size_t d = 0; d < s.DepthRows(); ++d)
            s.DepthCoups[d] = depth.at("coups").at(d).get<int64_t>();
        for (size_t b = 0; b < bets; ++b) {
            const std::string id(spec.RuleSet.Bets[b].Def->Id);
            const nlohmann::json& x = sums.at("bets").at(id);
            TBetSums& t = s.Bets[b];
            t.Positive = x.at("positive").get<int64_t>();
            t.Expected = x.at("expected").get<double>();
            t.Flat = x.at("flat").get<double>();
            t.Realised = x.at("realised").get<double>();
            t.Expected2 = x.at("expected2").get<double>();
            t.Realised2 = x.at("realised2").get<double>();
            t.Gap2 = x.at("gap2").get<double>();
            t.Flat2 = x.at("flat2").get<double>();
            t.FlatCoups = x.at("flat_coups").get<double>();
            const nlohmann::json& positive = depth.at("positive").at(id);
            const nlohmann::json& expected = depth.at("expected").at(id);
            if (positive.size() != s.DepthRows() || expected.size() != s.DepthRows())
                return {std::nullopt, where + ": the rows by cards left do not fit the shoe"};
            for (size_t d = 0; d < s.DepthRows(); ++d) {
                s.DepthPositive[d * bets + b] = positive.at(d).get<int64_t>();
                s.DepthExpected[d * bets + b] = expected.at(d).get<double>();
            }
        }
        if (s.Shoes != file.Shard.ShoesOf(spec.Shoes))
            return {std::nullopt, where + ": holds " + std::to_string(s.Shoes) + " shoes, shard " +
                                      ShardText(file.Shard) + " of " + std::to_string(spec.Shoes) +
                                      " has " + std::to_string(file.Shard.ShoesOf(spec.Shoes)) +
                                      " (an unfinished run?)"};
        file.Sums = std::move(s);
        return {std::move(file), {}};
    } catch (const std::exception& e) {
        return {std::nullopt, where + ": not a study's JSON (" + e.what() + ")"};
    }
}

TStudyFileOrError MergeShards(std::span<const TStudyFile> shards,
                              std::span<const std::string> sources)
{
    auto name = [&](size_t k) {
        return k < sources.size() ? sources[k] : "shard " + std::to_string(k + 1);
    };
    if (shards.empty())
        return {std::nullopt, "no shards to merge"};
    const TJson key = StudyKey(shards[0]);
    const uint64_t count = shards[0].Shard.Count;
    std::map<uint64_t, size_t> byIndex;
    for (size_t k = 0; k < shards.size(); ++k) {
        if (StudyKey(shards[k]) != key)
            return {std::nullopt, name(k) + ": not a shard of the study of " + name(0) +
                                      " (decks, cut, rules, threshold, seed or shoes differ)"};
        if (shards[k].Shard.Count != count)
            return {std::nullopt, name(k) + ": shard " + ShardText(shards[k].Shard) +
                                      " of another split than " + name(0) + "'s " +
                                      ShardText(shards[0].Shard)};
        const auto [at, fresh] = byIndex.emplace(shards[k].Shard.Index, k);
        if (!fresh)
            return {std::nullopt, name(k) + ": shard " + ShardText(shards[k].Shard) +
                                      " is given twice (also " + name(at->second) + ")"};
    }
    uint64_t expected = 1;
    for (const auto& [index, k] : byIndex) {
        if (index != expected)
            break;
        ++expected;
    }
    if (expected <= count)
        return {std::nullopt,
                "shard " + std::to_string(expected) + "/" + std::to_string(count) + " is missing"};
    TStudyFile merged{shards[0].Spec, TShard{1, 1},
                      TStudySums(shards[0].Spec.RuleSet.Bets.size(), shards[0].Spec.Shape.Cards())};
    // In shard order, so that the merge does not depend on the order of the files.
    for (const auto& [index, k] : byIndex)
        merged.Sums.Add(shards[k].Sums);
    return {std::move(merged), {}};
}
