// korvalo-cli --count --derive run as the built program: the effect of
// removal it starts from is --eor's, the scaled tags follow its signs at the
// level asked, the derived count leads the published ones on the test shoes,
// the same bytes come for any --jobs, a saved count read back with
// --count-file values the same on the same shoes, and refusals.
#include "ProgramRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <unistd.h>

namespace {

// The process id keeps two runs of the tests at the same time from writing each other's files, and
// the name separates files within one run. This only builds the path: the caller creates the file
// and removes it.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "/korvalo-derive-" + std::to_string(getpid()) + "-" + name;
}

// The first list is taken by value, so a shared constant such as kDerive stays as it was and can
// be extended differently by each test. The additions go after the base options.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The options without a bet or a level, which each test adds through With. No --train-seed is
// given on purpose: the tests expect the training seed to follow from --seed 4 as 5.
const std::vector<std::string> kDerive = {"--count",       "--derive", "--rules", "ez",
                                          "--shoes",       "30",       "--seed",  "4",
                                          "--train-shoes", "120",      "--json"};

// The change column of one bet of --eor --csv, in percent, by card.
std::vector<double> EorColumn(const std::string& csv, const std::string& bet)
{
    // Splits on bare commas, with no handling of quoted cells, so it suits a CSV whose names and
    // figures hold no comma.
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    // The stream has its own copy of the header line, which is why line can be reused here to
    // receive each cell.
    for (std::istringstream cells(line); std::getline(cells, line, ',');)
        header.push_back(line);
    // A bet missing from the header gives an index one past its last cell. The at() below then
    // throws for a row as long as the header, so the test fails instead of reading another bet's
    // column.
    const size_t column =
        static_cast<size_t>(std::find(header.begin(), header.end(), bet) - header.begin());
    std::vector<double> changes;
    std::getline(in, line); // the shoe's own EVs
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        changes.push_back(std::stod(cells.at(column)));
    }
    return changes;
}

// One run of --eor serves as the reference for all cases. Each case then checks one --derive run
// in order: the effects, the scaled tags made from them, the derived count, and the list of counts
// valued on the test shoes.
TEST(CountDeriveProgram, FromTheEffectOfRemovalToTheTestShoes)
{
    struct TCase
    {
        std::string Bet;
        std::string Level;
        bool Running;
        std::vector<std::string> Published;
    };
    // The published counts expected depend on the bet, not on the level or kind asked: dragon7 at
    // level 5 still meets its two level 2 counts, and a running panda8 count at level 3 meets a
    // true one of level 4.
    const std::vector<TCase> cases = {
        {"dragon7", "2", false, {"dragon7-l2-true", "dragon7-l2-running"}},
        {"panda8", "3", true, {"panda8-l4-true"}},
        {"dragon7", "5", false, {"dragon7-l2-true", "dragon7-l2-running"}},
    };
    const TProgramRun eor = RunProgram({"--eor", "--rules", "ez", "--csv"});
    ASSERT_EQ(eor.status, 0) << eor.err;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bet + " level " + c.Level);
        std::vector<std::string> args = With(kDerive, {"--bet", c.Bet, "--level", c.Level});
        if (c.Running)
            args.push_back("--running");
        const TProgramRun run = RunProgram(With(args, {"--jobs", "3"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json json = nlohmann::json::parse(run.out);
        const nlohmann::json& derivation = json["derivation"];
        EXPECT_EQ(derivation["bet"], c.Bet);
        EXPECT_EQ(derivation["level"], std::stoi(c.Level));
        EXPECT_EQ(derivation["kind"], c.Running ? "running" : "true");
        EXPECT_EQ(derivation["training"]["shoes"], 120);
        EXPECT_EQ(derivation["training"]["seed"], 5); // the test seed + 1
        // A lower bound of 7200 coups, more than 60 a shoe, shows that whole shoes were played
        // without fixing the exact number.
        EXPECT_GT(derivation["training"]["coups"].get<int64_t>(), 120 * 60);

        // --eor's figures, to its five decimals of percent.
        const std::vector<double> changes = EorColumn(eor.out, c.Bet);
        const nlohmann::json& effects = derivation["effect_of_removal"];
        // These two stop the test on a wrong size, because the loops below index both lists from 0
        // to 9.
        ASSERT_EQ(effects.size(), 10u);
        ASSERT_EQ(changes.size(), 10u);
        double largest = 0;
        for (size_t k = 0; k < 10; ++k) {
            // The JSON holds fractions and the CSV percent, hence the factor 100. The tolerance is
            // half a unit of the fifth decimal: a printed 0.01234 stands for anything from
            // 0.012335 to 0.012345.
            EXPECT_NEAR(100 * effects[k].get<double>(), changes[k], 5e-6) << k;
            // The largest size over all ten cards is the divisor of every scaled tag, so this loop
            // must finish before the tags can be checked.
            largest = std::max(largest, std::fabs(effects[k].get<double>()));
        }
        // Scaled to the level, in the effects' signs.
        const std::vector<int32_t> scaled = derivation["scaled"]["tags"];
        int32_t level = 0;
        for (size_t k = 0; k < 10; ++k) {
            const double effect = effects[k].get<double>();
            // The card with the largest effect gets the full level and the others their share,
            // rounded with halves away from zero. At level 2, an effect of -0.6 of the largest
            // gives -1.2 and so the tag -1, while 0.2 of it gives 0.4 and so 0.
            EXPECT_EQ(scaled[k],
                      static_cast<int32_t>(std::round(std::stoi(c.Level) * effect / largest)))
                << k;
            // The product is zero when a small effect was rounded to a zero tag, so this refuses
            // opposite signs but allows zeros.
            EXPECT_GE(scaled[k] * effect, 0) << k;
            level = std::max(level, std::abs(scaled[k]));
        }
        // Equality holds because the largest effect divided by itself is 1 or -1, which scales to
        // exactly the level.
        EXPECT_EQ(level, std::stoi(c.Level));
        // Both figures come from the same training shoes, where the derived count must do at least
        // as well as the scaled tags it began from. No such order is asked on the test shoes,
        // where it could fail by chance.
        EXPECT_GE(derivation["derived"]["training_units_per_shoe"].get<double>(),
                  derivation["scaled"]["training_units_per_shoe"].get<double>());
        // Unlike the scaled tags, the derived ones need not reach the level; they must just stay
        // within it.
        for (const int32_t tag : derivation["derived"]["tags"])
            EXPECT_LE(std::abs(tag), std::stoi(c.Level));

        // On the test shoes: the derived count, where it began, and the published ones.
        EXPECT_EQ(json["shoes"], 30);
        EXPECT_EQ(json["study"]["seed"], 4);
        const nlohmann::json& counts = json["counts"];
        // The derived count comes first, the scaled one second, then the published ones: four
        // entries for dragon7 and three for panda8.
        ASSERT_EQ(counts.size(), 2 + c.Published.size());
        EXPECT_EQ(counts[0]["tags"], derivation["derived"]["tags"]);
        EXPECT_EQ(counts[0]["trigger"], derivation["derived"]["trigger"]);
        EXPECT_EQ(counts[0]["start"], derivation["derived"]["start"]);
        EXPECT_EQ(counts[1]["tags"], derivation["scaled"]["tags"]);
        for (size_t k = 0; k < c.Published.size(); ++k)
            EXPECT_EQ(counts[2 + k]["name"], c.Published[k]);
        // Training figures are not test figures.
        EXPECT_FALSE(counts[0].contains("training_units_per_shoe"));
        EXPECT_TRUE(derivation["best_published"].is_string());
    }
}

TEST(CountDeriveProgram, SameBytesForAnyJobs)
{
    const std::vector<std::string> args = With(kDerive, {"--bet", "panda8", "--level", "2"});
    const TProgramRun one = RunProgram(With(args, {"--jobs", "1"}));
    ASSERT_EQ(one.status, 0) << one.err;
    const TProgramRun four = RunProgram(With(args, {"--jobs", "4"}));
    // Comparing the whole output means that nothing in it may depend on the number of jobs,
    // neither the order of the results nor the last digit of a sum.
    EXPECT_EQ(four.out, one.out);
    // Other training shoes may derive another count, and say they were others.
    const TProgramRun other = RunProgram(With(args, {"--jobs", "4", "--train-seed", "9"}));
    ASSERT_EQ(other.status, 0) << other.err;
    // A seed given outright replaces the default of 5, the test seed plus one.
    EXPECT_EQ(nlohmann::json::parse(other.out)["derivation"]["training"]["seed"], 9);
}

TEST(CountDeriveProgram, ASavedCountValuesTheSameReadBack)
{
    const std::string path = TempPath("saved.json");
    // Both kinds use the same path, so the second pass also shows that --save replaces an earlier
    // file.
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        std::vector<std::string> args =
            With(kDerive, {"--bet", "dragon7", "--level", "2", "--save", path});
        if (running)
            args.push_back("--running");
        const TProgramRun derive = RunProgram(args);
        ASSERT_EQ(derive.status, 0) << derive.err;
        const nlohmann::json derived = nlohmann::json::parse(derive.out)["counts"][0];
        const nlohmann::json saved = nlohmann::json::parse(ReadWholeFile(path));
        EXPECT_EQ(saved["name"], derived["name"]);
        EXPECT_EQ(saved["tags"], derived["tags"]);

        // The rules, the number of shoes and the seed repeat those of the derive run, since equal
        // figures need equal test shoes. No --bet is given: it has to come from the file.
        const TProgramRun again = RunProgram({"--count", "--rules", "ez", "--shoes", "30", "--seed",
                                              "4", "--json", "--count-file", path});
        ASSERT_EQ(again.status, 0) << again.err;
        // Compares the entire member, figures and scan included, so the saved file must keep the
        // trigger and the start exactly.
        EXPECT_EQ(nlohmann::json::parse(again.out)["counts"][0], derived);

        // The table says which figures are the training shoes' and which the test shoes'.
        std::vector<std::string> tableArgs = {
            "--count", "--derive", "--rules", "ez", "--shoes",       "30", "--seed", "4",
            "--bet",   "dragon7",  "--level", "2",  "--train-shoes", "120"};
        if (running)
            tableArgs.push_back("--running");
        const TProgramRun table = RunProgram(tableArgs);
        ASSERT_EQ(table.status, 0) << table.err;
        // Seed 5 is again the default taken from --seed 4, here as the table prints it.
        EXPECT_NE(table.out.find("In sample, on the 120 training shoes of seed 5"),
                  std::string::npos)
            << table.out;
        EXPECT_NE(table.out.find("Out of sample, on the test shoes:\nCounts over 30 shoes"),
                  std::string::npos);
        EXPECT_NE(table.out.find("the best published dragon7 count"), std::string::npos);
    }
    std::remove(path.c_str());
}

TEST(CountDeriveProgram, Refusals)
{
    struct TCase
    {
        std::vector<std::string> Args;
        std::string Error;
    };
    // Complete but for the level, so it serves both as the base of other cases and, by itself, as
    // the case of the missing level.
    const std::vector<std::string> d7 = {"--count", "--derive", "--bet", "dragon7"};
    // The levels 0 and 101 lie just outside the range at either end. The case with --train-seed 0
    // gives no --seed and is still refused as equal, so it relies on a default seed of 0. The case
    // that saves to / is otherwise valid and keeps its shoes to three, as it may be played before
    // the write fails.
    const std::vector<TCase> cases = {
        {With(d7, {"--level", "0"}), "--level must be a whole number from 1 to 100, not \"0\""},
        {With(d7, {"--level", "101"}), "--level must be a whole number from 1 to 100"},
        {With(d7, {"--level", "two"}), "--level must be a whole number"},
        {{"--count", "--derive", "--bet", "dragon9", "--level", "2"},
         "--bet must be a bet id, not \"dragon9\""},
        {{"--count", "--derive", "--level", "2"}, "--derive needs the --bet"},
        {d7, "--derive needs a --level"},
        {With(d7, {"--level", "2", "--seed", "7", "--train-seed", "7"}),
         "--train-seed must differ from --seed"},
        {With(d7, {"--level", "2", "--train-seed", "0"}), "--train-seed must differ from --seed"},
        {{"--count", "--preset", "dragon7-l2-true", "--save", "x.json"}, "--save needs --derive"},
        {{"--count", "--preset", "dragon7-l2-true", "--level", "2"}, "--level needs --derive"},
        {{"--count", "--preset", "dragon7-l2-true", "--train-shoes", "9"},
         "--train-shoes needs --derive"},
        {With(d7, {"--level", "2", "--preset", "dragon7-l2-true"}), "--derive takes no --preset"},
        {With(d7, {"--level", "2", "--shard", "1/2"}), "--derive runs whole"},
        {With(d7, {"--level", "2", "--train-shoes", "0"}), "--train-shoes must be"},
        {With(d7, {"--level", "2", "--train-shoes", "400000"}),
         "--train-shoes must be at most 322638 for 8 decks"},
        {With(d7, {"--level", "2", "--rules", "standard"}),
         "bets dragon7, which the rules standard do not offer"},
        {{"--count", "--derive", "--bet", "player_pair", "--level", "2", "--train-shoes", "5"},
         "the effect of removal of player_pair at the full shoe is zero for every card"},
        {With(d7, {"--level", "2", "--train-shoes", "3", "--shoes", "3", "--save", "/"}),
         "cannot write /"},
    };
    for (const TCase& c : cases) {
        const TProgramRun run = RunProgram(c.Args);
        EXPECT_EQ(run.status, 2) << c.Error;
        EXPECT_NE(run.err.find(c.Error), std::string::npos) << run.err << " want " << c.Error;
        // Standard output must stay empty on a refusal, so that a reader of the JSON or the table
        // doesn't take a partial result for a full one.
        EXPECT_EQ(run.out, "") << c.Error;
    }
}

} // namespace
