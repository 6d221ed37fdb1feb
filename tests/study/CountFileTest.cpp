// Count files: what is read, a round trip through the writer, and every
// refusal with the place and the fault.
#include "CountFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

TEST(CountFile, ReadsACount)
{
    const TCountOrError read = ParseCountFile(R"({
  "name": "dragon7-l2-running",
  "bet": "dragon7",
  "tags": [1, 0, 0, -1, -1, -1, -1, 2, 2, 0],
  "kind": "running",
  "trigger": 0.5,
  "start": -32
})",
                                              "d.json");
    // The assertion ends the test here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(read.Count) << read.Error;
    const TCount& c = *read.Count;
    EXPECT_EQ(c.Name, "dragon7-l2-running");
    EXPECT_EQ(c.Bet, "dragon7");
    EXPECT_EQ(c.Tags, (std::vector<int32_t>{1, 0, 0, -1, -1, -1, -1, 2, 2, 0}));
    EXPECT_EQ(c.Kind, TCountKind::Running);
    EXPECT_EQ(c.Trigger, 0.5);
    EXPECT_EQ(c.Start, -32);

    // A start left out reads as 0, and a list of thirteen tags, one for each rank, is taken as
    // well as the list of ten values above.
    const TCountOrError noStart = ParseCountFile(
        R"({"name":"p","bet":"player_pair","tags":[1,0,0,0,0,0,0,0,0,2,-3,0,5],"kind":"true","trigger":-2})",
        "p.json");
    ASSERT_TRUE(noStart.Count) << noStart.Error;
    EXPECT_EQ(noStart.Count->Start, 0);
    EXPECT_EQ(noStart.Count->Tags.size(), 13u);
    EXPECT_EQ(noStart.Count->Kind, TCountKind::True);
}

TEST(CountFile, WritesWhatItReads)
{
    for (const std::string_view name : CountPresetNames()) {
        // With six decks the running preset has a start of -24, so the start has to survive the
        // text too and cannot just fall back to its default.
        const TCount count = *PresetCount(name, 6);
        const TCountOrError back = ParseCountFile(CountFileText(count), "back.json");
        ASSERT_TRUE(back.Count) << back.Error;
        EXPECT_EQ(*back.Count, count);
    }
}

TEST(CountFile, RefusesWithThePlaceAndTheFault)
{
    // Left without braces and without a trigger so that a case can add its own ending; the missing
    // trigger is itself one of the faults.
    const std::string good =
        R"("name": "n", "bet": "dragon7", "tags": [0,0,0,-1,-1,-1,-1,2,2,0], "kind": "true")";
    struct TCase
    {
        std::string Text;
        // A part of the expected message, searched for anywhere in it; some cases therefore leave
        // out the place, or stop before the end.
        std::string Error;
    };
    // Places are line and column counted from 1, and for a bad value they point at its key: "bet"
    // opens at column 15 although 'dragon8' stands further on. Tags are numbered from 1 too, so
    // tag 8 is the element at index 7.
    const std::vector<TCase> cases = {
        {"{" + good + ", \"trigger\": 4,\n \"trigger\": 5}",
         "c.json:2:2: the key 'trigger' is given twice in one object (first at 1:"},
        {"{" + good + ",\n  \"trigger\": 4, \"colour\": 1}", "c.json:2:17: unknown key 'colour'"},
        {"{" + good + "}", "c.json: no \"trigger\""},
        {"{" + good + ", \"trigger\": \"4\"}", "\"trigger\" must be a number"},
        {"{" + good + ", \"trigger\": 1e7}", "\"trigger\" must be a number from"},
        {"{" + good + ", \"trigger\": 4, \"start\": 1.5}", "\"start\" must be a whole number"},
        {"{" + good + ", \"trigger\": 4, \"start\": 20000}", "\"start\" must be a whole number"},
        {R"({"name": "n", "bet": "dragon8", "tags": [0,0,0,0,0,0,0,0,0,0], "kind": "true", "trigger": 1})",
         "c.json:1:15: unknown bet id 'dragon8'"},
        {R"({"name": "n", "bet": "dragon7", "tags": [0,0,0,0,0,0,0,0,0], "kind": "true", "trigger": 1})",
         "c.json:1:33: \"tags\" must be a list of 10 integers"},
        {R"({"name": "n", "bet": "dragon7", "tags": [0,0,0,0,0,0,0,0.5,0,0], "kind": "true", "trigger": 1})",
         "tag 8 of \"tags\" must be a whole number from -100 to 100"},
        {R"({"name": "n", "bet": "dragon7", "tags": [0,0,0,0,0,0,0,101,0,0], "kind": "true", "trigger": 1})",
         "tag 8 of \"tags\" must be a whole number from -100 to 100"},
        {R"({"name": "n", "bet": "dragon7", "tags": [0,0,0,0,0,0,0,0,0,0], "kind": "false", "trigger": 1})",
         "\"kind\" must be \"true\" or \"running\""},
        {R"({"name": "", "bet": "dragon7", "tags": [0,0,0,0,0,0,0,0,0,0], "kind": "true", "trigger": 1})",
         "c.json:1:2: \"name\" must be a string that is not empty"},
        {"[1, 2]", "c.json: a count must be a JSON object"},
        {"{\"name\": \"n\",\n  \"bet\" \"dragon7\"}", "c.json:2:17: parse error"},
        {"", "c.json:1:1: parse error"},
        // Too large even to read: placed where the parser stopped, not thrown past the reader.
        {"{" + good + ", \"trigger\": 1e999}",
         "c.json:1:95: the number 1e999 is too large to read"},
    };
    for (const TCase& c : cases) {
        const TCountOrError read = ParseCountFile(c.Text, "c.json");
        EXPECT_FALSE(read.Count) << c.Text;
        EXPECT_NE(read.Error.find(c.Error), std::string::npos)
            << "for " << c.Text << "\n got: " << read.Error << "\n want: " << c.Error;
    }
}

TEST(CountFile, LoadsOnlyASmallRegularFile)
{
    EXPECT_NE(LoadCountFile("/").Error.find("a directory, not a regular file"), std::string::npos);
    // The process id keeps the names of test runs side by side apart in a shared directory.
    const std::string missing =
        ::testing::TempDir() + "/korvalo-no-count-" + std::to_string(getpid());
    EXPECT_NE(LoadCountFile(missing).Error.find("no such file"), std::string::npos);
    const std::string path = ::testing::TempDir() + "/korvalo-count-" + std::to_string(getpid());
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before LoadCountFile opens the file.
    std::ofstream(path) << CountFileText(*PresetCount("tiger-l3-true", 8));
    const TCountOrError read = LoadCountFile(path);
    ASSERT_TRUE(read.Count) << read.Error;
    EXPECT_EQ(read.Count->Bet, "tiger");
    // Opening again truncates the file, so it holds one byte more than the limit. Blanks alone
    // would fail to parse as well, and the expected words show that the size is judged first.
    std::ofstream(path) << std::string(kMaxCountFileBytes + 1, ' ');
    EXPECT_NE(LoadCountFile(path).Error.find("larger than"), std::string::npos);
    std::remove(path.c_str());
}

} // namespace
