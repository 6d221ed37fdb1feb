/*
 * Checks the odds report line by line: four counts, then five percentages, each handed to a
 * callback as text. Tallies go in either as literals or through TallyOf, which has the engine
 * check and tally a shoe first, and Lines gathers what comes out. The report's two building
 * blocks, a ratio taken from a tally and a fixed-point formatter, are also tested alone for zero
 * denominators, rounding and refused arguments.
 */
#include "OddsReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const TShoeTally& tally, std::string_view separator = ".")
{
    std::vector<std::string> lines;
    // The callback copies each view into a string of its own, so the lines can be compared after
    // the report has returned.
    ReportLines(tally, separator, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TShoeTally TallyOf(const TShoeCounts& counts)
{
    static const TCoupPatterns table = BuiltPatterns();
    const TShoeCheck check = CheckShoe(counts);
    EXPECT_TRUE(check.Accepted());
    return TallyShoe(counts, check.CardTotal, table);
}

TEST(ReportLines, KnownShoes)
{
    struct Case
    {
        const char* name;
        TShoeTally tally;
        std::vector<std::string> lines;
    };
    // The last row can be followed by hand: Banker's share is 312 / 624 = 50%, its return 1.95
    // times that, 97.5%, Player's return twice 50%, and the tie's 9 * 96 / 720 = 120%. Ties are
    // left out of the first four ratios.
    const Case cases[] = {
        {"eight decks",
         {4998398275503360, 2292252566437888, 2230518282592256, 475627426473216},
         {"所有的組合: 4998398275503360", "開莊的組合: 2292252566437888",
          "開閒的組合: 2230518282592256", "開和的組合: 475627426473216", "莊/(莊+閒): 50.6825%",
          "閒/(莊+閒): 49.3175%", "莊的回報率: 98.8308%", "閒的回報率: 98.6350%",
          "和的回報率: 85.6404%"}},
        {"one deck",
         {14658134400, 6737232640, 6548674432, 1372227328},
         {"所有的組合: 14658134400", "開莊的組合: 6737232640", "開閒的組合: 6548674432",
          "開和的組合: 1372227328", "莊/(莊+閒): 50.7096%", "閒/(莊+閒): 49.2904%",
          "莊的回報率: 98.8838%", "閒的回報率: 98.5808%", "和的回報率: 84.2539%"}},
        {"one each of 1 to 6",
         {720, 312, 312, 96},
         {"所有的組合: 720", "開莊的組合: 312", "開閒的組合: 312", "開和的組合: 96",
          "莊/(莊+閒): 50.0000%", "閒/(莊+閒): 50.0000%", "莊的回報率: 97.5000%",
          "閒的回報率: 100.0000%", "和的回報率: 120.0000%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.tally), c.lines);
    }
}

TEST(ReportLines, EngineFiguresForEightDecks)
{
    EXPECT_EQ(Lines(TallyOf(TShoeCounts::Decks(8))).at(6), "莊的回報率: 98.8308%");
}

TEST(ReportLines, SeparatorReachesEveryRatio)
{
    const auto lines = Lines({720, 312, 312, 96}, ",");
    EXPECT_EQ(lines[3], "開和的組合: 96");
    EXPECT_EQ(lines[4], "莊/(莊+閒): 50,0000%");
    EXPECT_EQ(lines[8], "和的回報率: 120,0000%");
}

TEST(ReportLines, AllTiesStopAfterTheCounts)
{
    std::vector<std::string> lines;
    try {
        // No side wins, so the first ratio is 0 / 0 and throws after the four counts have gone
        // out. The lines are collected outside the try so that they can still be compared.
        ReportLines({720, 0, 0, 720}, ".",
                    [&](std::string_view line) { lines.emplace_back(line); });
        FAIL() << "expected a TReportError";
    } catch (const TReportError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"所有的組合: 720", "開莊的組合: 0", "開閒的組合: 0",
                                               "開和的組合: 720"}));
}

TEST(ReportLines, TieReturnIsExactWhereNineTiesExceedInt64)
{
    // 1449 ten-value cards and one Ace: almost every coup ties and 9 T is past 2^63.
    TShoeCounts counts;
    counts[kAce] = 1;
    counts[kTenValue] = 1449;
    const TShoeTally t = TallyOf(counts);
    ASSERT_GT(t.Ties, INT64_MAX / 9);

    // 900 T / Total by long division in wider integers, to five decimals.
    __extension__ using Wide = __int128;
    // 900 is the nine-fold return of a tie times 100 for percent.
    const Wide numerator = Wide{t.Ties} * 900;
    const Wide whole = numerator / t.Total;
    // The remainder carries the division on for five truncated decimals. Adding 5 and dividing by
    // 10 rounds them to four, and a carry such as 99996 to 10000 runs over into the whole part.
    const Wide fifthDecimals = (numerator % t.Total) * 100000 / t.Total;
    const Wide rounded = whole * 10000 + (fifthDecimals + 5) / 10;
    const std::string digits = std::to_string(static_cast<long long>(rounded));
    const std::string expected =
        digits.substr(0, digits.size() - 4) + "." + digits.substr(digits.size() - 4);
    EXPECT_EQ(Lines(t).at(8), "和的回報率: " + expected + "%");
}

TEST(ReportRatio, ZeroDenominatorsThrow)
{
    EXPECT_THROW((void)ReportRatio({0, 0, 0, 0}, TReportRatio::TieReturn), TReportError);
    // 5 over 5 - 5 is a nonzero value over zero, reported with another text than the 0 / 0 of an
    // all-tie shoe.
    try {
        (void)ReportRatio({0, 5, -5, 0}, TReportRatio::BankerShare);
        FAIL();
    } catch (const TReportError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

TEST(FormatFixed, TwoStepRounding)
{
    struct Case
    {
        long double value;
        int32_t decimals;
        std::string_view separator;
        std::string text;
    };
    // Halves round away from zero, so 2.5 gives 3 and -0.00005 gives -0.0001, while a negative
    // that rounds to nothing loses its sign. Zero decimals leave the separator out, and a
    // separator may take several bytes.
    const Case cases[] = {
        // Just below the half, but 18 digits make it a half, which then rounds up.
        {12.34565L, 4, ".", "12.3457"},
        {99.99995L, 4, ".", "100.0000"},
        {0.0L, 4, ".", "0.0000"},
        {-0.0L, 4, ".", "0.0000"},
        {-0.00004L, 4, ".", "0.0000"},
        {-0.00005L, 4, ".", "-0.0001"},
        {-12.5L, 4, ".", "-12.5000"},
        {0.00005L, 4, ".", "0.0001"},
        {0.000049L, 4, ".", "0.0000"},
        {1e-30L, 4, ".", "0.0000"},
        {9.99995L, 4, ".", "10.0000"},
        {50.68254L, 4, ",", "50,6825"},
        {50.68255L, 4, "\u066b", "50\u066b6826"},
        {123456789012.0L, 4, ".", "123456789012.0000"},
        {1e20L, 4, ".", "100000000000000000000.0000"},
        {85.64043L, 6, ".", "85.640430"},
        {2.5L, 0, ".", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.separator), c.text);
    }
}

TEST(FormatFixed, DecimalsOutOfRangeThrow)
{
    for (const int32_t decimals : {-1, kMaxDecimals + 1, INT32_MAX, INT32_MIN})
        EXPECT_THROW((void)FormatFixed(123.4L, decimals, "."), std::invalid_argument) << decimals;
    // The 2 is one digit before the separator and one byte for the separator itself.
    EXPECT_EQ(FormatFixed(0.5L, kMaxDecimals, ".").size(), size_t(kMaxDecimals) + 2);
}

} // namespace
