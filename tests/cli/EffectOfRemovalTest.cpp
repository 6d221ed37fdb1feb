/*
 * Runs the command line in process with --eor and compares what it prints with figures worked out
 * here by other means. Expected figures start from the integer tallies of a shoe, or from a
 * brute-force deal of a small one, and stay exact fractions until they are rounded to five
 * decimals as text, so the comparison is of strings and needs no tolerance. The CSV output is
 * checked first against those fractions; the table test then takes the CSV cells as its expected
 * text and checks their placement and decimal separator. The last test covers shoes where no card
 * can be removed and a refused count.
 */
#include "EffectOfRemoval.h"

#include "BruteForceCoup.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Exact rational arithmetic, apart from the program's long double: every
// figure below is a quotient of integers formed from the tallies.
__extension__ using TWide = __int128;

// The patterns are built on the first call and shared by every later tally in the process.
const TCoupPatterns& Table()
{
    static const TCoupPatterns table = BuiltPatterns();
    return table;
}

// Takes the counts alone, so that it fits the same std::function slot as the brute force.
TShoeTally ByTallyShoe(const TShoeCounts& counts)
{
    return TallyShoe(counts, CheckShoe(counts).CardTotal, Table());
}

TWide Power10(int exponent)
{
    TWide power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// numerator / denominator with five decimals, the last rounded half away from
// zero, by long division of the exact quotient.
std::string FiveDecimals(TWide numerator, TWide denominator)
{
    constexpr int kDecimals = 5;
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0)
        numerator = -numerator;
    if (denominator < 0)
        denominator = -denominator;
    // The signs are already stripped, so quotient and remainder are both non-negative. 1/16 gives
    // 0 remainder 1, and the five steps below bring scaled to 6250.
    TWide scaled = numerator / denominator;
    TWide remainder = numerator % denominator;
    for (int k = 0; k < kDecimals; ++k) {
        remainder *= 10;
        scaled = scaled * 10 + remainder / denominator;
        remainder %= denominator;
    }
    // The next digit alone decides: it is 5 or more exactly when the remainder is at least half
    // the denominator. A carry runs through scaled into the whole part, so 0.999996 becomes 100000
    // and prints as 1.00000.
    if (remainder * 10 / denominator >= 5)
        ++scaled;
    // Leading zeros are lost in the integer and must be put back: 6250 is padded to 06250, giving
    // 0.06250 and not 0.6250.
    std::string decimals = std::to_string(static_cast<long long>(scaled % Power10(kDecimals)));
    decimals.insert(0, static_cast<size_t>(kDecimals) - decimals.size(), '0');
    // The sign is decided after rounding, so a tiny negative value such as -1/1000000 prints as
    // 0.00000 without a minus.
    const std::string sign = negative && scaled != 0 ? "-" : "";
    return sign + std::to_string(static_cast<long long>(scaled / Power10(kDecimals))) + "." +
           decimals;
}

// The three expectations of a tally in percent, each as numerator over Total:
// Banker 195 B - 100 (B + P) (1.95 B less the stake, in hundredths),
// Player 100 (2 P - (B + P)), Tie 100 (9 T - Total).
std::array<TWide, 3> PercentNumerators(const TShoeTally& t)
{
    // Copied into the wide type first, so the products below are formed in 128 bits. With 5 Banker
    // wins, 4 Player wins and 1 tie in 10, the numerators are 75, -100 and -100, that is 7.5, -10
    // and -10 percent.
    const TWide b = t.BankerWins, p = t.PlayerWins, ties = t.Ties, total = t.Total;
    return {195 * b - 100 * (b + p), 100 * (2 * p - (b + p)), 100 * (9 * ties - total)};
}

std::vector<std::string> ExpectedFigures(const TShoeTally& tally)
{
    std::vector<std::string> figures;
    for (const TWide numerator : PercentNumerators(tally))
        figures.push_back(FiveDecimals(numerator, tally.Total));
    return figures;
}

// a'/T' - a/T = (a' T - a T') / (T T').
std::vector<std::string> ExpectedChanges(const TShoeTally& before, const TShoeTally& after)
{
    const std::array<TWide, 3> a = PercentNumerators(before);
    const std::array<TWide, 3> b = PercentNumerators(after);
    std::vector<std::string> changes;
    // The exact difference is rounded once; subtracting two figures already rounded could be off
    // in the last decimal. A positive change means the removal raised the expectation. The
    // denominator is widened before it is multiplied, as a product of two totals can outgrow 64
    // bits.
    for (size_t k = 0; k < 3; ++k)
        changes.push_back(FiveDecimals(b[k] * before.Total - a[k] * after.Total,
                                       TWide{before.Total} * after.Total));
    return changes;
}

std::vector<std::string> SplitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline reports no empty part after a final separator, so it is added here: "a,," gives
    // three parts. Rows with an empty note therefore still have nine cells, and output that ends
    // in a newline has one extra empty line. Empty text gives no parts.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

struct TEorRun
{
    int status;
    std::string out;
    std::string err;
};

TEorRun RunEor(std::vector<std::string_view> args, std::string_view separator = ".")
{
    std::ostringstream out, err;
    args.insert(args.begin(), "--eor");
    const int status = RunCommandLine(args, separator, out, err);
    return {status, out.str(), err.str()};
}

// The views returned point into keep, which must outlive them and stay unchanged. Another call
// with the same keep invalidates the earlier views.
std::vector<std::string_view> CountArgs(const TShoeCounts& counts, std::vector<std::string>& keep)
{
    keep.clear();
    for (const int32_t count : counts.ByValue)
        keep.push_back(std::to_string(count));
    // Views are taken only once keep is full, since growing the vector could move the strings they
    // point at.
    return {keep.begin(), keep.end()};
}

TEST(EffectOfRemoval, CsvAgainstExactFractions)
{
    struct Case
    {
        const char* name;
        TShoeCounts counts;
        std::function<TShoeTally(const TShoeCounts&)> tally;
    };
    // The first two shoes use the program's own integer tally and so test the arithmetic and the
    // layout; the third checks the tallies too. Zero counts in the last two reach the rows that
    // have nothing to remove.
    const Case cases[] = {
        {"eight decks", TShoeCounts::Decks(8), ByTallyShoe},
        {"one deck without sevens", TShoeCounts{{4, 4, 4, 4, 4, 4, 0, 4, 4, 16}}, ByTallyShoe},
        // Small enough for the brute force to deal every sequence of the shoe and of each removal.
        {"eight cards, four values missing", TShoeCounts{{2, 1, 1, 1, 0, 0, 1, 0, 0, 2}},
         oracle::DealEverySequence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> keep;
        std::vector<std::string_view> args = CountArgs(c.counts, keep);
        args.insert(args.begin(), "--csv");
        const TEorRun run = RunEor(args);
        ASSERT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = SplitOn(run.out, '\n');
        ASSERT_EQ(lines.size(), 13u) << run.out; // header, shoe, ten values, and the final line end
        EXPECT_EQ(lines[0],
                  "card,count,banker,player,tie,banker_change,player_change,tie_change,note");

        const TShoeTally shoe = c.tally(c.counts);
        const std::vector<std::string> shoeRow = SplitOn(lines[1], ',');
        ASSERT_EQ(shoeRow.size(), 9u);
        EXPECT_EQ(shoeRow[0], "shoe");
        EXPECT_EQ(shoeRow[1], std::to_string(CheckShoe(c.counts).CardTotal));
        EXPECT_EQ(std::vector(shoeRow.begin() + 2, shoeRow.begin() + 5), ExpectedFigures(shoe));

        const char* const labels[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T"};
        for (int32_t value = kAce; value <= kTenValue; ++value) {
            SCOPED_TRACE(labels[value - 1]);
            // The header and the shoe row come first, so the ace, value 1, is at index 2.
            const std::vector<std::string> row =
                SplitOn(lines[static_cast<size_t>(value + 1)], ',');
            ASSERT_EQ(row.size(), 9u);
            EXPECT_EQ(row[0], labels[value - 1]);
            EXPECT_EQ(row[1], std::to_string(c.counts[value]));
            if (c.counts[value] == 0) {
                // Three figures and three changes are blank, and the note takes the last cell.
                std::vector<std::string> empty(6, "");
                empty.emplace_back(kNoneToRemoveText);
                EXPECT_EQ(std::vector(row.begin() + 2, row.end()), empty);
                continue;
            }
            // A copy, because c.counts must stay whole for the next value's removal.
            TShoeCounts fewer = c.counts;
            --fewer[value];
            const TShoeTally after = c.tally(fewer);
            EXPECT_EQ(std::vector(row.begin() + 2, row.begin() + 5), ExpectedFigures(after));
            EXPECT_EQ(std::vector(row.begin() + 5, row.begin() + 8), ExpectedChanges(shoe, after));
            EXPECT_EQ(row[8], "");
        }
    }
}

TEST(EffectOfRemoval, EightDecksAsPublished)
{
    const TEorRun run = RunEor({"--csv"});
    ASSERT_EQ(run.status, kExitOk);
    // No counts are given, so this also pins the default shoe of 416 cards. The four closing
    // commas leave the three changes and the note empty.
    EXPECT_NE(run.out.find("\nshoe,416,-1.05791,-1.23508,-14.35963,,,,\n"), std::string::npos)
        << run.out;
}

// Characters on a terminal, not bytes.
size_t Width(std::string_view text)
{
    // In UTF-8 each byte after a character's first has the form 10xxxxxx, so counting the other
    // bytes counts characters: U+066B is D9 AB and counts once.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

TEST(EffectOfRemoval, TableAlignedWithTheSeparator)
{
    const TShoeCounts counts{{4, 4, 4, 4, 4, 4, 0, 4, 4, 16}};
    std::vector<std::string> keep;
    std::vector<std::string_view> csvArgs = CountArgs(counts, keep);
    csvArgs.insert(csvArgs.begin(), "--csv");
    const std::vector<std::string> csvLines = SplitOn(RunEor(csvArgs).out, '\n');
    const std::vector<std::string> columns{"banker",        "player",        "tie",
                                           "banker change", "player change", "tie change"};

    // U+066B, the Arabic decimal separator: two bytes but one character wide.
    for (const std::string separator : {".", ",", "\u066b"}) {
        SCOPED_TRACE(separator);
        const TEorRun table = RunEor(CountArgs(counts, keep), separator);
        ASSERT_EQ(table.status, kExitOk);
        const std::vector<std::string> lines = SplitOn(table.out, '\n');
        ASSERT_EQ(lines.size(), 14u) << table.out; // caption, header, shoe, ten values, line end
        const std::string& header = lines[1];
        ASSERT_TRUE(header.starts_with("card  count  ")) << header;

        // Where each column of figures ends: under the end of its header.
        std::vector<size_t> columnEnds;
        for (size_t from = 0; const std::string& column : columns) {
            // The search goes on from the end of the previous header, which keeps the columns in
            // order. Positions are in bytes and become widths only when stored.
            from = header.find(column, from) + column.size();
            columnEnds.push_back(Width(header.substr(0, from)));
        }
        for (size_t k = 2; k < 13; ++k) {
            const std::string& line = lines[k];
            // The table has a caption line above its header and the CSV has none, so table line k
            // matches CSV line k - 1.
            const std::vector<std::string> cells = SplitOn(csvLines[k - 1], ',');
            EXPECT_TRUE(line.starts_with(cells[0] + " ")) << line;
            // A row with a note has no figures to align; the note must close the line after two
            // spaces.
            if (!cells[8].empty()) {
                EXPECT_TRUE(line.ends_with("  " + cells[8])) << line;
                continue;
            }
            // Stops at the first empty cell, so the shoe row is checked for its three expectations
            // and not for changes.
            for (size_t from = 0, column = 0; column < columns.size() && !cells[column + 2].empty();
                 ++column) {
                std::string figure = cells[column + 2];
                figure.replace(figure.find('.'), 1, separator);
                // Searching from the end of the last figure keeps equal figures in one row from
                // matching the same place twice.
                const size_t at = line.find(figure, from);
                ASSERT_NE(at, std::string::npos) << line << " lacks " << figure;
                from = at + figure.size();
                // Compared in characters, since a two-byte separator shifts the byte offsets of
                // every figure after the first while the columns on screen stay put.
                EXPECT_EQ(Width(line.substr(0, from)), columnEnds[column]) << line;
            }
        }
    }
}

TEST(EffectOfRemoval, ShoesWithoutARemovableCard)
{
    // Six cards are still accepted as a shoe, but taking one out would leave five, so the ace row
    // carries a note in place of figures.
    const TEorRun six = RunEor({"--csv", "1", "1", "1", "1", "1", "1", "0", "0", "0", "0"});
    ASSERT_EQ(six.status, kExitOk);
    EXPECT_NE(six.out.find("\nA,1,,,,,,," + std::string(kTooFewToRemoveText) + "\n"),
              std::string::npos)
        << six.out;
    // A value that is absent gets the none-to-remove note even though this shoe is also too small
    // for a removal.
    EXPECT_NE(six.out.find("\nT,0,,,,,,," + std::string(kNoneToRemoveText) + "\n"),
              std::string::npos);

    // The leading -1 is read as a count and not as an unknown option, as the message about
    // negative numbers shows. Nothing may reach standard output.
    const TEorRun rejected = RunEor({"-1", "0", "0", "0", "0", "0", "0", "0", "0", "6"});
    EXPECT_EQ(rejected.status, kExitUsage);
    EXPECT_EQ(rejected.out, "");
    EXPECT_EQ(rejected.err, "不可以輸入負數\n");
}

} // namespace
