// korvalo-cli --study and --merge driven through their mode functions: the
// options, the JSON members and their units, the table's columns, the depth
// CSV adding up to the coups, write failures, and a merge of shards equal to
// the unsharded run.
#include "Study.h"
#include "Merge.h"

#include "ExitStatus.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A status of -1 marks options that were refused before the mode function ran; the parser's error
// then stands in err.
struct TModeRun
{
    int status;
    std::string out;
    std::string err;
};

// Goes through the real option parser, then runs with the progress display off, so err holds
// messages alone. The arguments are views: the strings behind them must live until the call
// returns.
TModeRun Study(std::vector<std::string_view> args)
{
    const TStudyOptionsOrError options = ParseStudyOptions(args);
    EXPECT_TRUE(options.Options) << options.Error;
    // EXPECT lets the test go on, so this return is needed to keep the empty optional from being
    // dereferenced below.
    if (!options.Options)
        return {-1, "", options.Error};
    std::ostringstream out, err;
    const int status = RunStudyMode(*options.Options, out, err, false);
    return {status, out.str(), err.str()};
}

// The counterpart of Study for merging; file names are passed as plain arguments among the
// options.
TModeRun Merge(std::vector<std::string_view> args)
{
    const TMergeOptionsOrError options = ParseMergeOptions(args);
    EXPECT_TRUE(options.Options) << options.Error;
    if (!options.Options)
        return {-1, "", options.Error};
    std::ostringstream out, err;
    const int status = RunMergeMode(*options.Options, out, err);
    return {status, out.str(), err.str()};
}

std::string TempPath(const std::string& name)
{
    // The process id keeps test processes running at the same time from overwriting each other's
    // files; within one process the name must differ.
    return ::testing::TempDir() + "/korvalo-study-" + std::to_string(getpid()) + "-" + name;
}

TEST(StudyOptions, ReadAsGiven)
{
    // The seed is 2^64 - 1, the largest that 64 unsigned bits hold, so a route through a signed or
    // floating type would change it.
    const std::vector<std::string_view> args = {
        "--shoes", "123", "--decks",     "6",    "--cut",  "16",
        "--rules", "ez",  "--threshold", "0.25", "--seed", "18446744073709551615",
        "--jobs",  "3",   "--shard",     "2/5",  "--json", "--depth-csv",
        "d.csv"};
    const TStudyOptionsOrError parsed = ParseStudyOptions(args);
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    const TStudyOptions& o = *parsed.Options;
    EXPECT_EQ(o.Shoes, 123u);
    EXPECT_EQ(o.Decks, 6);
    EXPECT_EQ(o.Cut, 16);
    EXPECT_EQ(o.Rules, "ez");
    EXPECT_DOUBLE_EQ(o.ThresholdPercent, 0.25);
    EXPECT_EQ(o.Seed, 18446744073709551615ULL);
    EXPECT_EQ(o.Jobs, 3);
    EXPECT_EQ(o.Shard.Index, 2u);
    EXPECT_EQ(o.Shard.Count, 5u);
    EXPECT_TRUE(o.Json);
    EXPECT_EQ(o.DepthCsv, "d.csv");

    const TStudyOptionsOrError defaults = ParseStudyOptions({});
    ASSERT_TRUE(defaults.Options);
    EXPECT_EQ(defaults.Options->Shoes, 10000u);
    EXPECT_EQ(defaults.Options->Decks, 8);
    EXPECT_EQ(defaults.Options->Cut, 14);
    EXPECT_EQ(defaults.Options->Rules, "all");
    // The value 0 can only mean that no job count was given, since an explicit "--jobs 0" is
    // refused.
    EXPECT_EQ(defaults.Options->Jobs, 0);
    // A study without --shard is the single shard of one, which is why the merge can treat a whole
    // study like any shard.
    EXPECT_EQ(defaults.Options->Shard.Count, 1u);
    EXPECT_FALSE(defaults.Options->Json);
}

TEST(StudyOptions, RefusedWithTheOptionNamed)
{
    struct Case
    {
        std::vector<std::string_view> args;
        const char* names;
    };
    // The limits are tried just outside: seed 2^64 is one too many, and shards count from 1 up to
    // their total, so 0/4 and 5/4 both fail. "nan" needs its own care because it compares false
    // with both ends of a range. "1e6" shows that a count must be written in digits.
    const Case cases[] = {
        {{"--shoes", "0"}, "--shoes"},
        {{"--shoes", "-5"}, "--shoes"},
        {{"--shoes", "1e6"}, "--shoes"},
        {{"--shoes"}, "--shoes needs a value"},
        {{"--decks", "28"}, "--decks"},
        {{"--cut", "11"}, "--cut"},
        {{"--threshold", "nan"}, "--threshold"},
        {{"--threshold", "150"}, "--threshold"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--shard", "0/4"}, "--shard"},
        {{"--shard", "5/4"}, "--shard"},
        {{"--shard", "2"}, "--shard"},
        {{"--shard", "1/0"}, "--shard"},
        {{"--rules", ""}, "--rules"},
        {{"--depth-csv", ""}, "--depth-csv"},
        {{"--frobnicate"}, "--frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        const TStudyOptionsOrError parsed = ParseStudyOptions(c.args);
        EXPECT_FALSE(parsed.Options);
        // The message must contain the option's name, so the user can tell which of several
        // arguments was refused.
        EXPECT_NE(parsed.Error.find(c.names), std::string::npos) << parsed.Error;
    }
    // A merge needs at least one file, so an empty argument list is an error here, while for a
    // study it means the defaults.
    EXPECT_FALSE(ParseMergeOptions({}).Options);
    EXPECT_FALSE(ParseMergeOptions({{"a.json", "--frobnicate"}}).Options);
    EXPECT_FALSE(ParseMergeOptions({{"a.json", "--depth-csv"}}).Options);
}

TEST(StudyMode, JsonMembersAsFractions)
{
    const TModeRun run = Study({"--shoes", "30", "--decks", "8", "--jobs", "4", "--json"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["shoes"], 30);
    EXPECT_EQ(json["decks"], 8);
    EXPECT_EQ(json["cut"], 14);
    EXPECT_EQ(json["rules"], "all");
    EXPECT_EQ(json["seed"], 0);
    EXPECT_EQ(json["threshold"], 0.0);
    const auto coups = json["coups"].get<int64_t>();
    // Eight decks less the burn and the cut card's last cards, about five cards a coup.
    EXPECT_GT(coups, 30 * 70);
    // 416 cards less 14 behind the cut card leave 402, about 80 coups of five cards; the burn
    // takes a few more. The bounds of 70 and 90 a shoe leave room for chance.
    EXPECT_LT(coups, 30 * 90);
    ASSERT_EQ(json["bets"].size(), PresetRuleSet("all")->Bets.size());
    for (const auto& [id, bet] : json["bets"].items()) {
        SCOPED_TRACE(id);
        for (const char* member :
             {"coups", "positive", "frequency", "mean_edge", "expected_units_per_shoe",
              "expected_units_se", "realised_units_per_shoe", "realised_units_se", "flat_ev",
              "flat_ev_se"})
            EXPECT_TRUE(bet.contains(member)) << member;
        // A bet's coups are all coups of the study, not those on which it had a positive edge;
        // those are counted in positive.
        EXPECT_EQ(bet["coups"], coups);
        EXPECT_DOUBLE_EQ(bet["frequency"].get<double>(),
                         bet["positive"].get<double>() / static_cast<double>(coups));
        // Fractions per unit staked: no layout bet loses a whole unit on average.
        EXPECT_GT(bet["flat_ev"].get<double>(), -1);
        EXPECT_LT(bet["flat_ev"].get<double>(), 0);
    }
    // The published eight-deck house edges: 1.0579% Banker, 1.2351% Player, 14.3596% Tie.
    EXPECT_NEAR(json["bets"]["banker"]["full_shoe_edge"].get<double>(), -0.010579, 5e-7);
    // The published percentages have four decimals, six as fractions, so an exact edge lies within
    // half a unit of the last one, 5e-7. Thirty shoes of play would scatter far more widely, so
    // this member cannot be a sampled average.
    EXPECT_NEAR(json["bets"]["player"]["full_shoe_edge"].get<double>(), -0.012351, 5e-7);
    EXPECT_NEAR(json["bets"]["tie"]["full_shoe_edge"].get<double>(), -0.143596, 5e-7);
}

TEST(StudyMode, TableAndDepthCsv)
{
    const std::string csvPath = TempPath("depth.csv");
    const TModeRun run =
        Study({"--shoes", "12", "--decks", "2", "--rules", "standard", "--depth-csv", csvPath});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> table;
    // Blank lines are dropped, so the indexes below count printed lines whatever the spacing
    // between the parts.
    while (std::getline(lines, line))
        if (!line.empty())
            table.push_back(line);
    // Two lines about the study, the header, a row per bet of the rule set.
    const size_t bets = PresetRuleSet("standard")->Bets.size();
    // Must stop on a wrong count, since rows 0, 2 and 3 are read by index.
    ASSERT_EQ(table.size(), 3 + bets) << run.out;
    EXPECT_NE(table[0].find("12 shoes of 2 decks"), std::string::npos);
    // Counts UTF-8 characters, not bytes, by skipping continuation bytes, which have the form
    // 10xxxxxx. For the bytes C3 A9, C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, giving
    // one column. Comparing size() would misjudge rows that hold such characters.
    auto columns = [](const std::string& s) {
        size_t w = 0;
        for (const char c : s)
            w += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        return w;
    };
    // Row 2 is the header; the rows under it must be exactly as wide.
    for (size_t k = 2; k < table.size(); ++k)
        EXPECT_EQ(columns(table[k]), columns(table[2])) << table[k];
    EXPECT_EQ(table[3].rfind("banker ", 0), 0u);

    std::ifstream csv(csvPath);
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, "cards_left_from,cards_left_to,bet,coups,frequency,mean_edge");
    std::map<std::string, int64_t> coupsByBet;
    while (std::getline(csv, line)) {
        // The fields are split at plain commas, and mean_edge, the last, is left unread.
        std::istringstream fields(line);
        std::string from, to, bet, coups, frequency;
        std::getline(fields, from, ',');
        std::getline(fields, to, ',');
        std::getline(fields, bet, ',');
        std::getline(fields, coups, ',');
        std::getline(fields, frequency, ',');
        // Both ends belong to the band, so a difference of 25 means 26 cards. Together with the
        // next check the bands are 0 to 25, 26 to 51 and so on, without overlap.
        EXPECT_EQ(std::stoi(to) - std::stoi(from), 25);
        EXPECT_EQ(std::stoi(from) % 26, 0);
        // A bet's first row finds no entry, and operator[] creates one with 0.
        coupsByBet[bet] += std::stoll(coups);
        EXPECT_GE(std::stod(frequency), 0);
        EXPECT_LE(std::stod(frequency), 1);
    }
    // Removed ahead of the next ASSERT, which would leave the test and the file behind.
    std::remove(csvPath.c_str());
    ASSERT_EQ(coupsByBet.size(), bets);
    // Every coup falls in one row: each bet's rows add up to the study's coups.
    const TModeRun json = Study({"--shoes", "12", "--decks", "2", "--rules", "standard", "--json"});
    // Neither run names a seed, so both use the same default and play the same shoes; otherwise
    // the totals could not be compared.
    const auto coups = nlohmann::json::parse(json.out)["coups"].get<int64_t>();
    for (const auto& [bet, total] : coupsByBet)
        EXPECT_EQ(total, coups) << bet;
}

TEST(StudyMode, FailuresExitTwo)
{
    struct Case
    {
        const char* name;
        std::vector<std::string_view> args;
        const char* says;
    };
    // Declared before the cases, because their arguments hold a view of this string.
    const std::string csv = "/nonexistent-folder/depth.csv";
    // All three pass the option parser, and the refusal comes from RunStudyMode. A cut of 45 is a
    // legal number in itself, but with one deck it leaves 52 - 45 = 7 cards in front of the cut
    // card.
    const Case cases[] = {
        {"unknown rules", {"--shoes", "2", "--rules", "no-such-preset-or-file"}, "korvalo-cli: "},
        {"a cut card in front of the burn",
         {"--shoes", "2", "--decks", "1", "--cut", "45"},
         "cut card"},
        {"a depth CSV that cannot be written",
         {"--shoes", "2", "--decks", "1", "--depth-csv", csv},
         "korvalo-cli: cannot write /nonexistent-folder/depth.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TModeRun run = Study(c.args);
        // A depth CSV that cannot be written counts as a bad argument, unlike standard output
        // below, which gives kExitIoFailed.
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // Standard output that cannot be written.
    const TStudyOptionsOrError options = ParseStudyOptions({{"--shoes", "2", "--decks", "1"}});
    std::ostringstream out, err;
    // With badbit set, writes to the stream fail without throwing, since no exceptions are enabled
    // on it. The err stream is separate and still takes the message.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(RunStudyMode(*options.Options, out, err, false), kExitIoFailed);
    EXPECT_EQ(err.str(), "korvalo-cli: cannot write standard output\n");
}

TEST(MergeMode, ShardsMergeIntoTheUnshardedRun)
{
    // 17 shoes do not divide evenly by three, so the shards cannot all be the same size.
    const std::vector<std::string_view> study = {"--shoes", "17", "--decks",     "2",
                                                 "--seed",  "4",  "--threshold", "-1"};
    // Copies the common arguments for each call, so options added for one run do not leak into the
    // next.
    auto with = [&](std::vector<std::string_view> more) {
        std::vector<std::string_view> args = study;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const TModeRun whole = Study(with({"--json", "--jobs", "2"}));
    ASSERT_EQ(whole.status, kExitOk);
    std::vector<std::string> files;
    // Out of order on purpose: files[0] is shard 3, files[1] shard 1 and files[2] shard 2. The
    // checks below rely on this.
    for (const char* shard : {"3/3", "1/3", "2/3"}) {
        const TModeRun part = Study(with({"--json", "--shard", shard}));
        ASSERT_EQ(part.status, kExitOk) << part.err;
        files.push_back(TempPath(std::string("shard") + shard[0] + ".json"));
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // merge opens the file.
        std::ofstream(files.back()) << part.out;
    }
    const TModeRun merged = Merge({files[0], files[1], files[2]});
    ASSERT_EQ(merged.status, kExitOk) << merged.err;
    const nlohmann::json a = nlohmann::json::parse(whole.out);
    const nlohmann::json b = nlohmann::json::parse(merged.out);
    // The shard member is among them: a complete merge must describe itself as the whole study,
    // not as one of its parts.
    for (const char* member : {"decks", "cut", "rules", "rule_set", "threshold", "seed", "shard",
                               "shoes", "coups", "study_shoes"})
        EXPECT_EQ(a[member], b[member]) << member;
    // Counts and exact sums alike, to the last digit.
    for (const auto& [id, sums] : a["sums"]["bets"].items()) {
        SCOPED_TRACE(id);
        // Compares the stored sums, not figures derived from them, so a small loss of precision
        // cannot hide behind a rounded mean.
        for (const auto& [name, value] : sums.items())
            EXPECT_EQ(value, b["sums"]["bets"][id][name]) << name;
        EXPECT_EQ(a["bets"][id]["positive"], b["bets"][id]["positive"]);
    }
    EXPECT_EQ(a["sums"]["depth"], b["sums"]["depth"]);

    // The merge prints JSON unless --table asks for the readable form. The title must give all 17
    // shoes, not the count of one shard.
    const TModeRun table = Merge({"--table", files[0], files[1], files[2]});
    EXPECT_EQ(table.status, kExitOk);
    EXPECT_NE(table.out.find("Study of 17 shoes of 2 decks"), std::string::npos) << table.out;

    const TModeRun missing = Merge({files[0], files[2]}); // 3/3 and 2/3
    EXPECT_EQ(missing.status, kExitUsage);
    // An incomplete set gives no result at all, since totals over part of the shoes could pass for
    // the full study.
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("shard 1/3 is missing"), std::string::npos) << missing.err;
    // files[1] holds shard 1/3, so its second mention is the duplicate. Counting it twice would
    // weigh its shoes double.
    const TModeRun twice = Merge({files[0], files[1], files[2], files[1]});
    EXPECT_EQ(twice.status, kExitUsage);
    EXPECT_NE(twice.err.find(files[1] + ": shard 1/3 is given twice"), std::string::npos)
        << twice.err;

    const std::string notJson = TempPath("not.json");
    std::ofstream(notJson) << "B P T\n";
    const TModeRun garbage = Merge({notJson});
    EXPECT_EQ(garbage.status, kExitUsage);
    EXPECT_NE(garbage.err.find("not JSON"), std::string::npos);
    // The temporary path lives until the end of this full expression, so the view handed to Merge
    // stays valid during the call.
    const TModeRun absent = Merge({TempPath("absent.json")});
    EXPECT_EQ(absent.status, kExitUsage);
    EXPECT_NE(absent.err.find("cannot read"), std::string::npos);
    for (const std::string& f : files)
        std::remove(f.c_str());
    std::remove(notJson.c_str());
}

// Enough shoes, and bets on most coups, for long double sums added in
// another order to differ in the digits the JSON shows.
const std::vector<std::string_view> kManyShoes = {
    "--shoes", "600", "--decks", "1", "--seed", "9", "--threshold", "-1", "--json"};

// Takes args by value and extends the copy, so the shared kManyShoes stays as it is between tests.
std::vector<std::string_view> With(std::vector<std::string_view> args,
                                   std::vector<std::string_view> more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Threads finish in an order that varies between runs, so equal bytes require sums that do not
// depend on the order of adding. The run on one thread is the reference.
TEST(StudyMode, TheSameBytesForAnyJobCount)
{
    const TModeRun one = Study(With(kManyShoes, {"--jobs", "1"}));
    ASSERT_EQ(one.status, kExitOk) << one.err;
    // 16 does not divide 600, so the threads cannot all have the same share of shoes.
    for (const char* jobs : {"3", "16"}) {
        SCOPED_TRACE(jobs);
        const TModeRun many = Study(With(kManyShoes, {"--jobs", jobs}));
        ASSERT_EQ(many.status, kExitOk) << many.err;
        EXPECT_EQ(many.out, one.out);
    }
}

TEST(MergeMode, TheMergeIsTheUnshardedBytes)
{
    const TModeRun whole = Study(With(kManyShoes, {"--jobs", "4"}));
    ASSERT_EQ(whole.status, kExitOk) << whole.err;
    // Each shard on its own thread count; the files in no particular order.
    std::vector<std::string> files;
    // The first pair spells out its type and the braces after it take theirs from it. The job
    // counts differ so that a trace of them in the output would show up below.
    for (const auto& [shard, jobs] : {std::pair{"2/3", "5"}, {"3/3", "1"}, {"1/3", "2"}}) {
        const TModeRun part = Study(With(kManyShoes, {"--shard", shard, "--jobs", jobs}));
        ASSERT_EQ(part.status, kExitOk) << part.err;
        files.push_back(TempPath(std::string("bytes-shard") + shard[0] + ".json"));
        std::ofstream(files.back()) << part.out;
    }
    const TModeRun merged = Merge({files[0], files[1], files[2]});
    ASSERT_EQ(merged.status, kExitOk) << merged.err;
    // Equal text, not just equal values: member order and number formatting must agree, and
    // nothing may tell how many files or threads were used.
    EXPECT_EQ(merged.out, whole.out);
    // And a merge, a study of one shard, merges into itself.
    const std::string again = TempPath("bytes-merged.json");
    std::ofstream(again) << merged.out;
    const TModeRun remerged = Merge({again});
    // Reading the sums back and writing them again must lose no digit, or repeated merges would
    // drift.
    EXPECT_EQ(remerged.out, whole.out);
    for (const std::string& f : files)
        std::remove(f.c_str());
    std::remove(again.c_str());
}

TEST(MergeMode, RefusesImpossibleShardsNamingTheMember)
{
    const std::vector<std::string_view> study = {"--shoes", "9",           "--decks", "1",
                                                 "--rules", "standard",    "--seed",  "3",
                                                 "--json",  "--threshold", "-2"};
    // Keeps the unedited output in memory, because the second file is overwritten for every case.
    std::vector<std::string> texts;
    for (const char* shard : {"1/2", "2/2"}) {
        const TModeRun part = Study(With(study, {"--shard", shard}));
        ASSERT_EQ(part.status, kExitOk) << part.err;
        texts.push_back(part.out);
    }
    const std::string first = TempPath("impossible-shard1.json");
    const std::string second = TempPath("impossible-shard2.json");
    std::ofstream(first) << texts[0];
    std::ofstream(second) << texts[1];
    // The untouched pair must merge first; otherwise the refusals below might come from something
    // other than the edit.
    ASSERT_EQ(Merge({first, second}).status, kExitOk);

    // Each case edits the second shard's text as a hand would.
    auto replaced = [&](const std::string& member, const std::string& by) {
        // Parsed only to learn the present value; the edit is made in the text. That way a number
        // too big for 64 bits can be put in literally, without passing through a json value first.
        nlohmann::json json = nlohmann::json::parse(texts[1]);
        const std::string old = "\"" + member + "\":" + json["sums"][member].dump();
        std::string text = texts[1];
        // The search starts at "sums" because the report has a coups member at its top level as
        // well, and the one inside the sums is to be changed.
        const size_t at = text.find(old, text.find("\"sums\":"));
        EXPECT_NE(at, std::string::npos) << old;
        return at == std::string::npos ? text
                                       : text.replace(at, old.size(), "\"" + member + "\":" + by);
    };
    // For edits that a json value can hold. The dump comes back with its keys sorted, so these
    // cases also read a shard whose members stand in another order.
    auto edited = [&](auto edit) {
        nlohmann::json json = nlohmann::json::parse(texts[1]);
        edit(json);
        return json.dump();
    };
    struct Case
    {
        const char* name;
        std::string text;
        std::string says;
    };
    // 2^64 + 5 would turn into a plausible 5 if it wrapped, and 1e300 is a whole number yet far
    // beyond any count. The sum of squares is given as text, so its sign has to be checked after
    // conversion. The 100000 brackets would go deep into the stack of a parser that calls itself
    // for each level.
    const std::vector<Case> cases = {
        {"coups of 2^64 + 5", replaced("coups", "18446744073709551621"),
         "sums.coups: must be a whole number from 0 to "},
        {"negative coups", replaced("coups", "-40"), "sums.coups: must be a whole number"},
        {"fractional coups", replaced("coups", "20.5"), "sums.coups: must be a whole number"},
        {"a positive count of 1e300",
         edited([](nlohmann::json& j) { j["sums"]["bets"]["tie"]["positive"] = 1e300; }),
         "sums.bets.tie.positive: must be a whole number from 0 to "},
        {"a pay beyond the most a line may pay",
         edited([](nlohmann::json& j) { j["rule_set"]["bets"][2]["pays"]["win"] = 1e300; }),
         "rule_set.bets[2].pays.win: is above the most a line may pay"},
        {"a negative sum of squares",
         edited([](nlohmann::json& j) { j["sums"]["bets"]["player"]["realised2"] = "-0.5"; }),
         "sums.bets.player.realised2: must lie from 0 to "},
        {"nested without end", std::string(100000, '['), "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the file truncates it, so nothing of the previous case remains. The first shard
        // stays good throughout.
        std::ofstream(second) << c.text;
        const TModeRun run = Merge({first, second});
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.out, "");
        // The match at position 0 fixes the order of the message: program, the file at fault, then
        // the path of the member. Naming the first file would fail.
        EXPECT_EQ(run.err.rfind("korvalo-cli: " + second + ": " + c.says, 0), 0u) << run.err;
    }

    // What is no regular file, or far too large to be a shard, is not read.
    const std::string folder = TempPath("impossible-folder");
    std::filesystem::create_directory(folder);
    const TModeRun directory = Merge({first, folder});
    EXPECT_EQ(directory.status, kExitUsage);
    // The directory exists and has a name like any other, so the refusal must come from its kind,
    // not from a failed lookup.
    EXPECT_EQ(directory.err, "korvalo-cli: " + folder + ": not a regular file\n");
    // 64 << 20 is 67108864 bytes, so this is the smallest size over the limit, and the message
    // below shows it as 67108865.
    std::filesystem::resize_file(second, (64u << 20) + 1); // sparse: nothing is written
    const TModeRun large = Merge({first, second});
    EXPECT_EQ(large.status, kExitUsage);
    EXPECT_EQ(large.err.rfind(
                  "korvalo-cli: " + second + ": 67108865 bytes, more than a shard's 64 MiB", 0),
              0u)
        << large.err;
    // std::filesystem::remove deletes a directory only if it is empty, which holds because nothing
    // was put into it.
    std::filesystem::remove(folder);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(StudyMode, ProgressLineClearedAtTheEnd)
{
    // The line shows from half a second on; a run that long must show it, and
    // whatever was drawn is cleared before the results, which go to out alone.
    const TStudyOptionsOrError options =
        ParseStudyOptions({{"--shoes", "120", "--decks", "8", "--jobs", "1", "--json"}});
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    // The last argument turns the progress display on; the other runs in these tests pass false.
    ASSERT_EQ(RunStudyMode(*options.Options, out, err, true), kExitOk);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string text = err.str();
    // The wait of 1.5 seconds leaves a full second after the line is due, so a busy machine does
    // not fail the test. A quicker run skips these three checks.
    if (seconds > 1.5) {
        EXPECT_NE(text.find(" of 120 shoes, "), std::string::npos) << text;
        EXPECT_NE(text.find(" shoes/s, "), std::string::npos) << text;
        EXPECT_NE(text.find(" left"), std::string::npos) << text;
    }
    // A run that ends before the first drawing may leave err empty, and then there is nothing to
    // clear.
    if (!text.empty()) {
        EXPECT_EQ(text.front(), '\r');
        // The carriage return goes to the start of the line and ESC [ K erases to its end, so the
        // results start on an empty line.
        EXPECT_TRUE(text.ends_with("\r\x1b[K")) << text;
        // A newline would leave old progress lines standing, where no carriage return can reach
        // them.
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }
    // accept reports whether the text is valid JSON without throwing, so progress text mixed into
    // out would show here.
    EXPECT_TRUE(nlohmann::json::accept(out.str()));
}

// A study on more threads than the system will start ends with the reason
// and a failure status, not with the program torn down mid-run.
TEST(StudyProgram, ThreadsThatCannotStartAreAFailure)
{
#ifdef KORVALO_SANITIZED
    GTEST_SKIP() << "a sanitizer needs more address space than the limit leaves";
#else
    using namespace std::chrono_literals;
    // Address space for a few dozen thread stacks, far from 1024.
    TChild cli({"--study", "--shoes", "2000", "--jobs", "1024", "--rules", "standard"},
               TChildStream::Null, TChildStream::Pipe, TChildStream::Pipe, [] {
                   // RLIMIT_AS caps the address space in bytes, here for both the soft and the
                   // hard limit. With thread stacks of 8 MiB, 600,000,000 bytes hold at most 71 of
                   // them, so starting 1024 must fail partway.
                   const rlimit limit{600'000'000, 600'000'000};
                   setrlimit(RLIMIT_AS, &limit);
               });
    const std::string out = TChild::ReadAll(cli.OutputFd(), 60s);
    const std::string err = TChild::ReadAll(cli.ErrorFd(), 5s);
    // Waits after both pipes are read to their end, since a child blocked on a full pipe could not
    // exit. An exit status, not death by a signal, shows that the threads already started were
    // wound up.
    EXPECT_EQ(cli.Wait(20s), kExitIoFailed);
    EXPECT_EQ(out, "");
    // Compares the start alone, because the system's own reason follows and its wording varies.
    EXPECT_TRUE(err.starts_with("korvalo-cli: cannot start 1024 threads: ")) << err;
#endif
}

} // namespace
