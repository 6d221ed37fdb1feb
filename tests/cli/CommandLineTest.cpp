#include "CommandLine.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRunResult
{
    int status;
    std::string out;
    std::string err;
};

TRunResult RunInProcess(std::vector<std::string_view> args, std::string_view separator = ".")
{
    std::ostringstream out, err;
    const int status = RunCommandLine(args, separator, out, err);
    return {status, out.str(), err.str()};
}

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
        EXPECT_EQ(ParseCount(c.text), c.value);
    }
}

TEST(FirstCharacter, OneUtf8Sequence)
{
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
        std::string errHas;
    };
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
    EXPECT_NE(run.out.find("莊/(莊+閒): 50,6825%\n"), std::string::npos);
}

TEST(CommandLineProgram, RealProcess)
{
    const TProgramRun good = RunProgram({});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, kEightDeckReport);
    EXPECT_EQ(good.err, "");

    const TProgramRun ties = RunProgram({"0", "0", "0", "0", "0", "0", "0", "0", "0", "6"});
    EXPECT_EQ(ties.status, 1);
    EXPECT_EQ(ties.out, "所有的組合: 720\n開莊的組合: 0\n開閒的組合: 0\n開和的組合: 720\n");
    EXPECT_EQ(ties.err, "Invalid floating point operation.\n");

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
    };
    for (const Case& c : cases)
        for (const TChildStream out : {TChildStream::Full, TChildStream::Closed}) {
            SCOPED_TRACE(testing::Message()
                         << c.name
                         << (out == TChildStream::Full ? " to a full device" : " closed"));
            TChild cli(c.args, TChildStream::Pipe, out, TChildStream::Pipe);
            cli.Write(c.input);
            cli.CloseInput();
            const std::string err = TChild::ReadAll(cli.ErrorFd(), 20s);
            EXPECT_EQ(cli.Wait(20s), kExitIoFailed);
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

} // namespace
