// korvalo-cli --count run as the built program: the JSON members and their
// units, the table, count files and presets in the order given, the same
// bytes for any --jobs and for the merge of its shards, and refusals.
#include "ProgramRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// The prefix differs from that of the derive tests, so the two sets of files stay apart in the
// same directory.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "/korvalo-count-" + std::to_string(getpid()) + "-" + name;
}

// Order matters here: each --tags opens a count, and the --trigger, --running, --start and --name
// after it belong to that count. The result is four counts: a preset, tags for panda8, a running
// preset, and tags for dragon7. The second has no --name, yet the tests expect it under the name
// of a published count.
const std::vector<std::string> kCounts = {"--preset",    "dragon7-l2-true",
                                          "--bet",       "panda8",
                                          "--tags",      "1,1,-2,-2,-2,-1,-1,-2,4,1",
                                          "--trigger",   "11",
                                          "--preset",    "dragon7-l2-running",
                                          "--bet",       "dragon7",
                                          "--tags",      "1,0,0,-1,-1,-1,-1,2,2,0",
                                          "--trigger",   "0",
                                          "--running",   "--start",
                                          "-24",         "--name",
                                          "d7-six-decks"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CountProgram, JsonHoldsEveryCountInOrder)
{
    // Six decks are needed for the last two counts to agree: the preset starts at -4 a deck, which
    // makes -24, the value that kCounts gives by hand.
    const TProgramRun run = RunProgram(
        With({"--count", "--shoes", "40", "--decks", "6", "--jobs", "2", "--rules", "ez", "--json"},
             kCounts));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["shoes"], 40);
    // More than 60 coups a shoe, so above 2400 in all; the exact number is left open.
    EXPECT_GT(json["coups"].get<int64_t>(), 40 * 60);
    const nlohmann::json& counts = json["counts"];
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0]["name"], "dragon7-l2-true");
    // No name was given for this count, so the program must have found it from the bet, the tags
    // and the trigger.
    EXPECT_EQ(counts[1]["name"], "panda8-l4-true");
    EXPECT_EQ(counts[1]["bet"], "panda8");
    EXPECT_EQ(counts[2]["kind"], "running");
    EXPECT_EQ(counts[2]["start"], -24); // -4 per deck of six
    EXPECT_EQ(counts[3]["name"], "d7-six-decks");
    EXPECT_EQ(counts[3]["start"], -24);
    EXPECT_EQ(counts[3]["bet"], "dragon7"); // the --bet in force, not panda8's
    EXPECT_EQ(counts[3]["tags"], nlohmann::json::parse("[1,0,0,-1,-1,-1,-1,2,2,0]"));
    for (const nlohmann::json& c : counts) {
        for (const char* member :
             {"bets_per_shoe", "frequency", "mean_edge", "expected_units_per_shoe",
              "expected_units_se", "realised_units_per_shoe", "realised_units_se",
              "perfect_units_per_shoe", "perfect_units_se", "share_of_perfect",
              "betting_correlation", "trigger"})
            EXPECT_TRUE(c[member].is_number()) << member;
        // Fractions, not percent.
        EXPECT_GT(c["frequency"].get<double>(), 0);
        // These bounds would catch a figure written as percent: a frequency of 3 percent has to
        // appear as 0.03, not 3.
        EXPECT_LT(c["frequency"].get<double>(), 0.5);
        EXPECT_LT(c["mean_edge"].get<double>(), 1);
        // On the same shoes a count can't expect more than perfect play does, so its share is at
        // most 1. No lower bound is set.
        EXPECT_LE(c["share_of_perfect"].get<double>(), 1);
        // The scan has 21 triggers with the count's own in the middle, at index 10, and ten on
        // either side. Its figure there must be exactly the one reported for the count.
        EXPECT_EQ(c["scan"].size(), 21u);
        EXPECT_EQ(c["scan"][10]["trigger"], c["trigger"]);
        EXPECT_EQ(c["scan"][10]["expected_units_per_shoe"], c["expected_units_per_shoe"]);
        // Both sides are the total number of bets. With 2 bets a shoe over 40 shoes there are 80,
        // and if 3200 coups were dealt the frequency is 0.025. The tolerance covers rounding in
        // the divisions.
        EXPECT_NEAR(c["bets_per_shoe"].get<double>() * 40,
                    c["frequency"].get<double>() * json["coups"].get<double>(), 1e-6);
    }
    // The same running count given twice, as a preset and by its tags.
    EXPECT_EQ(counts[2]["expected_units_per_shoe"], counts[3]["expected_units_per_shoe"]);
    // Perfect play is the study's, on the same shoes.
    EXPECT_EQ(counts[0]["perfect_units_per_shoe"],
              json["study"]["bets"]["dragon7"]["expected_units_per_shoe"]);
}

// The run with one job is the reference: the run with three jobs and the merge of two shards must
// both give its bytes.
TEST(CountProgram, SameBytesForAnyJobsAndMergedShards)
{
    // Without --decks the shoe has the default eight decks, so the two running counts no longer
    // start alike. That does no harm, as the outputs here are compared with each other and not the
    // counts.
    const std::vector<std::string> base =
        With({"--count", "--shoes", "30", "--seed", "9", "--json"}, kCounts);
    const TProgramRun one = RunProgram(With(base, {"--jobs", "1"}));
    ASSERT_EQ(one.status, 0) << one.err;
    const TProgramRun three = RunProgram(With(base, {"--jobs", "3"}));
    EXPECT_EQ(three.out, one.out);

    // The first element is the option itself and the shard files follow from index 1, which the
    // later uses of merge rely on.
    std::vector<std::string> merge = {"--merge"};
    for (const char* k : {"1", "2"}) {
        // The shards run with different numbers of jobs, so the merge also shows that a shard
        // doesn't depend on them.
        const TProgramRun shard =
            RunProgram(With(base, {"--jobs", k, "--shard", std::string(k) + "/2"}));
        ASSERT_EQ(shard.status, 0) << shard.err;
        const std::string path = TempPath(std::string("shard-") + k + ".json");
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before --merge reads it.
        std::ofstream(path) << shard.out;
        merge.push_back(path);
    }
    const TProgramRun merged = RunProgram(merge);
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, one.out);
    // A merge writes JSON unless --table is given; this checks that the shard files hold enough to
    // print the table as well.
    const TProgramRun table = RunProgram(With(merge, {"--table"}));
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("Counts over 30 shoes"), std::string::npos);

    // With the first shard alone the merge must refuse and name the one it lacks, not give figures
    // for half of the shoes.
    const TProgramRun missing = RunProgram({"--merge", merge[1]});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("shard 2/2 is missing"), std::string::npos) << missing.err;
    // A study's shard and a count study's do not merge.
    const TProgramRun study =
        RunProgram({"--study", "--shoes", "30", "--seed", "9", "--json", "--shard", "2/2"});
    const std::string studyPath = TempPath("study-2.json");
    std::ofstream(studyPath) << study.out;
    // The study's shard is the second of two, with the same shoes and seed, so it would complete
    // the set if the kind of study were ignored. The message must name the file that doesn't fit.
    const TProgramRun mixed = RunProgram({"--merge", merge[1], studyPath});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_NE(mixed.err.find(studyPath), std::string::npos) << mixed.err;
    // Starts at 1 because index 0 holds the option and not a path.
    for (size_t k = 1; k < merge.size(); ++k)
        std::remove(merge[k].c_str());
    std::remove(studyPath.c_str());
}

TEST(CountProgram, TableAndCountFiles)
{
    const std::string path = TempPath("tiger.json");
    std::ofstream(path) << R"({"name": "my tiger", "bet": "tiger", "tags": [0,0,0,0,0,-3,1,1,1,0],
 "kind": "true", "trigger": 7})";
    const TProgramRun run = RunProgram({"--count", "--shoes", "20", "--rules", "tiger",
                                        "--count-file", path, "--preset", "big_tiger-l2-true"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Counts over 20 shoes of 8 decks"), std::string::npos);
    // The newline before the name and the space after it find the row of the table, not the later
    // heading that also contains the name.
    const size_t mine = run.out.find("\nmy tiger ");
    const size_t big = run.out.find("\nbig_tiger-l2-true ");
    ASSERT_NE(mine, std::string::npos) << run.out;
    ASSERT_NE(big, std::string::npos);
    // The file was given before the preset, and the rows must keep that order.
    EXPECT_LT(mine, big);
    EXPECT_NE(run.out.find("Expected units per shoe of my tiger by trigger"), std::string::npos);
    EXPECT_NE(run.out.find("best"), std::string::npos);

    std::ofstream(path) << "{\"name\": \"t\", \"bet\": \"tiger\",\n \"bet\": \"tiger\"}";
    const TProgramRun bad = RunProgram({"--count", "--count-file", path});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find(path + ":2:2: the key 'bet' is given twice"), std::string::npos)
        << bad.err;
    std::remove(path.c_str());
}

// A true count may start away from zero (a derived count of tags that do not
// balance does); the table shows that start, and leaves a start of zero blank.
TEST(CountProgram, TableShowsTheStartOfATrueCountThatHasOne)
{
    const std::string path = TempPath("leaning.json");
    // The tags add up to -6. With four cards of a rank in each deck that makes -24 a deck and -192
    // over eight decks, so a start of 192 brings the count back to 0 at the end of the shoe.
    std::ofstream(path) << R"({"name": "leaning", "bet": "dragon7",
 "tags": [0,-1,-1,-2,-2,-2,-2,2,2,0], "kind": "true", "trigger": 28.75, "start": 192})";
    const TProgramRun run = RunProgram({"--count", "--shoes", "10", "--rules", "ez", "--count-file",
                                        path, "--preset", "dragon7-l2-true"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Returns the words of one table row. Splitting on white space suits names without spaces; one
    // such as "my tiger" would move every later index by one.
    const auto cells = [&](const std::string& name) {
        const size_t at = run.out.find("\n" + name + " ");
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and this lambda
        // has to return the words.
        EXPECT_NE(at, std::string::npos) << run.out;
        // Takes the text between two newlines. If the one before the name is at 100 and the next
        // at 160, this copies 59 characters from 101.
        std::istringstream line(run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1));
        std::vector<std::string> words;
        for (std::string word; line >> word;)
            words.push_back(word);
        return words;
    };
    const std::vector<std::string> leaning = cells("leaning");
    ASSERT_GE(leaning.size(), 5u);
    EXPECT_EQ(leaning[2], "true");
    EXPECT_EQ(leaning[3], "192");
    EXPECT_EQ(leaning[4], "28.75");
    const std::vector<std::string> published = cells("dragon7-l2-true");
    ASSERT_GE(published.size(), 4u);
    EXPECT_EQ(published[2], "true");
    // A blank cell yields no word, so the trigger moves up from index 4, where the other row has
    // it, to index 3.
    EXPECT_EQ(published[3], "4"); // the trigger: no start shown
    std::remove(path.c_str());
}

TEST(CountProgram, Refusals)
{
    struct TCase
    {
        std::vector<std::string> Args;
        std::string Error;
    };
    // Counts are numbered from 1 in the messages. A --start without --running is refused on the
    // command line, although a count file may give a true count a start. Several texts are just
    // the beginning of a message, as the check below looks for a part of it.
    const std::vector<TCase> cases = {
        {{"--count"}, "--count needs a count"},
        {{"--count", "--bet", "dragon7", "--tags", "0,0,0,-1,-1,-1,-1,2,2,0"},
         "count 1: --tags needs a --trigger"},
        {{"--count", "--tags", "0,0,0,-1,-1,-1,-1,2,2,0", "--trigger", "4"},
         "count 1: --tags needs a --bet"},
        {{"--count", "--bet", "dragon7", "--tags", "0,0,1", "--trigger", "4"},
         "--tags must be 10 or 13 whole numbers"},
        {{"--count", "--bet", "dragon7", "--tags", "0,0,0,-1,-1,-1,-1,2,2,0", "--start", "3",
          "--trigger", "4"},
         "--start needs --running"},
        {{"--count", "--trigger", "4"}, "--trigger must follow the --tags"},
        {{"--count", "--preset", "dragon9"}, "--preset must be one of"},
        {{"--count", "--preset", "panda8-l4-true", "--rules", "standard"},
         "the count panda8-l4-true bets panda8, which the rules standard do not offer"},
        {{"--count", "--preset", "panda8-l4-true", "--threshold", "1"},
         "--threshold is a --study option"},
        {{"--count", "--preset", "panda8-l4-true", "--shoes", "0"}, "--shoes must be"},
        {{"--count", "--preset", "panda8-l4-true", "--colour", "red"},
         "unknown option for --count"},
        {{"--count", "--count-file", "/"}, "/: a directory, not a regular file"},
    };
    // A refusal has to show in three ways: the exit status 2, the reason on standard error, and
    // nothing at all on standard output.
    for (const TCase& c : cases) {
        const TProgramRun run = RunProgram(c.Args);
        EXPECT_EQ(run.status, 2) << c.Error;
        EXPECT_NE(run.err.find(c.Error), std::string::npos) << run.err << " want " << c.Error;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
