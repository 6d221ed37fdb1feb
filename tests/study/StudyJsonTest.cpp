// A study's JSON read back: the exact sums to the same bits, every member
// that could not have been written refused with the member named, files of
// the earlier form (sums as plain numbers) read and merged among themselves
// but not with files of this one, and shards that each hold up refused when
// their counts would wrap together.
#include "ShoeStudyJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using TJson = nlohmann::json;

// Built on the first call and kept until the program ends, so the tests of this file share one
// compiled tally.
const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// A small study that bets: one deck, a threshold below zero.
TStudySpec Spec()
{
    // The cases below rest on these figures. Nine shoes split into three shards of three, which
    // the message about shard 2/3 repeats. One deck of 52 cards allows at most 13 coups of four
    // cards each. The threshold below zero gives the banker coups bet on, and the spoiling lambdas
    // need such a count to lower and raise.
    TStudySpec spec;
    spec.Shape = {1, 14};
    spec.Rules = "standard";
    spec.RuleSet = *PresetRuleSet("standard");
    spec.Threshold = -0.02L;
    spec.Seed = 5;
    spec.Shoes = 9;
    return spec;
}

// Plays one shard and returns its file as a reader would meet it: dumping and parsing again gives
// each value the type the parser picks, not the one the writer stored.
TJson ShardJson(const TStudySpec& spec, const TShard& shard)
{
    TRunControl control;
    control.Jobs = 2;
    const TStudyFile file{spec, shard, RunStudy(spec, shard, Compiled(), control).Sums};
    return TJson::parse(StudyJson(file, ReportStudy(spec, file.Sums, Compiled())).dump());
}

// The file as the earlier version wrote it: every real sum a JSON number.
TJson AsNumbers(TJson json)
{
    // stod takes the exact decimal to the nearest double, so bits beyond a double's precision are
    // lost here. That is why sums read from this form are compared with a tolerance.
    auto number = [](TJson& value) { value = std::stod(value.get<std::string>()); };
    // A bet's positive count is already a JSON number and has to stay a whole one, so the string
    // test below leaves it alone.
    for (auto& [id, sums] : json["sums"]["bets"].items())
        for (auto& [name, value] : sums.items())
            if (value.is_string())
                number(value);
    for (auto& [id, rows] : json["sums"]["depth"]["expected"].items())
        for (TJson& row : rows)
            number(row);
    return json;
}

TEST(ReadStudyJson, TheExactSumsComeBackToTheBit)
{
    const TStudySpec spec = Spec();
    const TStudyFile file{spec, {2, 3}, RunStudy(spec, {2, 3}, Compiled(), {}).Sums};
    const TJson json =
        TJson::parse(StudyJson(file, ReportStudy(spec, file.Sums, Compiled())).dump());
    // A JSON number would come back as a double; only a string can carry the sum's remaining bits.
    EXPECT_TRUE(json["sums"]["bets"]["banker"]["expected"].is_string());
    const TStudyFileOrError back = ReadStudyJson(json, "f.json");
    ASSERT_TRUE(back.File) << back.Error;
    EXPECT_TRUE(back.File->ExactSums);
    EXPECT_TRUE(back.File->Sums == file.Sums);
    EXPECT_GT(back.File->Sums.Bets[0].Positive, 0);
    // The pays as the run had them, not as the doubles the file shows.
    for (size_t b = 0; b < spec.RuleSet.Bets.size(); ++b)
        EXPECT_EQ(back.File->Spec.RuleSet.Bets[b].Pays, spec.RuleSet.Bets[b].Pays) << b;

    const TStudyFileOrError fromText = ReadStudyText(json.dump(), "f.json");
    ASSERT_TRUE(fromText.File) << fromText.Error;
    EXPECT_TRUE(fromText.File->Sums == file.Sums);
    // Text cut off in mid-object has to come back as an error in the result, not as an exception
    // out of the parser.
    const TStudyFileOrError notJson = ReadStudyText("{\"decks\": ", "f.json");
    EXPECT_FALSE(notJson.File);
    // rfind with start 0 can match only at the beginning, so a result of 0 means the message
    // starts with this text; the parser's own words after the bracket are left open.
    EXPECT_EQ(notJson.Error.rfind("f.json: not JSON (", 0), 0u) << notJson.Error;
}

TEST(ReadStudyJson, RefusesWhatNoRunWrites)
{
    const TStudySpec spec = Spec();
    const TJson good = ShardJson(spec, {2, 3});
    ASSERT_TRUE(ReadStudyJson(good, "shard2.json").File);
    const int64_t coups = good["sums"]["coups"].get<int64_t>();
    const int64_t positive = good["sums"]["bets"]["banker"]["positive"].get<int64_t>();
    // Without this the search for betRow below would find no row to stop at and run past the end
    // of the list.
    ASSERT_GT(positive, 0);
    // The first row with coups in it, and the first with coups bet on.
    size_t row = 0, betRow = 0;
    while (good["sums"]["depth"]["coups"][row] == 0)
        ++row;
    while (good["sums"]["depth"]["positive"]["banker"][betRow] == 0)
        ++betRow;
    const std::string most = " to " + std::to_string(coups) + " (the coups)";

    struct Case
    {
        const char* name;
        std::function<void(TJson&)> spoil;
        std::string says; // after "shard2.json: "
    };
    // Where an entry has says, it gives the member expected in the refusal. Some numbers:
    // 18446744073709551621 is 2^64 + 5; three shoes of at most 13 coups allow 39, so 40 is
    // refused; with 24 coups in 3 shoes the squares sum to at least 24 * 24 / 3 = 192, so 191 is
    // refused; and 0.1 has no finite binary form, so it is no multiple of 2^-64.
    const std::vector<Case> cases = {
        {"coups past 2^64", [](TJson& j) { j["sums"]["coups"] = 18446744073709551621.0; },
         "sums.coups: must be a whole number from 0 to "},
        {"negative coups", [](TJson& j) { j["sums"]["coups"] = -3; },
         "sums.coups: must be a whole"},
        {"a positive count of 1e300",
         [](TJson& j) { j["sums"]["bets"]["banker"]["positive"] = 1e300; },
         "sums.bets.banker.positive: must be a whole number from 0" + most},
        {"a negative positive count",
         [](TJson& j) { j["sums"]["bets"]["banker"]["positive"] = -1; },
         "sums.bets.banker.positive: must be a whole number from 0" + most},
        {"a fractional count", [](TJson& j) { j["sums"]["bets"]["banker"]["positive"] = 2.5; },
         "sums.bets.banker.positive: must be a whole number"},
        {"a whole count written with a point",
         [=](TJson& j) { j["sums"]["bets"]["banker"]["positive"] = static_cast<double>(positive); },
         "sums.bets.banker.positive: must be a whole number"},
        {"more coups bet on than coups",
         [=](TJson& j) { j["sums"]["bets"]["banker"]["positive"] = coups + 1; },
         "sums.bets.banker.positive: must be a whole number from 0" + most},
        {"more shoes than the shard's share", [](TJson& j) { j["sums"]["shoes"] = 4; },
         "sums.shoes: holds 4 shoes, shard 2/3 of 9 has 3"},
        {"more coups than the shoes can deal", [](TJson& j) { j["sums"]["coups"] = 3 * 13 + 1; },
         "sums.coups: must be a whole number from 0 to 39"},
        {"squares of coups below the square of their mean",
         [=](TJson& j) { j["sums"]["coups_squared"] = coups * coups / 3 - 1; },
         "sums.coups_squared: must be at least the coups squared over the shoes"},
        {"rows by cards left that do not add up to the coups",
         [=](TJson& j) {
             // The row found above holds at least one coup, so taking one away leaves a whole
             // count from 0 up, and it is the total that is off by one.
             j["sums"]["depth"]["coups"][row] = j["sums"]["depth"]["coups"][row].get<int64_t>() - 1;
         },
         "sums.depth.coups: must add up to the coups, " + std::to_string(coups)},
        {"a row too few", [](TJson& j) { j["sums"]["depth"]["coups"].erase(0); },
         "sums.depth.coups: must be a list of 3 rows"},
        {"a row bet on more often than it was dealt",
         [=](TJson& j) {
             // This breaks the total as well as the row: a row of 7 coups would claim 8 bets. The
             // expected message names the row, so the row's own limit has to be checked before the
             // total.
             auto& rows = j["sums"]["depth"]["positive"]["banker"];
             rows[betRow] = j["sums"]["depth"]["coups"][betRow].get<int64_t>() + 1;
         },
         "sums.depth.positive.banker[" + std::to_string(betRow) + "]: must be a whole number"},
        {"rows bet on that do not add up to the coups bet on",
         [=](TJson& j) {
             // One bet fewer in a row that has some stays within that row's limit, so the refusal
             // has to come from comparing the total with the banker's positive count.
             auto& rows = j["sums"]["depth"]["positive"]["banker"];
             rows[betRow] = rows[betRow].get<int64_t>() - 1;
         },
         "sums.depth.positive.banker: must add up to the coups bet on, " +
             std::to_string(positive)},
        {"a negative sum of squares",
         [](TJson& j) { j["sums"]["bets"]["banker"]["expected2"] = "-1"; },
         "sums.bets.banker.expected2: must lie from 0 to "},
        {"expected units no such coups can sum to",
         [](TJson& j) { j["sums"]["bets"]["banker"]["expected"] = "1000000000000"; },
         "sums.bets.banker.expected: must lie from "},
        {"flat EVs times coups beyond the squares of the coups",
         [](TJson& j) { j["sums"]["bets"]["tie"]["flat_coups"] = "-100000"; },
         "sums.bets.tie.flat_coups: must lie from "},
        {"a depth sum in a row no coup was bet on",
         [](TJson& j) {
             // Which rows went without a bet depends on the run, so the first such row is looked
             // up and the expected message stops before the index. Were there none, the file would
             // stay good and the case would fail.
             auto& positive = j["sums"]["depth"]["positive"]["banker"];
             for (size_t d = 0; d < positive.size(); ++d)
                 if (positive[d] == 0) {
                     // One half is itself a multiple of 2^-64, so the refusal can rest only on the
                     // row having no bets.
                     j["sums"]["depth"]["expected"]["banker"][d] = "0.5";
                     return;
                 }
         },
         "sums.depth.expected.banker["},
        {"a sum that is no multiple of 2^-64",
         [](TJson& j) { j["sums"]["bets"]["banker"]["realised"] = "0.1"; },
         "sums.bets.banker.realised: must be a decimal"},
        {"a number among exact sums", [](TJson& j) { j["sums"]["bets"]["player"]["flat"] = -0.5; },
         "sums.bets.player.flat: must be an exact decimal in a string"},
        {"a bet's sums missing", [](TJson& j) { j["sums"]["bets"].erase("tie"); },
         "sums.bets.tie: is missing"},
        {"a pay above the most a line may pay",
         [](TJson& j) { j["rule_set"]["bets"][0]["pays"]["win"] = 2e6; },
         "rule_set.bets[0].pays.win: is above the most a line may pay"},
        {"a negative pay", [](TJson& j) { j["rule_set"]["bets"][2]["pays"]["win"] = -8; },
         "rule_set.bets[2].pays.win: is negative"},
        {"a fixed line changed", [](TJson& j) { j["rule_set"]["bets"][1]["pays"]["lose"] = -2; },
         "rule_set.bets[1].pays.lose: always pays -1"},
        {"a line missing", [](TJson& j) { j["rule_set"]["bets"][1]["pays"].erase("push"); },
         "rule_set.bets[1].pays: must give the pay of each of the 3 lines of player"},
        {"a bet listed twice", [](TJson& j) { j["rule_set"]["bets"][1]["id"] = "banker"; },
         "rule_set.bets[1].id: the bet banker is listed twice"},
        {"decks with a point", [](TJson& j) { j["decks"] = 1.0; },
         "decks: must be a whole number from 1 to 27"},
        {"too many decks", [](TJson& j) { j["decks"] = 28; }, "decks: must be a whole number"},
        {"a negative seed", [](TJson& j) { j["seed"] = -1; }, "seed: must be a whole number"},
        {"a threshold beyond a whole unit", [](TJson& j) { j["threshold"] = 5; },
         "threshold: must be a number from -1 to 1"},
        {"no shoes in the study", [](TJson& j) { j["study_shoes"] = 0; },
         "study_shoes: must be a whole number from 1"},
        {"a shard with a sign", [](TJson& j) { j["shard"] = "+2/3"; }, "shard: must be K/N"},
        {"a shard with a space", [](TJson& j) { j["shard"] = "2/ 3"; }, "shard: must be K/N"},
        {"a shard past 2^64", [](TJson& j) { j["shard"] = "2/18446744073709551617"; },
         "shard: must be K/N"},
        {"a name that is no string", [](TJson& j) { j["rules"] = 7; }, "rules: must be a string"},
        {"not an object",
         [](TJson& j) {
             j = TJson::array({1, 2});
         },
         "must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJson spoilt = good;
        c.spoil(spoilt);
        const TStudyFileOrError back = ReadStudyJson(spoilt, "shard2.json");
        EXPECT_FALSE(back.File);
        EXPECT_EQ(back.Error.rfind("shard2.json: " + c.says, 0), 0u) << back.Error;
    }
}

// Reads each shard in both forms: the earlier ones are merged and held against an undivided run,
// the exact ones serve for the mixed merge at the end.
TEST(ReadStudyJson, AFileOfTheEarlierFormReadsAndMerges)
{
    const TStudySpec spec = Spec();
    TRunControl control;
    const TStudySums whole = RunStudy(spec, {}, Compiled(), control).Sums;
    std::vector<TStudyFile> earlier, exact;
    for (uint64_t k = 1; k <= 3; ++k) {
        const TJson json = ShardJson(spec, {k, 3});
        const TStudyFileOrError old = ReadStudyJson(AsNumbers(json), "old.json");
        ASSERT_TRUE(old.File) << old.Error;
        EXPECT_FALSE(old.File->ExactSums);
        earlier.push_back(*old.File);
        exact.push_back(*ReadStudyJson(json, "new.json").File);
    }
    const TStudyFileOrError merged = MergeShards(earlier, {});
    ASSERT_TRUE(merged.File) << merged.Error;
    // As before: the same counts, the sums to the doubles' rounding.
    const TStudySums& sums = merged.File->Sums;
    EXPECT_EQ(sums.Coups, whole.Coups);
    EXPECT_EQ(sums.DepthPositive, whole.DepthPositive);
    for (size_t b = 0; b < sums.Bets.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(sums.Bets[b].Positive, whole.Bets[b].Positive);
        // Pointers to members let one body compare five of the bet's sums. The tolerance is
        // relative above 1 and absolute below it: 5e-11 for a sum of 50, 1e-12 for a sum of 0.3.
        for (const auto member : {&TBetSums::Expected, &TBetSums::Realised, &TBetSums::Flat,
                                  &TBetSums::Gap2, &TBetSums::FlatCoups}) {
            const long double x = (sums.Bets[b].*member).Value();
            const long double y = (whole.Bets[b].*member).Value();
            EXPECT_LE(std::fabs(x - y), 1e-12L * std::max(1.0L, std::fabs(y)));
        }
    }

    // The forms do not mix, in a file or in a merge.
    TJson mixed = AsNumbers(ShardJson(spec, {1, 3}));
    // As an exact sum the string 0 would be well formed; here it stands among sums written as
    // numbers, and that alone is refused.
    mixed["sums"]["bets"]["tie"]["gap2"] = "0";
    const TStudyFileOrError inFile = ReadStudyJson(mixed, "old.json");
    EXPECT_FALSE(inFile.File);
    EXPECT_EQ(inFile.Error,
              "old.json: sums.bets.tie.gap2: must be a number, as the file's other sums");
    const std::vector<std::string> names = {"a.json", "b.json", "c.json"};
    const TStudyFileOrError mixedMerge =
        MergeShards(std::vector{exact[0], earlier[1], exact[2]}, names);
    EXPECT_FALSE(mixedMerge.File);
    EXPECT_EQ(mixedMerge.Error.rfind(
                  "b.json: written by an earlier version of korvalo-cli than a.json", 0),
              0u)
        << mixedMerge.Error;
}

TEST(MergeShards, RefusesShardsWhoseCountsWrapTogether)
{
    // Two halves of a study of 2^64 - 1 shoes, each with every count as high
    // as its shoes allow and no more than int64 holds: each reads, together
    // they would pass 2^63.
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    std::vector<TStudyFile> halves;
    // 2^64 - 1 shoes is an odd number, so the halves differ by one: the first has 2^63 shoes, the
    // second 2^63 - 1.
    for (const char* shard : {"1/2", "2/2"}) {
        TJson json = ShardJson(Spec(), {1, 3});
        json["study_shoes"] = std::numeric_limits<uint64_t>::max();
        json["shard"] = shard;
        TJson& sums = json["sums"];
        sums["shoes"] = uint64_t{1} << 63;
        if (shard[0] == '2')
            sums["shoes"] = (uint64_t{1} << 63) - 1;
        // About one coup a shoe, so the squares can equal the coups and still pass: in the second
        // half (2^63 - 1)^2 over 2^63 - 1 shoes gives exactly 2^63 - 1, the least allowed.
        sums["coups"] = kMost;
        sums["coups_squared"] = kMost;
        // The rows have to add up to the coups, so they are cleared first and one row then takes
        // the whole number.
        for (TJson& row : sums["depth"]["coups"])
            row = 0;
        sums["depth"]["coups"][0] = kMost;
        // No coup is bet on, so zero satisfies the limits on a bet's sums. The count stays a
        // number and the sums stay strings, as the exact form requires.
        for (auto& [id, bet] : sums["bets"].items()) {
            for (auto& [name, value] : bet.items())
                value = name == "positive" ? TJson(0) : TJson("0");
            for (TJson& row : sums["depth"]["positive"][id])
                row = 0;
            for (TJson& row : sums["depth"]["expected"][id])
                row = "0";
        }
        const TStudyFileOrError half = ReadStudyJson(json, shard);
        ASSERT_TRUE(half.File) << half.Error;
        halves.push_back(*half.File);
    }
    // Together the coups come to 2^64 - 2, past the 2^63 - 1 an int64 holds, so the merge has to
    // refuse instead of returning a wrapped sum.
    const TStudyFileOrError merged = MergeShards(halves, {});
    EXPECT_FALSE(merged.File);
    EXPECT_EQ(merged.Error.rfind("the shards do not add up: ", 0), 0u) << merged.Error;
}

} // namespace
