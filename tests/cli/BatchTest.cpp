#include "Batch.h"

#include "CommandLine.h"
#include "ProgramRun.h"
#include "ShoeTally.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

struct TBatchRun
{
    int status;
    std::string out;
    std::string err;
};

TBatchRun Batch(const std::string& input, TBatchOptions options = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunBatch(in, out, err, options, Compiled());
    return {status, out.str(), err.str()};
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using TCounts = std::array<std::optional<int32_t>, 10>;

TCounts Counts(std::array<int32_t, 10> values)
{
    TCounts counts;
    for (size_t k = 0; k < values.size(); ++k)
        counts[k] = values[k];
    return counts;
}

TEST(ParseBatchLine, FieldsSeparatorsAndSkippedLines)
{
    constexpr auto kShoe = TBatchLineKind::Shoe;
    constexpr auto kSkipped = TBatchLineKind::Skipped;
    constexpr auto kMalformed = TBatchLineKind::Malformed;
    const TCounts eightDecks = Counts({32, 32, 32, 32, 32, 32, 32, 32, 32, 128});
    const TCounts oneToTen = Counts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    struct Case
    {
        const char* name;
        std::string line;
        TBatchLineKind kind;
        TCounts counts;
    };
    const Case cases[] = {
        {"spaces", "32 32 32 32 32 32 32 32 32 128", kShoe, eightDecks},
        {"tabs and runs of blanks", "32\t32  32 \t 32 32 32 32 32 32 128", kShoe, eightDecks},
        {"commas", "32,32,32,32,32,32,32,32,32,128", kShoe, eightDecks},
        {"commas with blanks", "32, 32 ,32 , 32,32,32,32,32,32,128", kShoe, eightDecks},
        {"blanks around the line and CRLF", "  1 2 3 4 5 6 7 8 9 10 \r", kShoe, oneToTen},
        {"signs and leading zeros", "+1 02 3 4 5 6 7 8 9 10", kShoe, oneToTen},
        {"negative counts are read", "-1 0 0 0 0 0 0 0 0 6", kShoe,
         Counts({-1, 0, 0, 0, 0, 0, 0, 0, 0, 6})},
        {"empty", "", kSkipped, {}},
        {"blanks only", " \t \r", kSkipped, {}},
        {"comment", "# 1 2 3 4 5 6 7 8 9 10", kSkipped, {}},
        {"bare hash", "#", kSkipped, {}},
        {"hash after a blank is no comment", " # note", kMalformed, {}},
        {"nine counts", "1 2 3 4 5 6 7 8 9", kMalformed, {1, 2, 3, 4, 5, 6, 7, 8, 9, std::nullopt}},
        {"eleven counts", "1 2 3 4 5 6 7 8 9 10 11", kMalformed, oneToTen},
        {"a word in the middle",
         "1 2 three 4 5 6 7 8 9 10",
         kMalformed,
         {1, 2, std::nullopt, 4, 5, 6, 7, 8, 9, 10}},
        {"a fraction",
         "1 2 3 4 5 6 7 8 9 1.5",
         kMalformed,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, std::nullopt}},
        {"out of int32 range",
         "2147483648 2 3 4 5 6 7 8 9 10",
         kMalformed,
         {std::nullopt, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"an empty field between commas",
         "1,2,,3,4,5,6,7,8,9",
         kMalformed,
         {1, 2, std::nullopt, 3, 4, 5, 6, 7, 8, 9}},
        {"a trailing comma", "1,2,3,4,5,6,7,8,9,10,", kMalformed, oneToTen},
        {"a leading comma",
         ",1,2,3,4,5,6,7,8,9",
         kMalformed,
         {std::nullopt, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"semicolons are no separators", "1;2;3;4;5;6;7;8;9;10", kMalformed, {}},
        {"a NUL byte",
         std::string("1 2 3 4 5\0 6 7 8 9 10", 21),
         kMalformed,
         {1, 2, 3, 4, std::nullopt, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBatchLine line = ParseBatchLine(c.line);
        EXPECT_EQ(line.Kind, c.kind);
        EXPECT_EQ(line.Counts, c.counts);
    }
}

TEST(RunBatch, EveryKindOfLineGetsItsRow)
{
    const std::string input = "# eight decks, one deck, an uneven shoe\n"
                              "32 32 32 32 32 32 32 32 32 128\n"
                              "4,4,4,4,4,4,4,4,4,16\n"
                              "\n"
                              "3 0 5 0 7 0 2 0 1 9\r\n"
                              "1 2 x 4\n"
                              "0 0 0 0 0 0 0 0 0 6\n"
                              "4 4 4 -1 4 4 4 4 4 16\n"
                              "5 0 0 0 0 0 0 0 0 0\n"
                              "1451 0 0 0 0 0 0 0 0 0\n"
                              "1 1 1 1 1 1 0 0 0 0"; // the last line has no line end
    const std::string expected =
        std::string(kBatchHeader) +
        "\n"
        "32,32,32,32,32,32,32,32,32,128,4998398275503360,2292252566437888,2230518282592256,"
        "475627426473216,50.682483,49.317517,98.830842,98.635034,85.640371,\n"
        "4,4,4,4,4,4,4,4,4,16,14658134400,6737232640,6548674432,1372227328,50.709617,49.290383,"
        "98.883754,98.580765,84.253873,\n"
        "3,0,5,0,7,0,2,0,1,9,213127200,98583932,94378208,20165060,51.089780,48.910220,99.625070,"
        "97.820441,85.153627,\n"
        "1,2,,4,,,,,,,,,,,,,,,,not ten integers\n"
        "0,0,0,0,0,0,0,0,0,6,720,0,0,720,,,,,,Invalid floating point operation\n"
        "4,4,4,-1,4,4,4,4,4,16,,,,,,,,,,不可以輸入負數\n"
        "5,0,0,0,0,0,0,0,0,0,,,,,,,,,,牌的總數不能少於六\n"
        "1451,0,0,0,0,0,0,0,0,0,,,,,,,,,,牌的總數不能多於一千四百五十\n"
        "1,1,1,1,1,1,0,0,0,0,720,312,312,96,50.000000,50.000000,97.500000,100.000000,120.000000,"
        "\n";
    for (const int32_t jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        const TBatchRun run = Batch(input, {.Jobs = jobs, .ChunkLines = 4});
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "korvalo-cli: line 6: not ten integers\n"
                           "korvalo-cli: line 7: Invalid floating point operation\n"
                           "korvalo-cli: line 8: 不可以輸入負數\n"
                           "korvalo-cli: line 9: 牌的總數不能少於六\n"
                           "korvalo-cli: line 10: 牌的總數不能多於一千四百五十\n");
    }
}

TEST(RunBatch, CompleteRowsOnlyAndEmptyInput)
{
    const TBatchRun good =
        Batch("# nothing but good shoes\n1 1 1 1 1 1 0 0 0 0\n\n1,1,1,1,1,1,0,0,0,0\n");
    EXPECT_EQ(good.status, kExitOk);
    EXPECT_EQ(SplitLines(good.out).size(), 3u);
    EXPECT_EQ(good.err, "");

    const TBatchRun empty = Batch("");
    EXPECT_EQ(empty.status, kExitOk);
    EXPECT_EQ(empty.out, std::string(kBatchHeader) + "\n");

    const TBatchRun comments = Batch("# only\n\n# comments\n");
    EXPECT_EQ(comments.status, kExitOk);
    EXPECT_EQ(comments.out, std::string(kBatchHeader) + "\n");
}

TEST(RunBatch, RowOrderSurvivesJobs)
{
    // Distinct shoes, some of them not shoes at all, so that a row out of place shows.
    std::mt19937 random(11);
    std::string input;
    std::vector<std::string> countFields; // what each row must start with
    for (int k = 0; k < 3000; ++k) {
        if (k % 97 == 5) {
            input += "not a shoe\n";
            countFields.push_back(",,,,,,,,,,");
            continue;
        }
        if (k % 89 == 3)
            input += "# comment\n";
        TShoeCounts counts = TShoeCounts::Decks(8);
        const int dealt = std::uniform_int_distribution<int>(0, 380)(random);
        for (int d = 0; d < dealt; ++d) {
            int32_t value = std::uniform_int_distribution<int32_t>(kAce, kTenValue)(random);
            while (counts[value] == 0)
                value = value % kTenValue + 1;
            --counts[value];
        }
        std::string line, fields;
        for (const int32_t count : counts.ByValue) {
            line += std::to_string(count) + " ";
            fields += std::to_string(count) + ",";
        }
        input += line + "\n";
        countFields.push_back(fields);
    }

    const TBatchRun serial = Batch(input, {.Jobs = 1, .ChunkLines = 1000});
    ASSERT_EQ(serial.status, kExitUsage);
    const std::vector<std::string> rows = SplitLines(serial.out);
    ASSERT_EQ(rows.size(), countFields.size() + 1);
    for (size_t k = 0; k < countFields.size(); ++k)
        ASSERT_TRUE(rows[k + 1].starts_with(countFields[k])) << "row " << k << ": " << rows[k + 1];

    for (const int32_t jobs : {2, 8}) {
        SCOPED_TRACE(jobs);
        const TBatchRun parallel = Batch(input, {.Jobs = jobs, .ChunkLines = 7});
        EXPECT_EQ(parallel.status, serial.status);
        EXPECT_TRUE(parallel.out == serial.out); // the whole output, not just its length
        EXPECT_EQ(parallel.err, serial.err);
    }
}

TEST(RunBatch, OverlongLines)
{
    const std::string shoe = "1 1 1 1 1 1 0 0 0 0";
    const std::string digits(kMaxBatchLineBytes + 100, '7');
    const std::string input = "# " + std::string(3 * kMaxBatchLineBytes, 'c') + "\n" + // comment
                              shoe + std::string(2 * kMaxBatchLineBytes, ' ') + "\n" + // blanks
                              "2 3 " + digits + "\n" +                                 // cut
                              std::string(kMaxBatchLineBytes, ' ') + shoe + "\n";      // late
    const TBatchRun run = Batch(input);
    EXPECT_EQ(run.status, kExitUsage);
    const std::vector<std::string> rows = SplitLines(run.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[1].starts_with("1,1,1,1,1,1,0,0,0,0,720,")) << rows[1];
    // The field the cut went through is dropped rather than misread.
    EXPECT_EQ(rows[2], "2,3,,,,,,,,,,,,,,,,,,not ten integers");
    EXPECT_EQ(rows[3], ",,,,,,,,,,,,,,,,,,,not ten integers");
    EXPECT_EQ(run.err, "korvalo-cli: line 3: not ten integers\n"
                       "korvalo-cli: line 4: not ten integers\n");
}

TEST(RunBatch, ProgressLineOnlyWhereAsked)
{
    const std::string input = "1 1 1 1 1 1 0 0 0 0\n1 1 1 1 1 1 0 0 0 0\n";
    const TBatchRun quiet = Batch(input, {.Progress = false, .ProgressAfter = {}});
    EXPECT_EQ(quiet.err, "");

    const TBatchRun shown = Batch(input, {.Progress = true, .ProgressAfter = {}});
    EXPECT_NE(shown.err.find("\r"), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find(" shoes/s"), std::string::npos);
    EXPECT_TRUE(shown.err.ends_with("\r\x1b[K")) << "the line is cleared at the end";
    EXPECT_EQ(shown.out, quiet.out);

    // A message first clears the progress line, so that it starts a line of its own.
    const TBatchRun mixed =
        Batch("1 1 1 1 1 1 0 0 0 0\nx\n", {.Progress = true, .ProgressAfter = {}, .ChunkLines = 1});
    EXPECT_NE(mixed.err.find("\r\x1b[Kkorvalo-cli: line 2: not ten integers\n"), std::string::npos)
        << mixed.err;
}

// Input that fails part way, as a read error on a device or a directory does.
class TFailingInput : public std::streambuf
{
public:
    explicit TFailingInput(std::string text) : FText(std::move(text)) {}

protected:
    int_type underflow() override
    {
        if (FServed)
            throw std::ios_base::failure("read error");
        FServed = true;
        setg(FText.data(), FText.data(), FText.data() + FText.size());
        return traits_type::to_int_type(FText.front());
    }

private:
    std::string FText;
    bool FServed = false;
};

TEST(RunBatch, ReadAndWriteErrorsAreNoSuccess)
{
    TFailingInput failing("4 4 4 4 4 4 4 4 4 16\n");
    std::istream in(&failing);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(in, out, err, {}, Compiled()), kExitUsage);
    EXPECT_EQ(err.str(), "korvalo-cli: cannot read standard input\n");

    std::istringstream good("4 4 4 4 4 4 4 4 4 16\n");
    std::ostream nowhere(nullptr);
    std::ostringstream err2;
    EXPECT_EQ(RunBatch(good, nowhere, err2, {}, Compiled()), kExitUsage);
    EXPECT_EQ(err2.str(), "korvalo-cli: cannot write standard output\n");
}

TEST(RunBatch, ThroughTheCommandLine)
{
    std::istringstream in("4 4 4 4 4 4 4 4 4 16\nfour\n");
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"--batch", "--jobs", "2"};
    EXPECT_EQ(RunCommandLine(args, ",", in, out, err, false), kExitUsage);
    // The report's separator is the locale's; the CSV's is always a full stop.
    EXPECT_NE(out.str().find(",50.709617,"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "korvalo-cli: line 2: not ten integers\n");
}

TEST(BatchProgram, RealProcessReadsStandardInput)
{
    const TProgramRun run = RunProgram({"--batch"}, "1 1 1 1 1 1 0 0 0 0\n0 0 0 0 0 0 0 0 0 6\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out,
              std::string(kBatchHeader) +
                  "\n1,1,1,1,1,1,0,0,0,0,720,312,312,96,50.000000,50.000000,97.500000,"
                  "100.000000,120.000000,\n"
                  "0,0,0,0,0,0,0,0,0,6,720,0,0,720,,,,,,Invalid floating point operation\n");
    // Standard error is a file here, so it gets the message and no progress line.
    EXPECT_EQ(run.err, "korvalo-cli: line 2: Invalid floating point operation\n");

    const TProgramRun good = RunProgram({"--batch", "--jobs=2"}, "4 4 4 4 4 4 4 4 4 16\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.err, "");
}

TEST(BatchProgram, HelpDocumentsBatchAndEor)
{
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"--help"};
    ASSERT_EQ(RunCommandLine(args, ".", out, err), kExitOk);
    for (const std::string_view text :
         {"--batch", "--jobs N", "--eor", "--csv", "not ten integers", "progress", "input order"}) {
        EXPECT_NE(out.str().find(text), std::string::npos) << text;
    }
    // The header on a line of its own, as it can be copied.
    EXPECT_NE(out.str().find("\n" + std::string(kBatchHeader) + "\n"), std::string::npos);
}

} // namespace
