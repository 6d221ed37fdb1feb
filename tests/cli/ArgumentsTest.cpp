/*
 * Checks that ReadArguments turns a list of arguments into a mode, shoe counts and options, or
 * into an error text. The two tests share one shape: a table row holds the arguments and what
 * should be read from them, and a loop runs the rows in turn. A row with a non-empty errorHas
 * expects a refusal, and its other expected fields are then not compared. The first table deals
 * with the report, help, batch and EOR modes and the job count, the second with bets, rules,
 * counts by rank and roads.
 */
#include "Arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ReadArguments, ModesSettingsAndUsageErrors)
{
    // Expected wherever no counts are given and the arguments are good, in the help and batch
    // modes too.
    const TShoeCounts eightDecks = TShoeCounts::Decks(8);
    const TShoeCounts oneDeck = TShoeCounts::Decks(1);
    // One deck by value: nine values of 4 cards and 16 cards worth ten, 52 in all, so reading it
    // must give Decks(1).
    const std::vector<std::string_view> deck{"4", "4", "4", "4", "4", "4", "4", "4", "4", "16"};
    // Puts the ten counts between two groups of options, so that options are tried on both sides
    // of them. Both lists are taken by value, so before can grow and be returned; the views in it
    // point at string literals and stay valid.
    const auto with = [&](std::vector<std::string_view> before,
                          std::vector<std::string_view> after = {}) {
        before.insert(before.end(), deck.begin(), deck.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    struct Case
    {
        const char* name;
        std::vector<std::string_view> args;
        TMode mode;
        TShoeCounts counts;
        bool csv;
        int32_t jobs;
        std::string errorHas; // empty when the arguments are good
    };
    // In the error rows the mode and the counts are fillers. "a word" gives x and ten counts and
    // expects "got 11": the number of counts is checked before what they say, and "1e3" is
    // reported by its place because there the number is right. A job count of 0 in a good row
    // means that --jobs was not given, which is why "--jobs 0" has to be an error; 0 and 1025 lie
    // just outside the range from 1 to 1024.
    const Case cases[] = {
        {"nothing: the report for eight decks", {}, TMode::Report, eightDecks, false, 0, ""},
        {"ten counts", with({}), TMode::Report, oneDeck, false, 0, ""},
        {"help", {"--help"}, TMode::Help, eightDecks, false, 0, ""},
        {"help wins over anything",
         {"--batch", "--help", "x"},
         TMode::Help,
         eightDecks,
         false,
         0,
         ""},
        {"batch", {"--batch"}, TMode::Batch, eightDecks, false, 0, ""},
        {"batch with jobs", {"--batch", "--jobs", "4"}, TMode::Batch, eightDecks, false, 4, ""},
        {"jobs first, with =", {"--jobs=12", "--batch"}, TMode::Batch, eightDecks, false, 12, ""},
        {"eor of eight decks", {"--eor"}, TMode::Eor, eightDecks, false, 0, ""},
        {"eor as CSV, options after the counts", with({"--eor"}, {"--csv"}), TMode::Eor, oneDeck,
         true, 0, ""},
        {"csv before eor", with({"--csv", "--eor"}), TMode::Eor, oneDeck, true, 0, ""},
        {"a count of nine",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         TMode::Report,
         {},
         false,
         0,
         "expected 10 counts, got 9"},
        {"a word", with({"x"}), TMode::Report, {}, false, 0, "expected 10 counts, got 11"},
        {"a bad count",
         {"4", "4", "4", "4", "4", "4", "4", "4", "4", "1e3"},
         TMode::Report,
         {},
         false,
         0,
         "count 10 is not a whole number: '1e3'"},
        {"unknown option", {"--fast"}, TMode::Report, {}, false, 0, "unknown option '--fast'"},
        {"a single dash is a count", {"-"}, TMode::Report, {}, false, 0, "got 1"},
        {"batch and eor", {"--batch", "--eor"}, TMode::Report, {}, false, 0, "do not go together"},
        {"batch with counts", with({"--batch"}), TMode::Report, {}, false, 0, "standard input"},
        {"csv alone", {"--csv"}, TMode::Report, {}, false, 0, "--csv goes with --eor"},
        {"jobs alone", {"--jobs", "2"}, TMode::Report, {}, false, 0, "--jobs goes with --batch"},
        {"a journal without --follow",
         {"--database", "j.sqlite"},
         TMode::Report,
         {},
         false,
         0,
         "--database goes with --follow"},
        {"a journal with = and no mode",
         {"--database=j.sqlite"},
         TMode::Report,
         {},
         false,
         0,
         "--database goes with --follow"},
        {"jobs without its number",
         {"--batch", "--jobs"},
         TMode::Report,
         {},
         false,
         0,
         "--jobs needs a number"},
        {"no jobs", {"--batch", "--jobs", "0"}, TMode::Report, {}, false, 0, "from 1 to 1024: '0'"},
        {"too many jobs", {"--batch", "--jobs=1025"}, TMode::Report, {}, false, 0, "'1025'"},
        {"negative jobs", {"--batch", "--jobs", "-3"}, TMode::Report, {}, false, 0, "'-3'"},
        {"jobs in words", {"--batch", "--jobs=all"}, TMode::Report, {}, false, 0, "'all'"},
        {"an empty jobs value", {"--batch", "--jobs="}, TMode::Report, {}, false, 0, "''"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the checks below are the same lines for every
        // row.
        SCOPED_TRACE(c.name);
        const TArgumentsOrError read = ReadArguments(c.args);
        if (!c.errorHas.empty()) {
            EXPECT_FALSE(read.Arguments.has_value());
            // A part of the message is enough, so its wording may change around that part. The
            // whole message is printed on a mismatch.
            EXPECT_NE(read.Error.find(c.errorHas), std::string::npos) << read.Error;
            // A refused list has no Arguments, so the comparisons below must not be reached.
            continue;
        }
        // ASSERT ends the test here, because the lines below read through the optional.
        ASSERT_TRUE(read.Arguments.has_value()) << read.Error;
        EXPECT_EQ(read.Arguments->Mode, c.mode);
        EXPECT_EQ(read.Arguments->Counts, c.counts);
        EXPECT_EQ(read.Arguments->Csv, c.csv);
        EXPECT_EQ(read.Arguments->Jobs, c.jobs);
    }
}

} // namespace

namespace {

TEST(ReadArguments, BetsRulesRanksAndRoads)
{
    // Thirteen counts, one for each rank, where the first test has ten, one for each value.
    const std::vector<std::string_view> ranks{"4", "4", "4", "4", "4", "4", "4",
                                              "4", "4", "4", "4", "4", "4"};
    const auto with = [&](std::vector<std::string_view> before) {
        before.insert(before.end(), ranks.begin(), ranks.end());
        return before;
    };
    struct Case
    {
        const char* name;
        std::vector<std::string_view> args;
        TMode mode;
        std::string rules;
        // Whether the counts came rank by rank, so that Ranks is filled in besides Counts.
        bool ranks;
        std::string errorHas;
    };
    // The mode in the error rows is not compared. Thirteen counts are good for --bets and --eor
    // but not for the plain report, which takes ten; twelve fit none of the forms 10, 13 and 52.
    // An empty value after "--rules=" is refused like a missing one. The rows 0 and 65 lie just
    // outside the range from 1 to 64.
    const Case cases[] = {
        {"bets alone", {"--bets"}, TMode::Bets, "", false, ""},
        {"bets with a preset", {"--bets", "--rules", "ez"}, TMode::Bets, "ez", false, ""},
        {"bets with a file after =",
         {"--rules=my.json", "--bets"},
         TMode::Bets,
         "my.json",
         false,
         ""},
        {"bets by rank", with({"--bets"}), TMode::Bets, "", true, ""},
        {"bets as CSV", {"--bets", "--csv"}, TMode::Bets, "", false, ""},
        {"eor with rules by rank", with({"--eor", "--rules", "tiger"}), TMode::Eor, "tiger", true,
         ""},
        {"batch of bets", {"--batch", "--bets", "--rules", "all"}, TMode::Batch, "all", false, ""},
        {"roads", {"--roads", "--rows", "8"}, TMode::Roads, "", false, ""},
        {"thirteen counts for the report", with({}), TMode::Report, "", false,
         "expected 10 counts"},
        {"twelve counts for bets",
         {"--bets", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         TMode::Bets,
         "",
         false,
         "expected 10, 13 or 52 counts, got 12"},
        {"rules without a value", {"--bets", "--rules"}, TMode::Bets, "", false, "--rules needs"},
        {"an empty rules value", {"--bets", "--rules="}, TMode::Bets, "", false, "--rules needs"},
        {"rules alone", {"--rules", "ez"}, TMode::Report, "", false, "--rules goes with"},
        {"batch CSV of bets",
         {"--batch", "--bets", "--csv"},
         TMode::Batch,
         "",
         false,
         "--csv goes with"},
        {"eor and bets", {"--eor", "--bets"}, TMode::Eor, "", false, "--bets is not needed"},
        {"roads with counts", {"--roads", "4"}, TMode::Roads, "", false, "standard input"},
        {"roads and batch", {"--roads", "--batch"}, TMode::Roads, "", false, "goes with none"},
        {"roads with rules", {"--roads", "--rules", "ez"}, TMode::Roads, "", false, "--rows only"},
        {"rows alone", {"--rows", "6"}, TMode::Report, "", false, "--rows goes with --roads"},
        {"no rows", {"--roads", "--rows", "0"}, TMode::Roads, "", false, "from 1 to 64: '0'"},
        {"too many rows", {"--roads", "--rows=65"}, TMode::Roads, "", false, "'65'"},
        {"rows without a number", {"--roads", "--rows"}, TMode::Roads, "", false, "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TArgumentsOrError read = ReadArguments(c.args);
        if (!c.errorHas.empty()) {
            EXPECT_FALSE(read.Arguments.has_value());
            EXPECT_NE(read.Error.find(c.errorHas), std::string::npos) << read.Error;
            continue;
        }
        ASSERT_TRUE(read.Arguments.has_value()) << read.Error;
        EXPECT_EQ(read.Arguments->Mode, c.mode);
        EXPECT_EQ(read.Arguments->Rules, c.rules);
        // Checked in both directions: Ranks must also stay empty when no ranks were given.
        EXPECT_EQ(read.Arguments->Ranks.has_value(), c.ranks);
        // The four ranks worth ten, 4 cards each, add up to the 16 of Decks(1), and the other nine
        // values keep their 4. Counts is compared just for these rows, since the table has no
        // column for it.
        if (c.ranks) {
            // Thirteen ranks of four make one deck by value.
            EXPECT_EQ(read.Arguments->Counts, TShoeCounts::Decks(1));
        }
    }
    // Rows has no column in the table either, so its value is checked here with a number inside
    // the range.
    EXPECT_EQ(
        ReadArguments(std::vector<std::string_view>{"--roads", "--rows", "3"}).Arguments->Rows, 3);
}

} // namespace
