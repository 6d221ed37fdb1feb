/*
 * Runs the command line in two ways and checks exit status, standard output and standard error
 * together. Most tests call RunCommandLine in the test process with string streams, which is quick
 * and gives exact texts. Others start the real program as a child, where a closed or full output,
 * a pipe given as a rule file or a memory limit can be tried. Many tests are tables of cases run
 * by one loop, each under a trace that names the case. A usage error is expected to leave standard
 * output empty, so a caller never takes half a result for a whole one.
 */
#include "CommandLine.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

// AddressSanitizer reserves far more address space than any limit a test
// would set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
// Compilers that offer __has_feature answer 1 or 0 here, so a build without the sanitizer still
// gets false from this branch.
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// The two streams are kept apart so that a test can tell a message on standard error from one
// mixed into the report.
struct TRunResult
{
    int status;
    std::string out;
    std::string err;
};

// The arguments are views and own no text, so the strings behind them have to outlive the call.
// Literals do, and so do the named path strings in the rule file tests.
TRunResult RunInProcess(std::vector<std::string_view> args, std::string_view separator = ".")
{
    std::ostringstream out, err;
    const int status = RunCommandLine(args, separator, out, err);
    return {status, out.str(), err.str()};
}

// The three outcomes add up to the first line. The returns of banker and player leave ties out:
// 1.95 * 0.5068248 = 98.8308%. The tie's return is taken over all coups: 9 * 475627426473216 /
// 4998398275503360 = 85.6404%.
const char* const kEightDeckReport = "所有的組合: 4998398275503360\n"
                                     "開莊的組合: 2292252566437888\n"
                                     "開閒的組合: 2230518282592256\n"
                                     "開和的組合: 475627426473216\n"
                                     "莊/(莊+閒): 50.6825%\n"
                                     "閒/(莊+閒): 49.3175%\n"
                                     "莊的回報率: 98.8308%\n"
                                     "閒的回報率: 98.6350%\n"
                                     "和的回報率: 85.6404%\n";

TEST(ParseCount, PlainDecimalsOnly)
{
    struct Case
    {
        std::string_view text;
        std::optional<int32_t> value;
    };
    // One sign, leading zeros and the full 32-bit range are accepted, and the whole text has to be
    // used up, so spaces, points and exponents fail. Negative numbers parse here on purpose of the
    // next step: the shoe check refuses them with a message of its own.
    const Case cases[] = {
        {"0", 0},
        {"32", 32},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"ten", std::nullopt},
        {"3e2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // Optionals are compared, so a refused text and a parsed 0 cannot be confused.
        EXPECT_EQ(ParseCount(c.text), c.value);
    }
}

TEST(FirstCharacter, OneUtf8Sequence)
{
    // Empty text falls back to a point. The Arabic separator and the middle dot take two bytes
    // each in UTF-8, so cutting after one byte would leave a broken character.
    EXPECT_EQ(FirstCharacter(""), ".");
    EXPECT_EQ(FirstCharacter(","), ",");
    EXPECT_EQ(FirstCharacter(".,"), ".");
    EXPECT_EQ(FirstCharacter("\u066b"), "\u066b");
    EXPECT_EQ(FirstCharacter("\u00b7x"), "\u00b7");
}

TEST(CommandLine, ExitStatusAndStreams)
{
    struct Case
    {
        const char* name;
        std::vector<std::string_view> args;
        int status;
        std::string out;
        // A fragment that standard error must contain, while out is compared in full. Left empty,
        // it means that nothing may be written there.
        std::string errHas;
    };
    // Six different cards can be dealt in 6! = 720 orders, split 312, 312 and 96, so the tie
    // returns 9 * 96/720 = 120%. The shoes of 5 and 1451 cards lie just outside the limits of 6
    // and 1450. With six tens every coup ties, and the shares would divide by zero: the four
    // tallies are still printed before the report fails.
    const Case cases[] = {
        {"no counts means eight decks", {}, kExitOk, kEightDeckReport, ""},
        {"one each of 1 to 6",
         {"1", "1", "1", "1", "1", "1", "0", "0", "0", "0"},
         kExitOk,
         "所有的組合: 720\n開莊的組合: 312\n開閒的組合: 312\n開和的組合: 96\n"
         "莊/(莊+閒): 50.0000%\n閒/(莊+閒): 50.0000%\n莊的回報率: 97.5000%\n"
         "閒的回報率: 100.0000%\n和的回報率: 120.0000%\n",
         ""},
        {"negative count",
         {"4", "4", "4", "-1", "4", "4", "4", "4", "4", "16"},
         kExitUsage,
         "",
         "不可以輸入負數"},
        {"too few",
         {"5", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         kExitUsage,
         "",
         "牌的總數不能少於六"},
        {"too many",
         {"1451", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         kExitUsage,
         "",
         "牌的總數不能多於一千四百五十"},
        {"a word",
         {"4", "4", "four", "4", "4", "4", "4", "4", "4", "16"},
         kExitUsage,
         "",
         "'four'"},
        {"out of range",
         {"4", "4", "4", "4", "4", "4", "4", "4", "4", "9999999999"},
         kExitUsage,
         "",
         "'9999999999'"},
        {"a fraction",
         {"4.5", "4", "4", "4", "4", "4", "4", "4", "4", "16"},
         kExitUsage,
         "",
         "'4.5'"},
        {"missing count", {"4", "4", "4", "4", "4", "4", "4", "4", "4"}, kExitUsage, "", "got 9"},
        {"extra count",
         {"4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4"},
         kExitUsage,
         "",
         "got 11"},
        {"every coup a tie",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "6"},
         kExitReportFailed,
         "所有的組合: 720\n開莊的組合: 0\n開閒的組合: 0\n開和的組合: 720\n",
         "Invalid floating point operation.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRunResult run = RunInProcess(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
        // Searching for an empty fragment succeeds in whatever text was written, so silence needs
        // this check of its own.
        if (c.errHas.empty()) {
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST(CommandLine, HelpNamesTheUsage)
{
    const TRunResult run = RunInProcess({"--help"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("Usage: korvalo-cli"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(CommandLine, SeparatorIsThePassedOne)
{
    const TRunResult run = RunInProcess({}, ",");
    // The separator comes in as an argument, and the percentages follow it: 50,6825% in place of
    // 50.6825%.
    EXPECT_NE(run.out.find("莊/(莊+閒): 50,6825%\n"), std::string::npos);
}

TEST(CommandLineProgram, RealProcess)
{
    // The statuses are written as plain numbers in this test, since 0, 1 and 2 are what a calling
    // script sees. Renumbering the constants would pass the in-process tests but fail here.
    const TProgramRun good = RunProgram({});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, kEightDeckReport);
    EXPECT_EQ(good.err, "");

    const TProgramRun ties = RunProgram({"0", "0", "0", "0", "0", "0", "0", "0", "0", "6"});
    EXPECT_EQ(ties.status, 1);
    EXPECT_EQ(ties.out, "所有的組合: 720\n開莊的組合: 0\n開閒的組合: 0\n開和的組合: 720\n");
    EXPECT_EQ(ties.err, "Invalid floating point operation.\n");

    // The counts add up to 5, which is also too few cards, yet the message is about the negative
    // number: that check comes first.
    const TProgramRun rejected = RunProgram({"-1", "0", "0", "0", "0", "0", "0", "0", "0", "6"});
    EXPECT_EQ(rejected.status, 2);
    EXPECT_EQ(rejected.out, "");
    EXPECT_EQ(rejected.err, "不可以輸入負數\n");
}

TEST(CommandLineProgram, OutputThatCannotBeWrittenFailsAlike)
{
    using namespace std::chrono_literals;
    // A report that never reached its reader is no success, in any mode, and
    // every mode says so with the same status and message.
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string firstMessages; // what the mode itself had to say before
    };
    // The list covers modes that write little as well, such as --help and a batch without shoes,
    // because a lost output has to be reported there too. Input is given where a mode reads it.
    const Case cases[] = {
        {"report", {}, "", ""},
        {"report of nothing but ties",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "6"},
         "",
         "Invalid floating point operation.\n"},
        {"--eor", {"--eor"}, "", ""},
        {"--eor --csv", {"--eor", "--csv"}, "", ""},
        {"--help", {"--help"}, "", ""},
        {"--batch", {"--batch"}, "4 4 4 4 4 4 4 4 4 16\n", ""},
        {"--batch of no shoes", {"--batch", "--jobs", "2"}, "", ""},
        {"--bets", {"--bets"}, "", ""},
        {"--bets --csv", {"--bets", "--csv", "--rules", "ez"}, "", ""},
        {"--eor with rules", {"--eor", "--rules", "standard"}, "", ""},
        {"--batch --bets", {"--batch", "--bets"}, "4 4 4 4 4 4 4 4 4 16\n", ""},
        {"--roads", {"--roads"}, "B P T", ""},
        {"--study", {"--study", "--shoes", "3", "--jobs", "1"}, "", ""},
    };
    for (const Case& c : cases)
        for (const TChildStream out : {TChildStream::Full, TChildStream::Closed}) {
            SCOPED_TRACE(testing::Message()
                         << c.name
                         << (out == TChildStream::Full ? " to a full device" : " closed"));
            TChild cli(c.args, TChildStream::Pipe, out, TChildStream::Pipe);
            // The input is a line at most, so it fits into the pipe before the child reads.
            // Closing the pipe afterwards gives the child its end of input, without which a batch
            // would go on waiting.
            cli.Write(c.input);
            cli.CloseInput();
            // Standard error is read to its end before waiting for the exit, so a child cannot
            // hang on a pipe that nobody empties. The time limits keep a stuck child from stopping
            // the test run.
            const std::string err = TChild::ReadAll(cli.ErrorFd(), 20s);
            // The output failure outranks the mode's own status: the report of ties would
            // otherwise end with kExitReportFailed.
            EXPECT_EQ(cli.Wait(20s), kExitIoFailed);
            // The text is compared whole, so the output failure is told once and after the mode's
            // own messages.
            EXPECT_EQ(err, c.firstMessages + "korvalo-cli: cannot write standard output\n");
        }
}

TEST(CommandLine, HelpTellsTheOutputFailureStatus)
{
    const TRunResult run = RunInProcess({"--help"});
    EXPECT_NE(run.out.find("2 a usage error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("in every mode, output that cannot be written"), std::string::npos)
        << run.out;
}

TEST(CommandLine, BetModes)
{
    struct Case
    {
        const char* name;
        std::vector<std::string_view> args;
        int status;
        // Both expectations are fragments, because the tables are long and their full layout is
        // tested elsewhere.
        std::string outHas;
        std::string errHas;
    };
    // Signs have to be checked before counts are folded: ranks 4, 4, -1 and 9 add up to a harmless
    // 16 tens, and king counts 1, 1, 3 and -1 to 4. Size is checked on the sum: 1 + 1 + 1 + 1 = 4
    // cards are too few, and 9 * 4 + 4 * 400 = 1636 too many. Fifty-two counts run rank by rank,
    // four suits each, so the zero in 49th place is the king of spades.
    const Case cases[] = {
        {"eight decks by rank", {"--bets", "--rules", "standard"}, kExitOk, "-10.3614", ""},
        {"a value shoe has no pairs",
         {"--bets", "--rules", "standard", "4", "4", "4", "4", "4", "4", "4", "4", "4", "16"},
         kExitOk,
         "needs rank counts",
         ""},
        {"a rank shoe summed before the check",
         {"--bets", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"},
         kExitUsage,
         "",
         "牌的總數不能少於六"},
        {"a negative rank",
         {"--bets", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "-1", "9"},
         kExitUsage,
         "",
         "不可以輸入負數"},
        {"too many by rank",
         {"--bets", "4", "4", "4", "4", "4", "4", "4", "4", "4", "400", "400", "400", "400"},
         kExitUsage,
         "",
         "牌的總數不能多於一千四百五十"},
        {"an unknown preset",
         {"--bets", "--rules", "craps"},
         kExitUsage,
         "",
         "craps: no such preset"},
        {"eight decks by card price Perfect Pair",
         {"--bets", "--rules", "live_pairs", "--csv"},
         kExitOk,
         // Either side: 2 * 7/415 less both, as PublishedPerfectPairEdges derives it.
         "\nperfect_pair,win,25,0.0334502342,-0.1302939096",
         ""},
        {"a shoe by rank cannot",
         {"--bets", "--rules", "live_pairs", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4",
          "4", "4"},
         kExitOk,
         "perfect_pair  needs suits",
         ""},
        {"a negative card the rank's sum would hide",
         {"--bets", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
          "1",      "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
          "1",      "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
          "1",      "1", "1", "1", "1", "1", "1", "1", "1", "3", "-1"},
         kExitUsage,
         "",
         "不可以輸入負數"},
        {"eor by card",
         {"--eor", "--rules", "live_pairs", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2",
          "2",     "2",       "2",          "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2",
          "2",     "2",       "2",          "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2",
          "2",     "2",       "2",          "2", "2", "2", "2", "2", "2", "0", "2", "2", "2"},
         kExitOk,
         "\nK♠        0  cannot be removed: none in the shoe",
         ""},
        {"51 counts",
         {"--bets", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
          "1",      "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
          "1",      "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
          "1",      "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
         kExitUsage,
         "",
         "expected 10, 13 or 52 counts, got 51"},
        {"eor by rank",
         {"--eor", "--rules", "standard", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4",
          "4", "4"},
         kExitOk,
         "\nK         4 ",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRunResult run = RunInProcess(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.outHas), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
        // A refused shoe or rule set must not leave a partial table or a lone CSV header behind.
        if (c.status != kExitOk) {
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(CommandLine, RuleFiles)
{
    const std::string dir = testing::TempDir();
    // The stream is a temporary that is destroyed at the end of its statement, so the file is
    // flushed and closed before its path is returned and read.
    const auto write = [&](const std::string& name, const std::string& text) {
        const std::string path = dir + name;
        std::ofstream(path) << text;
        return path;
    };
    const std::string good = write(
        "tie9.json", R"({"name": "nine to one", "bets": [{"id": "tie", "pays": {"win": 9}}]})");
    const TRunResult read = RunInProcess({"--bets", "--csv", "--rules", good});
    EXPECT_EQ(read.status, kExitOk) << read.err;
    // Nine to one on an eight-deck tie: T / Total and (10 T - Total) / Total
    // from the tally 475627426473216 of 4998398275503360.
    EXPECT_EQ(read.out, "bet,line,pays,probability,ev\n"
                        "tie,win,9,0.0951559680,-0.0484403198\n"
                        "tie,lose,-1,0.9048440320,-0.0484403198\n");

    // The unknown id is the second entry of the array, and the message counts bets from one.
    const std::string bad = write("bad.json", "{\"bets\": [\n  \"tie\",\n  \"tiger_tail\"\n]}");
    // The rules are read the same way for both modes, so the same message is expected from each.
    // The views point into the path string, which outlives the loop.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--bets", "--rules", bad},
          std::vector<std::string_view>{"--eor", "--rules", bad}}) {
        const TRunResult run = RunInProcess(args);
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "korvalo-cli: " + bad + ": bet 2: unknown bet id 'tiger_tail'\n");
    }
    const std::string broken = write("broken.json", "{\"bets\": [\n  \"tie\"\n  \"banker\"\n]}");
    // Even a batch prints no header here, so the rule file has to be read before any output is
    // made.
    const TRunResult run = RunInProcess({"--batch", "--bets", "--rules", broken});
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(broken + ":3:"), std::string::npos) << run.err;
}

TEST(CommandLineProgram, RefusesRuleFilesItCannotUse)
{
    using namespace std::chrono_literals;
    // The process id keeps test runs side by side out of each other's directory. The directory
    // itself also serves as one of the refused paths.
    const std::string dir = testing::TempDir() + "korvalo-cli-rules-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const auto write = [&](const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    };
    // The text in front of the pays is 33 characters long, so pays start at column 34. The number
    // after "win": is then at column 41, and a second key after "win": 9, at column 44, as the
    // expected messages say. Rewording this wrapper shifts those positions.
    const auto tie = [](const std::string& pays) {
        return R"({"bets": [{"id": "tie", "pays": {)" + pays + "}}]}";
    };
    const std::string fifo = dir + "/fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        std::string error; // after "korvalo-cli: <path>"
    };
    const std::string aboveTheMost =
        ": bet 'tie': the pay of 'win' is above the most a line may pay, 1000000\n";
    // 1e400 is above the range of a double but is still expected to meet the pay limit, while
    // 1e5000 fails earlier as an overflow. The large file is valid JSON followed by 1048576
    // spaces, so its size alone is the reason for refusal. A quoted "9" is not taken as a number.
    const Case cases[] = {
        {write("1e400.json", tie(R"("win": 1e400)")), aboveTheMost},
        {write("1e308.json", tie(R"("win": 1e308)")), aboveTheMost},
        {write("2-64.json", tie(R"("win": 18446744073709551616)")), aboveTheMost},
        {write("1e5000.json", tie(R"("win": 1e5000)")),
         ":1:41: the number 1e5000 is not a finite number (number overflow)\n"},
        {write("string.json", tie(R"("win": "9")")),
         ": bet 'tie': the pay of 'win' is not a number\n"},
        {write("twice.json", tie(R"("win": 9, "win": 1)")),
         ":1:44: the key 'win' is given twice in one object (first at 1:34)\n"},
        {write("large.json", tie(R"("win": 9)") + std::string(1 << 20, ' ')),
         ": the file is larger than 1048576 bytes, the most that is read\n"},
        {dir, ": a directory, not a regular file\n"},
        // Opened and read as a file, a pipe without a writer would hang the
        // program and /dev/zero would fill its memory.
        {fifo, ": a pipe, not a regular file\n"},
        {"/dev/zero", ": a device, not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TChild cli({"--bets", "--rules", c.path}, TChildStream::Null, TChildStream::Pipe,
                   TChildStream::Pipe, [] {
                       // Should the program read without end, it runs out of
                       // memory long before the machine does.
                       if (!kAddressSanitizer) {
                           // Soft and hard limit are both 1 GiB of address space, so an ordinary
                           // process cannot raise the limit again.
                           const rlimit memory{1L << 30, 1L << 30};
                           setrlimit(RLIMIT_AS, &memory);
                       }
                   });
        // Output is read to its end first, and what the child says on standard error is one short
        // message that fits into the pipe meanwhile.
        const std::string out = TChild::ReadAll(cli.OutputFd(), 10s);
        const std::string err = TChild::ReadAll(cli.ErrorFd(), 10s);
        // A rule file that cannot be used counts as a usage error, not as the input/output failure
        // that lost output gives.
        EXPECT_EQ(cli.Wait(10s), kExitUsage);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "korvalo-cli: " + c.path + c.error);
    }
    // The slash in the prefix leaves out the directory itself and /dev/zero, while the pipe is
    // removed with the files. rmdir works on an empty directory, so this has to come first.
    for (const Case& c : cases)
        if (c.path.starts_with(dir + "/"))
            std::remove(c.path.c_str());
    rmdir(dir.c_str());
}

TEST(CommandLine, BatchOfBets)
{
    // One deck by value, the same deck by rank, a line with too few counts, six kings, and a
    // negative queen whose ten-valued ranks still add up to 16.
    std::istringstream in("4 4 4 4 4 4 4 4 4 16\n"
                          "4 4 4 4 4 4 4 4 4 4 4 4 4\n"
                          "1 2 3\n"
                          "0 0 0 0 0 0 0 0 0 0 0 0 6\n"
                          "4 4 4 4 4 4 4 4 4 4 4 -1 9\n");
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"--batch", "--bets", "--rules", "standard"};
    // This overload also takes the input stream, from which the batch reads its shoes.
    const int status = RunCommandLine(args, ".", in, out, err, false);
    // The batch goes on after a bad line and still answers for it at the end: two refused lines
    // make the whole run a usage error, though other rows are complete.
    EXPECT_EQ(status, kExitUsage);
    // Both forms of the deck share these nineteen fields, since ranks are summed into the ten
    // value columns. The outcomes add up to 52 * 51 * 50 * 49 * 48 * 47 = 14658134400.
    const std::string oneDeck =
        "4,4,4,4,4,4,4,4,4,16,14658134400,6737232640,6548674432,1372227328,50.709617,"
        "49.290383,98.883754,98.580765,84.253873,";
    // A player pair at 11 to 1 on one deck: 12 * 3/51 - 1.
    EXPECT_EQ(out.str(),
              "ace,two,three,four,five,six,seven,eight,nine,ten,total,banker,player,tie,"
              "banker_share,player_share,banker_return,player_return,tie_return,banker_ev,"
              "player_ev,tie_ev,player_pair_ev,banker_pair_ev,error\n" +
                  oneDeck + "-0.0101174829,-0.0128637249,-0.1574612693,,,\n" + oneDeck +
                  "-0.0101174829,-0.0128637249,-0.1574612693,-0.2941176471,-0.2941176471,\n"
                  "1,2,3,,,,,,,,,,,,,,,,,,,,,,not ten, thirteen or 52 integers\n"
                  "0,0,0,0,0,0,0,0,0,6,720,0,0,720,,,,,,0.0000000000,0.0000000000,"
                  "8.0000000000,11.0000000000,11.0000000000,Invalid floating point operation\n"
                  "4,4,4,4,4,4,4,4,4,16,,,,,,,,,,,,,,,不可以輸入負數\n");
    // Line numbers are those of the input, counted from one, and follow its order. The six kings
    // keep their EVs, a tie of 9 - 1 = 8 and pairs of 12 - 1 = 11, though the shares have nothing
    // to divide by.
    EXPECT_EQ(err.str(), "korvalo-cli: line 3: not ten, thirteen or 52 integers\n"
                         "korvalo-cli: line 4: Invalid floating point operation\n"
                         "korvalo-cli: line 5: 不可以輸入負數\n");
}

TEST(CommandLine, BatchOfBetsByCard)
{
    // One deck by card holds each card once: no Perfect Pair can be dealt.
    // Two of every card: one side's second card matches its first 1 in 103 times.
    const auto Split = [](const std::string& text, char by) {
        // Starting with one empty part means that n separators give n + 1 parts, so empty fields
        // keep their place and the column indices below stay right.
        std::vector<std::string> parts(1);
        for (const char c : text)
            if (c == by)
                parts.emplace_back();
            else
                parts.back().push_back(c);
        return parts;
    };
    std::string lines;
    for (const int copies : {1, 2}) {
        // These lines separate counts with commas and the next one uses spaces, so both forms are
        // covered.
        for (int card = 0; card < 52; ++card)
            lines += std::to_string(copies) + (card < 51 ? "," : "\n");
    }
    lines += "4 4 4 4 4 4 4 4 4 4 4 4 4\n";
    // The last two cards hold 3 and -1. Their rank still adds up to 1 + 1 + 3 - 1 = 4, so the
    // error shows only if single cards are checked.
    for (int card = 0; card < 52; ++card)
        lines += card == 51 ? "-1\n" : card == 50 ? "3," : "1,";
    std::istringstream in(lines);
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"--batch", "--bets", "--rules", "live_pairs"};
    EXPECT_EQ(RunCommandLine(args, ".", in, out, err, false), kExitUsage);
    const std::vector<std::string> rows = Split(out.str(), '\n');
    // A header and four rows are needed before the fixed indices below may be used.
    ASSERT_GE(rows.size(), 5u);
    const std::vector<std::string> header = Split(rows[0], ',');
    // Columns are looked up by name because the set of EV columns depends on the rules. A name
    // that is not there gives the header's size.
    const auto column = [&](const std::string& name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const size_t perfect = column("perfect_pair_ev");
    const size_t player = column("player_pair_ev");
    ASSERT_LT(perfect, header.size());
    EXPECT_EQ(Split(rows[1], ',')[perfect], "-1.0000000000");
    EXPECT_EQ(Split(rows[1], ',')[0], "4"); // the aces summed into the value columns
    // Either side, as Perfect Pair pays: 26 * (2 * 1/103 - both) - 1.
    const double both = 1.0 / 103 * 0 / 102 * 0 + 102.0 / 103 * 1 / 102 * 1 / 101;
    // The first term of both is zero: if the other side's first card is the same card, no copy is
    // left to match. The second comes to 1/10403, so the EV is about -0.4976. The printed value is
    // rounded to ten decimals, which 1e-10 allows for.
    EXPECT_NEAR(std::stod(Split(rows[2], ',')[perfect]), 26 * (2.0 / 103 - both) - 1, 1e-10);
    // By rank: the pairs, and no Perfect Pair.
    EXPECT_EQ(Split(rows[3], ',')[perfect], "");
    // Four of each rank is the same deck whether given by rank or by card, so the pair EV has to
    // match to the last digit.
    EXPECT_EQ(Split(rows[3], ',')[player], Split(rows[1], ',')[player]);
    EXPECT_TRUE(rows[4].ends_with("不可以輸入負數")) << rows[4];
    EXPECT_EQ(err.str(), "korvalo-cli: line 4: 不可以輸入負數\n");
}

TEST(CommandLine, StudyAndMergeAreModes)
{
    const TRunResult study =
        RunInProcess({"--study", "--shoes", "4", "--jobs", "2", "--rules", "ez", "--json"});
    EXPECT_EQ(study.status, kExitOk) << study.err;
    // Looking for the bet's key in the JSON shows that the rule set reached the study and not just
    // the argument reader.
    EXPECT_NE(study.out.find("\"bets\""), std::string::npos);
    EXPECT_NE(study.out.find("\"dragon7\""), std::string::npos);

    const TRunResult bad = RunInProcess({"--study", "--shoes", "many"});
    EXPECT_EQ(bad.status, kExitUsage);
    EXPECT_EQ(bad.out, "");
    // rfind from position 0 can match nowhere but at the start, so this asks whether the message
    // begins with the program's name.
    EXPECT_EQ(bad.err.rfind("korvalo-cli: ", 0), 0u) << bad.err;

    // Merging without naming anything to merge is a usage error and must not print an empty
    // result.
    const TRunResult none = RunInProcess({"--merge"});
    EXPECT_EQ(none.status, kExitUsage);
    EXPECT_EQ(none.out, "");

    // Help wins here too, and names both modes.
    const TRunResult help = RunInProcess({"--study", "--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_NE(help.out.find("korvalo-cli --study [OPTIONS]"), std::string::npos);
    EXPECT_NE(help.out.find("korvalo-cli --merge"), std::string::npos);
}

} // namespace
