// A shoe's coups as CSV and JSON: one row per complete coup with the facts of
// the coup and the EVs it was dealt against, recomputed here from the counts.
#include "ShoeExport.h"

#include "ShoeSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits on bare commas and knows no quoting, so it suits only rows whose fields hold no comma.
// getline cuts at the \n and leaves the \r, which is required on every line and then dropped.
std::vector<std::vector<std::string>> CsvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        // The added comma saves an empty last field: getline yields nothing after a final
        // separator, so "8," would give one field, while "8,," gives "8" and an empty one.
        std::istringstream cells(line + ",");
        while (std::getline(cells, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// The EVs before a coup, from the walk of the table rather than the compiled tally.
std::vector<long double> EvsFor(const TRuleSet& rules, const TRankCounts& left, int32_t n)
{
    // n must be the sum of the counts in left, since the two are passed separately. The EVs come
    // out in the order of the rules' bets, the order the ev_ columns are held to.
    const TOutcomeDistribution outcomes = DistributeShoe(left.Values(), n, Table());
    const TPairTally pairs = TallyPairs(left, n);
    std::vector<long double> evs;
    for (const TBetOdds& odds : EvaluateBets(rules, outcomes, &pairs))
        evs.push_back(odds.Ev);
    return evs;
}

class ShoeExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 2 burned face up leaves the counts; cards burned face down stay in them as unseen,
        // so coup 1 is dealt from 51.
        ASSERT_TRUE(FShoe.Burn(2).Accepted());
        // Banker natural; Player stands and Banker draws; a pair on each side; an open coup.
        DealAll(FShoe, "10 3 J 5  3 2 3 3 4  9 4 9 4  A");
    }
    TShoe FShoe{TShoeSetup::FromDecks(1), Rules("ez"), Compiled()};
};

TEST_F(ShoeExport, CsvRowPerCompleteCoup)
{
    const auto rows = CsvRows(ExportCsv(FShoe));
    // The header and three coups: the open coup begun by the A gets no row.
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> header = {"coup",
                                             "P1",
                                             "B1",
                                             "P2",
                                             "B2",
                                             "P3",
                                             "B3",
                                             "player_total",
                                             "banker_total",
                                             "winner",
                                             "player_natural",
                                             "banker_natural",
                                             "player_pair",
                                             "banker_pair",
                                             "cards_left",
                                             "ev_ez_banker",
                                             "ev_player",
                                             "ev_tie",
                                             "ev_dragon7",
                                             "ev_panda8"};
    EXPECT_EQ(rows[0], header);
    // In coup 2 Player's 3 and 3 make 6 and stand, so P3 stays an empty cell, while Banker's 5
    // draws the 4 for 9. Cards left are those before the coup: 51, then 51 - 4 = 47, then 47 - 5 =
    // 42.
    const std::vector<std::vector<std::string>> facts = {
        {"1", "10", "3", "J", "5", "", "", "0", "8", "banker", "0", "1", "0", "0", "51"},
        {"2", "3", "2", "3", "3", "", "4", "6", "9", "banker", "0", "0", "1", "0", "47"},
        {"3", "9", "4", "9", "4", "", "", "8", "8", "tie", "1", "1", "1", "1", "42"},
    };
    // Cards left before each coup: 52 less the face-up burn and the coups' cards.
    TRankCounts left = TRankCounts::Decks(1);
    --left[2];
    int32_t n = 51;
    const std::vector<std::string> dealt = {"10 3 J 5", "3 2 3 3 4", "9 4 9 4"};
    for (size_t i = 0; i < facts.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i + 1];
        // Asserted, not expected, because the lines below read the row up to its last column.
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 15), facts[i]);
        // Worked out before the coup's own cards are taken off below; the other way round these
        // would be the EVs of the next coup.
        const std::vector<long double> evs = EvsFor(FShoe.Rules(), left, n);
        for (size_t b = 0; b < evs.size(); ++b)
            EXPECT_NEAR(std::stod(row[15 + b]), static_cast<double>(evs[b]), 1e-10)
                << header[15 + b];
        for (const int32_t rank : RanksOf(dealt[i])) {
            --left[rank];
            --n;
        }
    }
}

TEST_F(ShoeExport, JsonHasTheShoeAndTheSameCoups)
{
    const TShoeFacts facts{7, "2026-12-18T10:00:00Z", ""};
    const nlohmann::json json = nlohmann::json::parse(ExportJson(FShoe, facts));
    EXPECT_EQ(json["shoe"]["id"], 7);
    EXPECT_EQ(json["shoe"]["started"], "2026-12-18T10:00:00Z");
    EXPECT_TRUE(json["shoe"]["ended"].is_null());
    EXPECT_EQ(json["shoe"]["decks"], 1);
    EXPECT_EQ(json["shoe"]["counts"]["K"], 4);
    // The fixture names no cut card, so 14 is the default that FromDecks fills in.
    EXPECT_EQ(json["shoe"]["cut_card"], 14);
    ASSERT_EQ(json["coups"].size(), 3u);
    // The CSV, held to worked values in the test above, is the yardstick for the JSON here.
    const auto csv = CsvRows(ExportCsv(FShoe));
    for (size_t i = 0; i < 3; ++i) {
        const auto& coup = json["coups"][i];
        const auto& row = csv[i + 1];
        EXPECT_EQ(std::to_string(coup["coup"].get<int>()), row[0]);
        for (size_t slot = 0; slot < 6; ++slot) {
            // The CSV's column names serve as the JSON keys: slot 0 reads column 1, "P1", and slot
            // 5 reads column 6, "B3".
            const auto& rank = coup[csv[0][slot + 1]];
            // A third card not drawn is null in the JSON and an empty cell in the CSV.
            EXPECT_EQ(rank.is_null() ? "" : rank.get<std::string>(), row[slot + 1]);
        }
        EXPECT_EQ(coup["winner"], row[9]);
        EXPECT_EQ(coup["banker_natural"].get<bool>(), row[11] == "1");
        EXPECT_EQ(coup["cards_left"].get<int>(), std::stoi(row[14]));
        // Column 18 is ev_dragon7: fifteen facts, then the EVs of ez_banker, player and tie come
        // before it.
        EXPECT_NEAR(coup["ev"]["dragon7"].get<double>(), std::stod(row[18]), 1e-10);
    }
}

} // namespace

// A shoe that tracks suits exports each card with its suit.
TEST(ShoeExportSuits, EachCardWithItsSuit)
{
    // Two decks, because the King of suit 0 is dealt twice and one deck holds it once.
    TShoe shoe(TShoeSetup::FromDecks(2, kDefaultCutCard, true), *PresetRuleSet("live_pairs"),
               Compiled());
    // Banker's natural 9 ends the coup.
    for (const auto& [rank, suit] : {std::pair{kKing, 0}, {9, 1}, {kKing, 0}, {kKing, 3}})
        ASSERT_TRUE(shoe.Deal(rank, suit).Accepted());
    const std::string csv = ExportCsv(shoe);
    // The leading line break pins the match to the start of a row, and stopping at the winner
    // leaves flags and EVs out. Suits 0, 1 and 3 show as spade, heart and club.
    EXPECT_NE(csv.find("\r\n1,K\u2660,9\u2665,K\u2660,K\u2663,,,0,9,banker"), std::string::npos)
        << csv;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(ExportJson(shoe, {}));
    EXPECT_EQ(json["coups"][0]["P2"], "K\u2660");
    EXPECT_EQ(json["coups"][0]["B2"], "K\u2663");
}
