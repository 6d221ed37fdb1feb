/*
 * Checks the batch run, which turns lines of ten card counts into CSV rows, at three levels: the
 * parser of one line, RunBatch on streams in this process, and the real program as a child
 * process. Runs on plain text go through Batch, which gathers status, rows and messages; tests
 * with special streams call RunBatch themselves. Several tests repeat a run with one and with more
 * jobs and with small chunks, because rows and messages must keep the order of the input whatever
 * the threads do. Runs that might hang are bounded by Within or by the time limits passed to
 * TChild.
 */
#include "Batch.h"

#include "CommandLine.h"
#include "ProgramRun.h"
#include "ShoeTally.h"

#include <gtest/gtest.h>

#include <future>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

const TCompiledTally& Compiled()
{
    // Built at the first call and kept to the end of the program, so the tests that evaluate shoes
    // share one tally instead of compiling it again.
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

struct TBatchRun
{
    int status;
    std::string out;
    std::string err;
};

// Runs a batch on text in memory. The default options stand for a plain run; tests set Jobs and
// ChunkLines where the threads matter.
TBatchRun Batch(const std::string& input, TBatchOptions options = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunBatch(in, out, err, options, Compiled());
    return {status, out.str(), err.str()};
}

// A line end closes a line and does not open another: "a\nb\n" gives two lines. A last line
// without its end still counts.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using TCounts = std::array<std::optional<int32_t>, 10>;

// Fills all ten fields. In TCounts an empty field stands for one that was missing or could not be
// read, which differs from a count of 0.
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
        // Expected for malformed lines too: what could be read stays in its own place, as the
        // error row shows it.
        TCounts counts;
    };
    // A list shorter than ten leaves the remaining fields empty. A trailing comma opens an
    // eleventh, empty field, so that line is malformed although its ten counts read well.
    // 2147483648 is one more than an int32_t holds. With semicolons the whole line is one field
    // that does not read, hence no counts at all. The length 21 is given for the NUL line because
    // a string made from the bare literal would end at the NUL; the field "5\0" must then not pass
    // as 5.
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
    // For 1 1 1 1 1 1 the six cards have 6*5*4*3*2*1 = 720 orders, split as 312 + 312 + 96, and
    // 312 of the 624 outside the third group gives 50.000000. Six tens put all 720 in the third
    // group, so that share would be 0/0: the row keeps its four whole numbers, leaves the ratios
    // empty and ends with the message. Rows of shoes that are refused keep the counts alone.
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
    // Four lines a chunk is less than the input, so the line numbers in the messages have to carry
    // on from chunk to chunk, with one worker and with three.
    for (const int32_t jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        const TBatchRun run = Batch(input, {.Jobs = jobs, .ChunkLines = 4});
        // One bad line is enough for this status, even though the good lines got their rows.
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
    // The header and two rows; the comment and the blank line leave nothing behind.
    EXPECT_EQ(SplitLines(good.out).size(), 3u);
    EXPECT_EQ(good.err, "");

    // Input without a single shoe is no error, and the header is written all the same.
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
    // Kept beside the input while it is made, so the expected order does not come from the code
    // under test.
    std::vector<std::string> countFields; // what each row must start with
    for (int k = 0; k < 3000; ++k) {
        // Hits k = 5, 102, 199 and so on, 31 lines in all. None of their fields reads, so the row
        // starts with ten empty counts.
        if (k % 97 == 5) {
            input += "not a shoe\n";
            countFields.push_back(",,,,,,,,,,");
            continue;
        }
        // Comments take up a line but no row, so line numbers and row numbers drift apart along
        // the input.
        if (k % 89 == 3)
            input += "# comment\n";
        TShoeCounts counts = TShoeCounts::Decks(8);
        // At most 380 of the 416 cards are dealt, so 36 or more remain: no shoe falls below six
        // cards.
        const int dealt = std::uniform_int_distribution<int>(0, 380)(random);
        for (int d = 0; d < dealt; ++d) {
            int32_t value = std::uniform_int_distribution<int32_t>(kAce, kTenValue)(random);
            // When a value has run out, the next one that still has cards is taken, and kTenValue
            // wraps round to 1. The loop ends because the shoe is never empty here.
            while (counts[value] == 0)
                value = value % kTenValue + 1;
            --counts[value];
        }
        std::string line, fields;
        for (const int32_t count : counts.ByValue) {
            line += std::to_string(count) + " ";
            // The comma after each count keeps the prefix test exact: "3," does not match a row
            // that starts with "32,".
            fields += std::to_string(count) + ",";
        }
        input += line + "\n";
        countFields.push_back(fields);
    }

    // The run with one job is the yardstick for the parallel ones. It is first checked row by row
    // against the input, because a comparison of two wrong outputs would prove nothing.
    const TBatchRun serial = Batch(input, {.Jobs = 1, .ChunkLines = 1000});
    ASSERT_EQ(serial.status, kExitUsage);
    const std::vector<std::string> rows = SplitLines(serial.out);
    // One more than the expected rows, for the header.
    ASSERT_EQ(rows.size(), countFields.size() + 1);
    for (size_t k = 0; k < countFields.size(); ++k)
        ASSERT_TRUE(rows[k + 1].starts_with(countFields[k])) << "row " << k << ": " << rows[k + 1];

    // Chunks of seven lines cut the input into more than 400 pieces, so chunks can finish out of
    // turn and have to be put back in order.
    for (const int32_t jobs : {2, 8}) {
        SCOPED_TRACE(jobs);
        const TBatchRun parallel = Batch(input, {.Jobs = jobs, .ChunkLines = 7});
        EXPECT_EQ(parallel.status, serial.status);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two outputs of 3001 lines.
        EXPECT_TRUE(parallel.out == serial.out); // the whole output, not just its length
        EXPECT_EQ(parallel.err, serial.err);
    }
}

TEST(RunBatch, OverlongLines)
{
    const std::string shoe = "1 1 1 1 1 1 0 0 0 0";
    // A hundred digits longer than the limit on a line, so the cut falls inside this field.
    const std::string digits(kMaxBatchLineBytes + 100, '7');
    // The comment is known by its first byte, however long it is. The second line has all its
    // counts before the cut and loses nothing but blanks, so it is a good shoe. In the last line
    // the blanks use up the whole limit and the counts come too late to be seen.
    const std::string input = "# " + std::string(3 * kMaxBatchLineBytes, 'c') + "\n" + // comment
                              shoe + std::string(2 * kMaxBatchLineBytes, ' ') + "\n" + // blanks
                              "2 3 " + digits + "\n" +                                 // cut
                              std::string(kMaxBatchLineBytes, ' ') + shoe + "\n";      // late
    const TBatchRun run = Batch(input);
    EXPECT_EQ(run.status, kExitUsage);
    const std::vector<std::string> rows = SplitLines(run.out);
    // The header and three rows, since the long comment has none.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[1].starts_with("1,1,1,1,1,1,0,0,0,0,720,")) << rows[1];
    // The field the cut went through is dropped rather than misread.
    EXPECT_EQ(rows[2], "2,3,,,,,,,,,,,,,,,,,,not ten integers");
    // Ten counts and nine figures, all empty, then the message. An overlong line still counts as
    // one line, which the numbers 3 and 4 below confirm.
    EXPECT_EQ(rows[3], ",,,,,,,,,,,,,,,,,,,not ten integers");
    EXPECT_EQ(run.err, "korvalo-cli: line 3: not ten integers\n"
                       "korvalo-cli: line 4: not ten integers\n");
}

TEST(RunBatch, ProgressLineOnlyWhereAsked)
{
    const std::string input = "1 1 1 1 1 1 0 0 0 0\n1 1 1 1 1 1 0 0 0 0\n";
    // With no delay set the progress line would be due at once, so its absence comes from Progress
    // being false.
    const TBatchRun quiet = Batch(input, {.Progress = false, .ProgressAfter = {}});
    EXPECT_EQ(quiet.err, "");

    const TBatchRun shown = Batch(input, {.Progress = true, .ProgressAfter = {}});
    EXPECT_NE(shown.err.find("\r"), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find(" shoes/s"), std::string::npos);
    // A carriage return followed by the terminal sequence that erases to the end of the line.
    EXPECT_TRUE(shown.err.ends_with("\r\x1b[K")) << "the line is cleared at the end";
    // Progress goes to the error stream alone and must leave the rows untouched.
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
    // The first call hands out the whole text, the second throws. The text must not be empty,
    // since its first character is returned.
    int_type underflow() override
    {
        if (FServed)
            throw std::ios_base::failure("read error");
        FServed = true;
        // The stream reads straight from FText, so the text has to stay unchanged while it is
        // being read.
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
    // The line before the failure is a good shoe, yet the run must not report success.
    EXPECT_EQ(RunBatch(in, out, err, {}, Compiled()), kExitIoFailed);
    EXPECT_EQ(err.str(), "korvalo-cli: cannot read standard input\n");

    std::istringstream good("4 4 4 4 4 4 4 4 4 16\n");
    // A stream without a buffer is bad from the start, so every write to it fails.
    std::ostream nowhere(nullptr);
    std::ostringstream err2;
    EXPECT_EQ(RunBatch(good, nowhere, err2, {}, Compiled()), kExitIoFailed);
    EXPECT_EQ(err2.str(), "korvalo-cli: cannot write standard output\n");
}

// A long input made up as it is read, which counts how much of it was taken.
class TLongInput : public std::streambuf
{
public:
    // FTotal is worked out from FLine, not from the moved-from argument. This relies on FLine
    // being declared before FTotal, because members are initialised in the order of their
    // declaration.
    TLongInput(std::string line, size_t lines)
        : FLine(std::move(line)), FTotal(lines * FLine.size()), FLinesLeft(lines)
    {
        // The block holds 64 copies of the line and is handed out again and again, so a long input
        // needs little memory.
        for (int k = 0; k < 64; ++k)
            FBlock += FLine;
    }

    // Counts whole blocks as they are handed to the stream, so it includes bytes that the reader
    // has not got to yet.
    [[nodiscard]] size_t Served() const { return FServed; }
    [[nodiscard]] size_t Total() const { return FTotal; }

protected:
    int_type underflow() override
    {
        if (FLinesLeft == 0)
            return traits_type::eof();
        // The last block may be shorter: with 100 lines, 64 are served and then 36.
        const size_t lines = std::min<size_t>(FLinesLeft, 64);
        FLinesLeft -= lines;
        FServed += lines * FLine.size();
        setg(FBlock.data(), FBlock.data(), FBlock.data() + lines * FLine.size());
        return traits_type::to_int_type(FBlock.front());
    }

    // As a file does: all of the rest is there to be read.
    std::streamsize showmanyc() override
    {
        return static_cast<std::streamsize>(FLinesLeft * FLine.size());
    }

private:
    const std::string FLine;
    const size_t FTotal;
    std::string FBlock;
    size_t FLinesLeft;
    size_t FServed = 0;
};

// An output that takes the first Room bytes and then fails, as a full disk or
// a reader that went away does.
class TShortOutput : public std::streambuf
{
public:
    explicit TShortOutput(size_t room) : FRoom(room) {}

    // Never longer than FRoom, which the subtraction in xsputn relies on. It is public so that a
    // test can compare what got through.
    std::string Taken;

protected:
    // No put area is set, so single characters come here. An end-of-file argument carries no
    // character and is answered with success.
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        // Takes what still fits. With room for 5000 bytes and 4990 taken, a row of 88 bytes gets
        // 10 in; the smaller return value is how the stream learns that the write failed.
        const auto taken = std::min(static_cast<size_t>(n), FRoom - Taken.size());
        Taken.append(s, taken);
        return static_cast<std::streamsize>(taken);
    }

private:
    const size_t FRoom;
};

// Runs f on a thread of its own and ends the whole test program when it does
// not come back in time: a run that hangs must fail, not stall the suite.
template <class F> auto Within(std::chrono::seconds limit, F f)
{
    // Shared with the thread, so the task lives as long as either side needs it. Its future,
    // unlike one from std::async, does not wait in its destructor, which would bring the hang
    // back.
    auto task = std::make_shared<std::packaged_task<decltype(f())()>>(std::move(f));
    auto result = task->get_future();
    // Detached, because joining a thread that hangs would hang the caller as well.
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "no answer within " << limit.count() << " s";
        // _Exit does not flush the standard streams, so the failure message has to be pushed out
        // first.
        std::fflush(stdout);
        // Leaves without unwinding or running destructors: the stuck thread may still be using the
        // caller's local streams.
        std::_Exit(1);
    }
    // Also rethrows in the caller what f threw.
    return result.get();
}

TEST(RunBatch, StopsReadingWhenAWriteFails)
{
    constexpr size_t kRoom = 5000; // the header and some thirty rows
    const std::string shoe = "1 1 1 1 1 1 0 0 0 0\n";
    const std::string row = "1,1,1,1,1,1,0,0,0,0,720,312,312,96,50.000000,50.000000,97.500000,"
                            "100.000000,120.000000,\n";
    for (const int32_t jobs : {1, 4}) {
        SCOPED_TRACE(jobs);
        // 400,000 lines of 20 bytes, 8,000,000 bytes in all, which a run that ignored the failed
        // write would read to the end.
        TLongInput input(shoe, 400'000);
        std::istream in(&input);
        TShortOutput output(kRoom);
        std::ostream out(&output);
        std::ostringstream err;
        const int status = Within(std::chrono::seconds(60), [&] {
            return RunBatch(in, out, err, {.Jobs = jobs, .ChunkLines = 64}, Compiled());
        });
        EXPECT_EQ(status, kExitIoFailed);
        EXPECT_EQ(err.str(), "korvalo-cli: cannot write standard output\n");
        // What was written is the start of the output, and reading stopped
        // within a few chunks in flight of the failure, far before the end.
        std::string expected = std::string(kBatchHeader) + "\n";
        // Filled past the room and then cut to exactly 5000 bytes, because the failure may fall in
        // the middle of a row.
        while (expected.size() < kRoom)
            expected += row;
        EXPECT_EQ(output.Taken, expected.substr(0, kRoom));
        // Less than a twentieth of the input, that is under 400,000 bytes or 20,000 lines.
        EXPECT_LT(input.Served(), input.Total() / 20)
            << input.Served() << " of " << input.Total() << " bytes read";
    }
}

// Input that serves its text and then throws, as a stream set to throw on a
// read error does.
class TThrowingInput : public std::streambuf
{
public:
    explicit TThrowingInput(std::string text) : FText(std::move(text)) {}

protected:
    // Hands out the text once and then throws something that is not a stream failure, so the
    // reader cannot count on the exception's type.
    int_type underflow() override
    {
        if (FServed)
            throw std::runtime_error("the disk went away");
        FServed = true;
        setg(FText.data(), FText.data(), FText.data() + FText.size());
        return traits_type::to_int_type(FText.front());
    }

private:
    std::string FText;
    bool FServed = false;
};

TEST(RunBatch, AThrowingInputEndsTheRunWithItsRows)
{
    // The rows of the lines before the failure are kept; the line it broke off is not.
    const std::string input = "1 1 1 1 1 1 0 0 0 0\n4 4 4 4 4 4 4 4 4 16\n1 1 1 1 1 1 0";
    const std::string expected =
        std::string(kBatchHeader) +
        "\n1,1,1,1,1,1,0,0,0,0,720,312,312,96,50.000000,50.000000,97.500000,100.000000,"
        "120.000000,\n"
        "4,4,4,4,4,4,4,4,4,16,14658134400,6737232640,6548674432,1372227328,50.709617,49.290383,"
        "98.883754,98.580765,84.253873,\n";
    // By default an istream catches what its buffer throws during a read and sets badbit. With
    // badbit in the exception mask it rethrows to the reader. Both ways must end in the same
    // status, rows and message.
    for (const bool throwing : {false, true})
        for (const int32_t jobs : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "exceptions " << throwing << ", jobs " << jobs);
            TThrowingInput failing(input);
            std::istream in(&failing);
            if (throwing)
                in.exceptions(std::ios::badbit);
            std::ostringstream out, err;
            const int status = Within(std::chrono::seconds(60), [&] {
                // With one line a chunk, the two complete lines and the broken one can be in
                // different hands when the failure comes.
                return RunBatch(in, out, err, {.Jobs = jobs, .ChunkLines = 1}, Compiled());
            });
            EXPECT_EQ(status, kExitIoFailed);
            EXPECT_EQ(out.str(), expected);
            EXPECT_EQ(err.str(), "korvalo-cli: cannot read standard input\n");
        }
}

// Columns of their own, to show that the pipeline keeps to what the
// evaluator says: its header, its rows, its messages, and what it throws.
class TEchoColumns final : public TBatchEvaluator
{
public:
    std::string Header() const override { return "length,text"; }

    // Returns nothing for a line that gets no row. Otherwise it appends the row to out and says
    // whether the line was good, with a message if not. It keeps no state, so several workers can
    // call it at once.
    std::optional<TBatchRow> Row(std::string_view line, bool, std::string& out) const override
    {
        if (line == "boom")
            throw std::runtime_error("no row for boom");
        if (line.empty())
            return std::nullopt;
        // The odd line gets its row like the others: a message does not replace a row.
        out += std::to_string(line.size()) + "," + std::string(line) + "\n";
        return TBatchRow{line != "odd", line == "odd" ? "odd line" : ""};
    }
};

TEST(RunBatch, TheEvaluatorMakesTheColumns)
{
    std::string input, expected = "length,text\n", messages;
    for (int k = 1; k <= 500; ++k) {
        // The odd lines are k = 101, 202, 303 and 404. The others are never empty, as k % 7 == 0
        // still leaves "#". That line would be a comment among shoes, but here it must get a row,
        // because the evaluator decides what is skipped.
        const std::string line = k % 101 == 0 ? "odd" : std::string(k % 7, 'x') + "#";
        input += line + "\n\n";
        expected += std::to_string(line.size()) + "," + line + "\n";
        if (line == "odd")
            messages += "korvalo-cli: line " + std::to_string(2 * k - 1) + ": odd line\n";
    }
    for (const int32_t jobs : {1, 5}) {
        SCOPED_TRACE(jobs);
        std::istringstream in(input);
        std::ostringstream out, err;
        // Nine is odd while the input goes in pairs of lines, so chunk borders fall after text
        // lines as well as after blank ones.
        EXPECT_EQ(RunBatch(in, out, err, {.Jobs = jobs, .ChunkLines = 9}, TEchoColumns()),
                  kExitUsage);
        EXPECT_TRUE(out.str() == expected);
        EXPECT_EQ(err.str(), messages);
    }

    // A row that throws stops the run with its message, after the rows before it.
    for (const int32_t jobs : {1, 5}) {
        SCOPED_TRACE(jobs);
        // With two lines a chunk, boom opens the second chunk, and a thousand more lines follow it
        // for other workers to pick up.
        std::istringstream in("a\nbb\nboom\nccc\n" + input);
        std::ostringstream out, err;
        const int status = Within(std::chrono::seconds(60), [&] {
            return RunBatch(in, out, err, {.Jobs = jobs, .ChunkLines = 2}, TEchoColumns());
        });
        EXPECT_EQ(status, kExitIoFailed);
        // Nothing after boom may appear, even if a later chunk was finished before the failure was
        // known.
        EXPECT_EQ(out.str(), "length,text\n1,a\n2,bb\n");
        EXPECT_EQ(err.str(), "korvalo-cli: no row for boom\n");
    }
}

TEST(RunBatch, ThroughTheCommandLine)
{
    std::istringstream in("4 4 4 4 4 4 4 4 4 16\nfour\n");
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"--batch", "--jobs", "2"};
    // The word in the second line makes the status kExitUsage, and the first line still gets its
    // row.
    EXPECT_EQ(RunCommandLine(args, ",", in, out, err, false), kExitUsage);
    // The report's separator is the locale's; the CSV's is always a full stop.
    EXPECT_NE(out.str().find(",50.709617,"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "korvalo-cli: line 2: not ten integers\n");
}

TEST(BatchProgram, RealProcessReadsStandardInput)
{
    const TProgramRun run = RunProgram({"--batch"}, "1 1 1 1 1 1 0 0 0 0\n0 0 0 0 0 0 0 0 0 6\n");
    // The number is written out, not taken from a constant, because it is what a calling script
    // sees.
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

constexpr std::string_view kSmallShoe = "1 1 1 1 1 1 0 0 0 0\n";
// Ends with its line end, so rows can be joined as they are; the terminal test has to take it off.
constexpr std::string_view kSmallShoeRow = "1,1,1,1,1,1,0,0,0,0,720,312,312,96,50.000000,50.000000,"
                                           "97.500000,100.000000,120.000000,\n";

// Counts line ends, so a line that has not been completed adds nothing. Conditions for ReadUntil
// can therefore wait for whole rows.
size_t LineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(BatchProgram, EachRowAsSoonAsItsLineIsComplete)
{
    using namespace std::chrono_literals;
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        TChild cli({"--batch", "--jobs", jobs}, TChildStream::Pipe, TChildStream::Pipe,
                   TChildStream::Null);
        // Collects the output over all the reads, so each wait counts lines from the header on.
        std::string out;
        // The header comes before any input, each row with its line, while
        // the input is still open.
        TChild::ReadUntil(
            cli.OutputFd(), out, [](auto& t) { return LineCount(t) >= 1; }, 20s);
        EXPECT_EQ(out, std::string(kBatchHeader) + "\n");
        // The next line is not written until the row of the last one has come. A batch that waited
        // to fill a chunk would run into the time limit here.
        for (size_t rows = 1; rows <= 3; ++rows) {
            ASSERT_TRUE(cli.Write(std::string(kSmallShoe)));
            TChild::ReadUntil(
                cli.OutputFd(), out, [&](auto& t) { return LineCount(t) >= rows + 1; }, 20s);
            ASSERT_EQ(LineCount(out), rows + 1) << "row " << rows << " not seen before the end";
        }
        // Half a line is no row yet.
        ASSERT_TRUE(cli.Write("1 1 1 1 1"));
        // The header and three rows make four lines, so the condition should not come true. The
        // wait is meant to run its full 300 ms and find nothing new.
        TChild::ReadUntil(
            cli.OutputFd(), out, [](auto& t) { return LineCount(t) > 4; }, 300ms);
        EXPECT_EQ(LineCount(out), 4u);
        // Completes the same small shoe: five ones from the first half, then a one and four zeros.
        ASSERT_TRUE(cli.Write(" 1 0 0 0 0\n"));
        // The end of the input lets the program finish, and ReadAll needs that to reach the end of
        // the output.
        cli.CloseInput();
        out += TChild::ReadAll(cli.OutputFd(), 20s);
        EXPECT_EQ(cli.Wait(20s), kExitOk);
        std::string expected = std::string(kBatchHeader) + "\n";
        for (int k = 0; k < 4; ++k)
            expected += kSmallShoeRow;
        EXPECT_EQ(out, expected);
    }
}

TEST(BatchProgram, ProgressOnlyOnATerminalTheRowsDoNotGoTo)
{
    using namespace std::chrono_literals;
    // The second row comes late enough for the progress line to be due, which
    // it is a second after the batch started: the first row shows that it has.
    const auto run = [](TChildStream out) {
        TChild cli({"--batch"}, TChildStream::Pipe, out, TChildStream::Terminal);
        // The rows are read from wherever they were sent, the pipe or the terminal.
        const int rowsFd = out == TChildStream::Pipe ? cli.OutputFd() : cli.TerminalFd();
        std::string rows;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // pair.
        EXPECT_TRUE(cli.Write(std::string(kSmallShoe)));
        TChild::ReadUntil(
            rowsFd, rows, [](auto& t) { return LineCount(t) >= 2; }, 60s);
        // Half a second more than the delay, so the progress line is due when the second row
        // arrives.
        std::this_thread::sleep_for(1500ms);
        EXPECT_TRUE(cli.Write(std::string(kSmallShoe)));
        cli.CloseInput();
        // When the rows go to the terminal, the rest of them is read together with everything else
        // shown there.
        if (out == TChildStream::Pipe)
            rows += TChild::ReadAll(rowsFd, 20s);
        EXPECT_EQ(cli.Wait(20s), kExitOk);
        const std::string shown = TChild::ReadAll(cli.TerminalFd(), 2s);
        // For a pipe, the rows and what the terminal showed; for a terminal, an empty string and
        // all that appeared on it.
        return out == TChildStream::Pipe ? std::pair(rows, shown)
                                         : std::pair(std::string(), rows + shown);
    };

    // Rows and progress on one terminal: the rows alone, line after line.
    const auto [none, sameTerminal] = run(TChildStream::Terminal);
    // A terminal turns each line end into a carriage return and a line feed, so the expected text
    // has both.
    std::string expected = std::string(kBatchHeader) + "\r\n";
    for (int k = 0; k < 2; ++k)
        expected += std::string(kSmallShoeRow.substr(0, kSmallShoeRow.size() - 1)) + "\r\n";
    EXPECT_EQ(sameTerminal, expected);

    // Rows to a pipe: the progress line on the terminal, cleared at the end.
    const auto [rows, progress] = run(TChildStream::Pipe);
    EXPECT_EQ(rows, std::string(kBatchHeader) + "\n" + std::string(kSmallShoeRow) +
                        std::string(kSmallShoeRow));
    // Both shoes are counted, so the line was drawn after the second row.
    EXPECT_NE(progress.find("\r2 shoes, "), std::string::npos) << progress;
    EXPECT_TRUE(progress.ends_with("\r\x1b[K")) << progress;
}

TEST(BatchProgram, AReaderThatLeavesStopsTheBatch)
{
    using namespace std::chrono_literals;
    // With SIGPIPE ignored, a write to a closed pipe fails instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    // The last argument ignores the signal for the child too, so that it lives to report the
    // failed write and to choose its own status.
    TChild cli({"--batch", "--jobs", "4"}, TChildStream::Pipe, TChildStream::Pipe,
               TChildStream::Pipe, [] { std::signal(SIGPIPE, SIG_IGN); });
    // Writing blocks once the pipe is full, so it needs a thread of its own while this one reads
    // the rows.
    std::thread feeder([&] {
        std::string block;
        for (int k = 0; k < 1000; ++k)
            block += "4 4 4 4 4 4 4 4 4 16\n";
        // The input has no end of its own: the loop stops when a write fails. The batch therefore
        // has to end because of its output.
        while (cli.Write(block)) {
        }
    });
    std::string out;
    // Waits for the header and one row, so the reader leaves in the middle of a running batch.
    TChild::ReadUntil(
        cli.OutputFd(), out, [](auto& t) { return LineCount(t) >= 2; }, 20s);
    EXPECT_TRUE(out.starts_with(std::string(kBatchHeader) + "\n"));
    // Closing the reading end makes the program's next write to its output fail.
    close(cli.OutputFd());
    // Waits for the child before joining the feeder, whose writes do not fail until the child no
    // longer reads.
    const int status = cli.Wait(30s);
    feeder.join();
    EXPECT_EQ(status, kExitIoFailed);
    EXPECT_EQ(TChild::ReadAll(cli.ErrorFd(), 5s), "korvalo-cli: cannot write standard output\n");
    // Restored after the feeder has ended, since a write to the closed pipe under the default
    // action would end the test program.
    std::signal(SIGPIPE, SIG_DFL);
}

TEST(BatchProgram, ThreadsThatCannotStartAreAFailure)
{
#ifdef KORVALO_SANITIZED
    GTEST_SKIP() << "a sanitizer needs more address space than the limit leaves";
#else
    using namespace std::chrono_literals;
    // Address space for a few dozen thread stacks, far from 1024.
    TChild cli({"--batch", "--jobs", "1024"}, TChildStream::Pipe, TChildStream::Pipe,
               TChildStream::Pipe, [] {
                   // Shared among 1024 threads, 600,000,000 bytes come to less than 600,000 each,
                   // far below the usual stack of several megabytes. The hard limit is set along
                   // with the soft one, so an ordinary process cannot raise it again.
                   const rlimit limit{600'000'000, 600'000'000};
                   setrlimit(RLIMIT_AS, &limit);
               });
    // The result is not checked, because the row of this shoe is not expected: the run ends after
    // the header.
    cli.Write(std::string(kSmallShoe));
    cli.CloseInput();
    const std::string out = TChild::ReadAll(cli.OutputFd(), 20s);
    const std::string err = TChild::ReadAll(cli.ErrorFd(), 5s);
    EXPECT_EQ(cli.Wait(20s), kExitIoFailed);
    EXPECT_EQ(out, std::string(kBatchHeader) + "\n") << "the header is kept";
    // The text after the colon is left open, and just the part with the number of threads is
    // compared.
    EXPECT_TRUE(err.starts_with("korvalo-cli: cannot start 1024 threads: ")) << err;
#endif
}

TEST(BatchProgram, HelpDocumentsBatchAndEor)
{
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"--help"};
    // ASSERT, because without the help text the searches below would all fail for the same reason.
    ASSERT_EQ(RunCommandLine(args, ".", out, err), kExitOk);
    // Phrases from the options, the messages and the notes on order, each looked for by itself, so
    // the help can be laid out anew without breaking the test.
    for (const std::string_view text :
         {"--batch", "--jobs N", "--eor", "--csv", "not ten integers", "progress", "input order"}) {
        EXPECT_NE(out.str().find(text), std::string::npos) << text;
    }
    // The header on a line of its own, as it can be copied.
    EXPECT_NE(out.str().find("\n" + std::string(kBatchHeader) + "\n"), std::string::npos);
}

} // namespace
