/*
 * Runs RunRoads on string streams in place of the standard ones and checks the exit status, the
 * JSON on out and the message on err. Tests of the road contents go through RoadsJsonOf, which
 * expects success and returns the parsed object; refusals and the key order call Roads directly,
 * because they need the raw text. Expected cells are built by ResultMark, BigRoadMark and
 * ColourMark and compared as whole objects, so an extra or absent member fails too. Two failing
 * stream buffers near the end cover broken output and input, which must give kExitIoFailed and not
 * kExitUsage.
 */
#include "Roads.h"

#include "ExitStatus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct TRoadsRun
{
    int status;
    std::string out;
    std::string err;
};

TRoadsRun Roads(const std::string& input, int32_t rows = 6)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunRoads(in, out, err, rows);
    return {status, out.str(), err.str()};
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns json. After a failed run the parse below throws on empty text, which still
// fails the test.
json RoadsJsonOf(const std::string& input, int32_t rows = 6)
{
    const TRoadsRun run = Roads(input, rows);
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    // One object on one line.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
    return json::parse(run.out);
}

json ResultMark(int col, int row, const char* result, bool bankerPair, bool playerPair)
{
    return {{"col", col},
            {"row", row},
            {"result", result},
            {"banker_pair", bankerPair},
            {"player_pair", playerPair}};
}

// A Big Road cell is a result cell plus the count of ties resting on it; ties get no cell of their
// own on that road.
json BigRoadMark(int col, int row, const char* result, int ties, bool bankerPair, bool playerPair)
{
    json mark = ResultMark(col, row, result, bankerPair, playerPair);
    mark["ties"] = ties;
    return mark;
}

json ColourMark(int col, int row, const char* colour)
{
    return {{"col", col}, {"row", row}, {"colour", colour}};
}

TEST(RunRoads, ShortShoeFieldByField)
{
    // Big Road columns [B], [P, P], [B]: the leading tie and the tie after the
    // second Player count on the entries before them (the first on the first).
    // Big Eye Boy: (2,2) column 1 has exactly 1: blue; (3,1) columns 2 and 1
    // are 2 and 1 long: blue. Small Road would start at (3,2) or column 4.
    // Ask: a Banker is (3,2): Big Eye Boy column 2 has 2 >= 2 red, Small Road
    // column 1 exactly 1 blue, Cockroach Pig not started; a Player opens
    // column 4: columns 3 and 2 differ blue, columns 3 and 1 agree red.
    const json j = RoadsJsonOf("T B P.p P T B.bp\n");
    EXPECT_EQ(j["rows"], 6);
    // Six results fill column 0 from row 0 to row 5 exactly. Ties take a cell here, unlike on the
    // Big Road, so the two T tokens sit at rows 0 and 4.
    EXPECT_EQ(
        j["bead_plate"],
        json::array({ResultMark(0, 0, "T", false, false), ResultMark(0, 1, "B", false, false),
                     ResultMark(0, 2, "P", false, true), ResultMark(0, 3, "P", false, false),
                     ResultMark(0, 4, "T", false, false), ResultMark(0, 5, "B", true, true)}));
    EXPECT_EQ(j["big_road"], json::array({BigRoadMark(0, 0, "B", 1, false, false),
                                          BigRoadMark(1, 0, "P", 0, false, true),
                                          BigRoadMark(1, 1, "P", 1, false, false),
                                          BigRoadMark(2, 0, "B", 0, true, true)}));
    // The second blue has the colour of the first, so it goes below it to (0,1) and does not open
    // a column.
    EXPECT_EQ(j["big_eye_boy"], json::array({ColourMark(0, 0, "blue"), ColourMark(0, 1, "blue")}));
    EXPECT_EQ(j["small_road"], json::array());
    EXPECT_EQ(j["cockroach_pig"], json::array());
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. A
    // null stands for a road that has not started, which differs from either colour.
    EXPECT_EQ(j["ask"]["banker"],
              (json{{"big_eye_boy", "red"}, {"small_road", "blue"}, {"cockroach_pig", nullptr}}));
    EXPECT_EQ(j["ask"]["player"],
              (json{{"big_eye_boy", "blue"}, {"small_road", "red"}, {"cockroach_pig", nullptr}}));
}

// Compares raw text, because nlohmann::json sorts an object's keys and a parsed object could not
// show the order in which they were written.
TEST(RunRoads, KeysInTheDocumentedOrder)
{
    const TRoadsRun run = Roads("B T");
    // rfind with start 0 can match at the front alone, so a result of 0 means the output begins
    // with this text.
    EXPECT_EQ(run.out.rfind("{\"rows\":6,\"bead_plate\":[{\"col\":0,\"row\":0,\"result\":\"B\","
                            "\"banker_pair\":false,\"player_pair\":false},",
                            0),
              0U)
        << run.out;
    EXPECT_NE(run.out.find("\"big_road\":[{\"col\":0,\"row\":0,\"result\":\"B\",\"ties\":1,"
                           "\"banker_pair\":false,\"player_pair\":false}],\"big_eye_boy\":[],"
                           "\"small_road\":[],\"cockroach_pig\":[],\"ask\":{\"banker\":{"
                           "\"big_eye_boy\":null,\"small_road\":null,\"cockroach_pig\":null},"
                           "\"player\":{"),
              std::string::npos)
        << run.out;
}

TEST(RunRoads, BadTokensRefusedWithTheirPosition)
{
    struct TCase
    {
        const char* input;
        int position;
    };
    // Positions count tokens from 1, split at any white space: in "B\nP\n\tQ" the Q is token 3,
    // and in "B .b" the stray ".b" is token 2. The cases cover lower case, unknown letters, an
    // empty, repeated or unknown pair suffix, joined results and bytes outside ASCII.
    const TCase cases[] = {
        {"X", 1},         {"B X P", 2},     {"b", 1},     {"B P.x", 2},  {"B.", 1},
        {"B.bb", 1},      {"B.pp", 1},      {"BP", 1},    {"B.P", 1},    {"B .b", 2},
        {"B\nP\n\tQ", 3}, {"B P T b.", 4},  {"B,P", 1},   {"B.b.p", 1},  {"B P T B.bpb", 4},
        {"B\xC3\xA9", 1}, {"T T T T -", 5}, {"B.bpx", 1}, {"Banker", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.input);
        const TRoadsRun run = Roads(c.input);
        EXPECT_EQ(run.status, kExitUsage);
        // Good tokens ahead of the bad one must not leave partial output.
        EXPECT_EQ(run.out, "");
        // The blank after the number keeps "token 1" from matching "token 12".
        EXPECT_NE(run.err.find("token " + std::to_string(c.position) + " "), std::string::npos)
            << run.err;
    }
}

TEST(RunRoads, PairFlags)
{
    // Both orders of the suffix, bp and pb, mean the two pairs together.
    const json j = RoadsJsonOf("B.b P.p T.bp B.pb P");
    const std::vector<std::pair<bool, bool>> bead{
        {true, false}, {false, true}, {true, true}, {true, true}, {false, false}};
    // Stops here on a wrong size, since the loop indexes the array by the expected count.
    ASSERT_EQ(j["bead_plate"].size(), bead.size());
    for (size_t i = 0; i < bead.size(); ++i) {
        EXPECT_EQ(j["bead_plate"][i]["banker_pair"], bead[i].first) << i;
        EXPECT_EQ(j["bead_plate"][i]["player_pair"], bead[i].second) << i;
    }
    // The tie's pairs stay on the Bead Plate.
    const std::vector<std::pair<bool, bool>> big{
        {true, false}, {false, true}, {true, true}, {false, false}};
    // Four entries for five tokens: the tie has none, so index 2 is B.pb and index 3 the plain P.
    ASSERT_EQ(j["big_road"].size(), big.size());
    for (size_t i = 0; i < big.size(); ++i) {
        EXPECT_EQ(j["big_road"][i]["banker_pair"], big[i].first) << i;
        EXPECT_EQ(j["big_road"][i]["player_pair"], big[i].second) << i;
    }
}

TEST(RunRoads, EmptyInput)
{
    for (const char* input : {"", " \n\t\r\n "}) {
        // PrintToString escapes the control characters, so the trace of the blank input stays
        // readable.
        SCOPED_TRACE(::testing::PrintToString(input));
        const json j = RoadsJsonOf(input);
        EXPECT_EQ(j["rows"], 6);
        for (const char* road :
             {"bead_plate", "big_road", "big_eye_boy", "small_road", "cockroach_pig"})
            EXPECT_EQ(j[road], json::array()) << road;
        const json none = {
            {"big_eye_boy", nullptr}, {"small_road", nullptr}, {"cockroach_pig", nullptr}};
        EXPECT_EQ(j["ask"], (json{{"banker", none}, {"player", none}}));
    }
}

TEST(RunRoads, OtherRowCounts)
{
    // Three rows: the Bankers go down column 0 and along row 2 to (1,2); the
    // Players start at (1,0) and turn at row 1 above that tail.
    const json j = RoadsJsonOf("B B B B P P P", 3);
    EXPECT_EQ(j["rows"], 3);
    // Result i lands in column i / 3 and row i % 3, so the seventh, i = 6, opens column 2.
    const std::vector<std::pair<int, int>> bead{{0, 0}, {0, 1}, {0, 2}, {1, 0},
                                                {1, 1}, {1, 2}, {2, 0}};
    // The fourth Banker finds no row below 2 and moves right to (1,2). The third Player would go
    // to that cell, finds it taken and turns right to (2,1).
    const std::vector<std::pair<int, int>> big{{0, 0}, {0, 1}, {0, 2}, {1, 2},
                                               {1, 0}, {1, 1}, {2, 1}};
    ASSERT_EQ(j["bead_plate"].size(), bead.size());
    ASSERT_EQ(j["big_road"].size(), big.size());
    for (size_t i = 0; i < bead.size(); ++i) {
        EXPECT_EQ(j["bead_plate"][i]["col"], bead[i].first) << i;
        EXPECT_EQ(j["bead_plate"][i]["row"], bead[i].second) << i;
        EXPECT_EQ(j["big_road"][i]["col"], big[i].first) << i;
        EXPECT_EQ(j["big_road"][i]["row"], big[i].second) << i;
    }
    // With a single row there is nothing below, so the second Player of a streak goes straight to
    // the right.
    EXPECT_EQ(RoadsJsonOf("P P", 1)["big_road"][1]["col"], 1);
}

TEST(RunRoads, RowsOutsideTheGridRefused)
{
    // The values just past both ends of the range, and a negative one. The tokens are good, so the
    // refusal can come from the row count alone.
    for (const int32_t rows : {0, -1, kMaxRoadRows + 1}) {
        SCOPED_TRACE(rows);
        const TRoadsRun run = Roads("B P", rows);
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--rows"), std::string::npos);
    }
}

// A device that takes nothing, as a full disk or a closed pipe would.
class TRefusingBuffer : public std::streambuf
{
protected:
    // No put area is set, so single characters arrive here and blocks in xsputn. Both report
    // failure, whichever way the stream writes, and the stream then sets badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Input that breaks down after its first characters.
class TBrokenInput : public std::streambuf
{
public:
    // The get area covers the four characters without the terminating zero. FText is initialised
    // before this body runs, and the next read after the fourth character calls underflow.
    TBrokenInput() { setg(FText, FText, FText + 4); }

protected:
    // The input functions of std::istream catch this and set badbit, which is how a broken read
    // differs from a plain end of input with eofbit.
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    char FText[5] = "B P ";
};

TEST(RunRoads, OutputThatCannotBeWritten)
{
    TRefusingBuffer buffer;
    std::ostream out(&buffer);
    std::istringstream in("B P T");
    std::ostringstream err;
    EXPECT_EQ(RunRoads(in, out, err, 6), kExitIoFailed);
    EXPECT_EQ(err.str(), "korvalo-cli: cannot write standard output\n");
}

TEST(RunRoads, InputThatCannotBeRead)
{
    TBrokenInput buffer;
    std::istream in(&buffer);
    std::ostringstream out, err;
    EXPECT_EQ(RunRoads(in, out, err, 6), kExitIoFailed);
    // Two whole tokens were read before the failure, yet no roads may be printed from a part of
    // the input.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "korvalo-cli: cannot read standard input\n");
}

} // namespace
