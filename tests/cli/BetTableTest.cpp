// --bets and --eor with a rule set, below the argument reader: the table and
// the CSV of a shoe, pair bets of a value shoe, and the effect of removal held
// to EVs formed independently by the walk of the table.
#include "BetTable.h"

#include "OddsReport.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// getline yields no empty field after a final separator, so that field is added by hand: "a,b,"
// gives three parts, the last of them empty. Empty text gives no parts at all. The checks below on
// the number of CSV fields rely on this.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// The optional is dereferenced unchecked, so these counts have to be accepted by FromCounts.
// Thirteen ranks of 32 cards make 416, the total passed along with this shoe.
TBetShoe EightDecksByRank()
{
    const TRankCounts ranks = TRankCounts::Decks(8);
    return *TBetShoe::FromCounts(ranks.ByRank);
}

TEST(BetTable, ShoesFromTenOrThirteenCounts)
{
    const std::vector<int32_t> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::optional<TBetShoe> values = TBetShoe::FromCounts(ten);
    ASSERT_TRUE(values);
    EXPECT_FALSE(values->Ranks);
    // Counts are indexed by card value from 1, so the seventh count is found at index 7. With ten
    // counts the ranks stay unset.
    EXPECT_EQ(values->Values[7], 7);
    const std::vector<int32_t> thirteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const std::optional<TBetShoe> ranks = TBetShoe::FromCounts(thirteen);
    ASSERT_TRUE(ranks && ranks->Ranks);
    // Ten, jack, queen and king share one value, so their four counts are added up: 46 cards of
    // value ten.
    EXPECT_EQ(ranks->Values[kTenValue], 10 + 11 + 12 + 13);
    EXPECT_FALSE(TBetShoe::FromCounts(std::vector<int32_t>(11, 4)));
}

TEST(BetTable, TableOfEightDecks)
{
    const TRuleSet rules = *PresetRuleSet("standard");
    const TBetShoe shoe = EightDecksByRank();
    std::ostringstream out;
    WriteBetTable(rules, BetOddsOf(rules, shoe, 416, Compiled()), ",", out);
    const std::vector<std::string> lines = Split(out.str(), '\n');
    // The table opens with a note, then the column heads, then the first line of the first bet,
    // which is why fixed indices 0, 1 and 2 are used.
    EXPECT_NE(lines[0].find("a push counts as a bet made"), std::string::npos);
    EXPECT_EQ(lines[1].substr(0, 3), "bet");
    // banker: win, push, lose; the EV on the first line of the bet, aligned at the right.
    EXPECT_EQ(lines[2].substr(0, 6), "banker");
    // EVs are shown in percent of the stake. For the banker: (0.95 * 2292252566437888 -
    // 2230518282592256) / 4998398275503360 = -0.010579, printed with the separator passed in.
    EXPECT_TRUE(lines[2].ends_with("-1,0579")) << lines[2];
    EXPECT_NE(lines[2].find("0,95"), std::string::npos);
    EXPECT_EQ(lines[1].size(), lines[2].size()) << "columns out of line";
    // Each rank has 32 cards, so a second card matches the first in 31 of 415 cases: 12 * 31/415 -
    // 1 = -0.103614.
    EXPECT_NE(out.str().find("-10,3614"), std::string::npos); // the pairs at 11 to 1
}

TEST(BetTable, PairBetsOfAValueShoeNeedRanks)
{
    const TRuleSet rules = *PresetRuleSet("standard");
    // Ten counts by value cannot tell a jack from a king, so a pair bet has no probability here.
    // The other bets are still evaluated.
    const TBetShoe shoe = *TBetShoe::FromCounts(TShoeCounts::Decks(8).ByValue);
    const std::vector<TBetOdds> odds = BetOddsOf(rules, shoe, 416, Compiled());
    std::ostringstream table;
    WriteBetTable(rules, odds, ".", table);
    EXPECT_NE(table.str().find("player_pair  needs rank counts"), std::string::npos) << table.str();
    std::ostringstream csv;
    WriteBetCsv(rules, odds, csv);
    // The CSV keeps the row and its pay but leaves probability and EV empty. The newline in front
    // ties the match to the start of a row.
    EXPECT_NE(csv.str().find("\nplayer_pair,win,11,,\n"), std::string::npos) << csv.str();
}

TEST(BetTable, CsvRowsAddUp)
{
    const TRuleSet rules = *PresetRuleSet("all");
    std::ostringstream out;
    WriteBetCsv(rules, BetOddsOf(rules, EightDecksByRank(), 416, Compiled()), out);
    const std::vector<std::string> lines = Split(out.str(), '\n');
    EXPECT_EQ(lines[0], "bet,line,pays,probability,ev");
    std::map<std::string, double> sums;
    std::map<std::string, std::string> evs;
    size_t rows = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        const std::vector<std::string> f = Split(lines[i], ',');
        ASSERT_EQ(f.size(), 5u) << lines[i];
        // One row stands for one line of a bet, so the probabilities are gathered by bet id. stod
        // throws on an empty field, so each bet in this set has to be computable from ranks.
        sums[f[0]] += std::stod(f[3]);
        // Ten digits must follow the point: "-0.1435962878" has 13 characters with the point at
        // index 2, and 13 - 2 - 1 = 10.
        EXPECT_EQ(f[4].size() - f[4].find('.') - 1, 10u) << lines[i];
        // The EV belongs to the whole bet and is repeated on each of its rows, so the texts have
        // to be identical, not merely close.
        if (evs.count(f[0])) {
            EXPECT_EQ(evs[f[0]], f[4]) << "the EV differs between rows of " << f[0];
        }
        evs[f[0]] = f[4];
        ++rows;
    }
    // The rule set itself says how many rows to expect, so a line that is dropped or written twice
    // is noticed.
    size_t expectedRows = 0;
    for (const TBet& bet : rules.Bets)
        expectedRows += bet.Def->Lines.size();
    EXPECT_EQ(rows, expectedRows);
    // A printed probability is off by at most half of the tenth decimal, 5e-11, so 1e-9 leaves
    // room for twenty rows of one bet.
    for (const auto& [bet, sum] : sums)
        EXPECT_NEAR(sum, 1.0, 1e-9) << bet;
    // (9 T - Total) / Total from the eight-deck tally 475627426473216 of 4998398275503360.
    EXPECT_EQ(evs.at("tie"), "-0.1435962878");
}

TEST(BetTable, FractionsWithTenDecimals)
{
    struct Case
    {
        long double value;
        const char* text;
    };
    // The two values of size 4e-11 lie below half of the last decimal and round to zero, and the
    // negative one must lose its minus sign. 0.12345678916 rounds up in its tenth decimal.
    const Case cases[] = {{-0.1435962877872382L, "-0.1435962878"},
                          {0.00000000004L, "0.0000000000"},
                          {-0.00000000004L, "0.0000000000"},
                          {-1, "-1.0000000000"},
                          {40, "40.0000000000"},
                          {0.12345678916L, "0.1234567892"},
                          {0, "0.0000000000"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatFraction(c.value), c.text);
    // Wherever the long double's own rounding is not in doubt, the report's rounding agrees.
    std::mt19937_64 random(10);
    for (int k = 0; k < 10000; ++k) {
        // Values run from about -0.33 to 4. Dividing as long double gives quotients with digits
        // well past the tenth decimal, so exact halves are not to be expected.
        const long double value = std::uniform_real_distribution<double>(-1.0, 12.0)(random) / 3.0L;
        EXPECT_EQ(FormatFraction(value), FormatFixed(value, 10, ".")) << static_cast<double>(value);
    }
}

TEST(BetTable, PaysPrintAsGiven)
{
    struct Case
    {
        long double pays;
        const char* separator;
        const char* text;
    };
    // Pays carry no trailing zeros, no separator when whole and no exponent when small. The Arabic
    // separator takes two bytes in UTF-8, so the separator is a string and not a char.
    const Case cases[] = {{0.95L, ".", "0.95"}, {40, ".", "40"},   {0.5L, ",", "0,5"},
                          {-1, ".", "-1"},      {0, ".", "0"},     {1.125L, ".", "1.125"},
                          {12.5L, "٫", "12٫5"}, {100, ",", "100"}, {0.000001L, ".", "0.000001"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatPays(c.pays, c.separator), c.text);
}

// EVs of a shoe by the walk of the table and the pair events, apart from the compiled evaluator.
std::vector<long double> WalkEv(const TRuleSet& rules, const TRankCounts& ranks)
{
    const TShoeCounts values = ranks.Values();
    const int32_t n = CheckShoe(values).CardTotal;
    // Pairs are tallied from the ranks, since the values have already folded the four ten-valued
    // ranks into one.
    const TPairTally pairs = TallyPairs(ranks, n);
    std::vector<long double> ev;
    // The result keeps one EV for each evaluated bet, in the order returned. The caller matches it
    // to the rule set's bets by index.
    for (const TBetOdds& odds : EvaluateBets(rules, DistributeShoe(values, n, Table()), &pairs))
        ev.push_back(odds.Ev);
    return ev;
}

TEST(BetTable, EffectOfRemovalByRank)
{
    const TRuleSet rules = *PresetRuleSet("all");
    TRankCounts ranks = TRankCounts::Decks(1);
    ranks[kQueen] = 0; // none to remove
    const TBetShoe shoe = *TBetShoe::FromCounts(ranks.ByRank);
    // One deck without its four queens has 48 cards, and that total is passed with the shoe.
    const TBetEffect effect = BetEffectOfRemoval(rules, shoe, 48, Compiled());
    const std::vector<long double> base = WalkEv(rules, ranks);
    ASSERT_EQ(effect.Removals.size(), 13u);
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        // Ranks count from 1 and the removals from 0. The queen keeps her entry though she cannot
        // be removed, so later ranks do not shift.
        const TBetRemoval& removal = effect.Removals[static_cast<size_t>(rank - 1)];
        SCOPED_TRACE(removal.Card);
        EXPECT_EQ(removal.Card, RankName(rank));
        if (rank == kQueen) {
            EXPECT_FALSE(removal.Unremovable.empty());
            EXPECT_TRUE(removal.Change.empty());
            continue;
        }
        // Each rank is taken from a fresh copy of the full shoe, so the removals do not add up.
        TRankCounts fewer = ranks;
        --fewer[rank];
        const std::vector<long double> after = WalkEv(rules, fewer);
        // The change is the EV after removal less the EV before. The two sides are computed on
        // different paths and round differently, hence a tolerance.
        for (size_t b = 0; b < rules.Bets.size(); ++b)
            EXPECT_NEAR(static_cast<double>(removal.Change[b]),
                        static_cast<double>(after[b] - base[b]), 1e-15)
                << rules.Bets[b].Def->Id;
    }
    // Only a pair bet tells a J from a K: every other bet changes alike.
    const auto& jack = effect.Removals[kJack - 1];
    const auto& king = effect.Removals[kKing - 1];
    for (size_t b = 0; b < rules.Bets.size(); ++b)
        if (rules.Bets[b].Def->Events == TBetEvents::Outcome) {
            // Taking out a jack or a king leaves the same shoe by value, so equality is exact
            // here.
            EXPECT_EQ(jack.Change[b], king.Change[b]);
        }
}

TEST(BetTable, EffectOfRemovalTables)
{
    const TRuleSet rules = *PresetRuleSet("ez");
    TShoeCounts values{};
    values[kAce] = 1;
    values[2] = 5;
    values[kTenValue] = 1;
    // One ace, five twos and one ten make seven cards, one more than the smallest shoe allowed, so
    // a single removal is still possible.
    const TBetShoe shoe = *TBetShoe::FromCounts(values.ByValue);
    const TBetEffect effect = BetEffectOfRemoval(rules, shoe, 7, Compiled());
    std::ostringstream csv;
    WriteBetEorCsv(rules, effect, csv);
    const std::vector<std::string> lines = Split(csv.str(), '\n');
    EXPECT_EQ(lines[0], "card,count,ez_banker,player,tie,dragon7,panda8,note");
    EXPECT_EQ(lines[1].substr(0, 7), "shoe,7,");
    // An ace out leaves six cards; a 3 is not there; nothing can go below six.
    EXPECT_EQ(Split(lines[2], ',').size(), 8u);
    // Card, count, five bets and the note make eight fields. The row ends in a comma because a
    // removal that worked has an empty note.
    EXPECT_TRUE(lines[2].ends_with(",")) << lines[2];
    // Rows follow header, full shoe, ace, two, three, so the 3 is at index 4, with its five bet
    // fields empty.
    EXPECT_EQ(lines[4], "3,0,,,,,,cannot be removed: none in the shoe");
    std::ostringstream table;
    WriteBetEorTable(rules, effect, ".", table);
    EXPECT_NE(table.str().find("\n3         0  cannot be removed: none in the shoe\n"),
              std::string::npos)
        << table.str();
}

} // namespace
