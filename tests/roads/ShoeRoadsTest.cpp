#include "ShoeRoads.h"

#include "TextbookRoads.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using oracle::Coups;
using TCells = std::vector<std::pair<int, int>>;

TCells CellsOf(const TRoad& road)
{
    TCells cells;
    for (const TRoadMark& mark : road.Marks)
        cells.emplace_back(mark.Col, mark.Row);
    return cells;
}

// "R" for red and "B" for blue, in the order placed.
std::string ColoursOf(const TRoad& road)
{
    std::string colours;
    for (const TRoadMark& mark : road.Marks)
        colours += mark.Kind == TMarkKind::Red ? 'R' : mark.Kind == TMarkKind::Blue ? 'B' : '?';
    return colours;
}

std::vector<int> LengthsOf(const TRoad& road)
{
    std::vector<int> lengths;
    for (int32_t column = 0; column < road.LogicalColumns(); ++column)
        lengths.push_back(road.ColumnLength(column));
    return lengths;
}

// A streak of `count` cells down column `col` from the top.
TCells Down(int col, int count)
{
    TCells cells;
    for (int row = 0; row < count; ++row)
        cells.emplace_back(col, row);
    return cells;
}

// `count` cells along `row` from column `col` on.
TCells Right(int col, int row, int count)
{
    TCells cells;
    for (int k = 0; k < count; ++k)
        cells.emplace_back(col + k, row);
    return cells;
}

TCells Join(std::initializer_list<TCells> parts)
{
    TCells cells;
    for (const TCells& part : parts)
        cells.insert(cells.end(), part.begin(), part.end());
    return cells;
}

TEST(BeadPlate, EveryCoupDownColumnsOfTheRowCount)
{
    struct TCase
    {
        const char* name;
        int32_t rows;
        const char* coups;
        TCells cells;
    };
    const TCase cases[] = {
        // Ties take a bead like any result; the seventh bead opens column 1.
        {"six rows", 6, "BPTTBPB", Join({Down(0, 6), {{1, 0}}})},
        {"four rows", 4, "TTTTTB", Join({Down(0, 4), Down(1, 2)})},
        {"one row", 1, "BPT", Right(0, 0, 3)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TCoup> coups = Coups(c.coups);
        const TRoads roads = RoadsOf(coups, c.rows);
        const TRoad& bead = roads.BeadPlate();
        EXPECT_EQ(CellsOf(bead), c.cells);
        EXPECT_EQ(bead.DrawnColumns, c.cells.back().first + 1);
        ASSERT_EQ(bead.Marks.size(), coups.size());
        for (size_t i = 0; i < coups.size(); ++i)
            EXPECT_EQ(bead.Marks[i].Kind, static_cast<TMarkKind>(coups[i].Result));
    }
}

TEST(BigRoad, Layout)
{
    struct TCase
    {
        const char* name;
        int32_t rows;
        std::string coups;
        TCells cells;
        std::vector<int> lengths;
    };
    const std::string eight(8, 'B');
    const TCase cases[] = {
        {"streaks go down, a change starts the next column at the top",
         6,
         "BBBPPB",
         Join({Down(0, 3), Down(1, 2), Down(2, 1)}),
         {3, 2, 1}},
        {"a tie neither breaks nor extends a streak", 6, "BTBTTB", Down(0, 3), {3}},
        // Rows 0 to 5 of column 0, then right along the bottom row.
        {"dragon tail along the bottom row", 6, eight, Join({Down(0, 6), Right(1, 5, 2)}), {8}},
        // The Player column starts at column 1, one right of column 0's start,
        // not right of the tail; the Banker after it at column 2.
        {"a new column starts one right of the previous start",
         6,
         eight + "PB",
         Join({Down(0, 6), Right(1, 5, 2), {{1, 0}}, {{2, 0}}}),
         {8, 1, 1}},
        // (1, 5) holds the first column's tail, so the Player streak turns at row 4.
        {"a tail turns right above an earlier tail",
         6,
         eight + "PPPPPPP",
         Join({Down(0, 6), Right(1, 5, 2), Down(1, 5), Right(2, 4, 2)}),
         {8, 7}},
        // The third column meets the second one's tail at (2, 4) and turns at row 3.
        {"a later column's tail meets an earlier tail",
         6,
         eight + "PPPPPPP" + "BBBBB",
         Join({Down(0, 6), Right(1, 5, 2), Down(1, 5), Right(2, 4, 2), Down(2, 4), {{3, 3}}}),
         {8, 7, 5}},
        // Two rows: the Player streak turns along the top row right away; the
        // Banker after it finds (2, 0) and (3, 0) taken and starts at (4, 0).
        {"a start on a taken top cell moves right",
         2,
         "BBBPPPBB",
         Join({Down(0, 2), {{1, 1}}, {{1, 0}}, Right(2, 0, 2), Down(4, 2)}),
         {3, 3, 2}},
        {"one row", 1, "BBPB", Right(0, 0, 4), {2, 1, 1}},
        // Six down column 0 and 24 along the bottom row; the Player column
        // then stops at row 4 above the tail.
        {"a streak of 30",
         6,
         std::string(30, 'B') + "PPPPPPP",
         Join({Down(0, 6), Right(1, 5, 24), Down(1, 5), Right(2, 4, 2)}),
         {30, 7}},
        // The bottom cell is row 63, the last bit of a column's word.
        {"64 rows", 64, std::string(70, 'P'), Join({Down(0, 64), Right(1, 63, 6)}), {70}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRoads roads = RoadsOf(Coups(c.coups), c.rows);
        const TRoad& big = roads.BigRoad();
        EXPECT_EQ(CellsOf(big), c.cells);
        EXPECT_EQ(LengthsOf(big), c.lengths);
        int maxCol = 0;
        for (const auto& [col, row] : c.cells)
            maxCol = std::max(maxCol, col);
        EXPECT_EQ(big.DrawnColumns, maxCol + 1);
    }
}

TEST(BigRoad, TiesAndPairs)
{
    using TCounts = std::pair<int32_t, int32_t>; // Banker pairs, Player pairs
    struct TCase
    {
        const char* name;
        const char* coups;
        std::vector<int32_t> ties; // per Big Road entry
        int32_t leadingTies;       // still waiting for the first entry
        std::vector<std::pair<bool, bool>> pairs;
        std::vector<TCounts> tiePairs; // of the ties counted on each entry
    };
    const TCase cases[] = {
        {"only ties wait", "TT", {}, 2, {}, {}},
        {"leading ties go to the first entry", "TTB", {2}, 0, {{false, false}}, {{0, 0}}},
        {"leading ties and the tie after the first entry add up",
         "TTBTP",
         {3, 0},
         0,
         {{}, {}},
         {{0, 0}, {0, 0}}},
        {"ties count on the entry before them", "BTTTPT", {3, 1}, 0, {{}, {}}, {{0, 0}, {0, 0}}},
        {"ties inside a streak", "BTBTTB", {1, 2, 0}, 0, {{}, {}, {}}, {{0, 0}, {0, 0}, {0, 0}}},
        // A tie has no Big Road cell: its pairs go with its count, apart from the entry's own.
        {"pairs on the entry of their coup, a tie's on the entry before it",
         "BbPpTbpBbp",
         {0, 1, 0},
         0,
         {{true, false}, {false, true}, {true, true}},
         {{0, 0}, {1, 1}, {0, 0}}},
        {"the pairs of leading ties wait with them and go to the first entry",
         "TbTpTbBTbPTpB",
         {4, 1, 0},
         0,
         {{}, {}, {}},
         {{3, 1}, {0, 1}, {0, 0}}},
        {"the pairs of ties a later entry follows stay where they were",
         "PTpTbpTPB",
         {3, 0, 0},
         0,
         {{}, {}, {}},
         {{1, 2}, {0, 0}, {0, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRoads roads = RoadsOf(Coups(c.coups));
        const TRoad& big = roads.BigRoad();
        ASSERT_EQ(big.Marks.size(), c.ties.size());
        ASSERT_EQ(c.tiePairs.size(), c.ties.size());
        for (size_t i = 0; i < big.Marks.size(); ++i) {
            EXPECT_EQ(big.Marks[i].Ties, c.ties[i]) << "entry " << i;
            EXPECT_EQ(big.Marks[i].BankerPair, c.pairs[i].first) << "entry " << i;
            EXPECT_EQ(big.Marks[i].PlayerPair, c.pairs[i].second) << "entry " << i;
            EXPECT_EQ(TCounts(big.Marks[i].TieBankerPairs, big.Marks[i].TiePlayerPairs),
                      c.tiePairs[i])
                << "entry " << i;
        }
        EXPECT_EQ(roads.LeadingTies(), c.leadingTies);
    }
}

TEST(BeadPlate, PairsOfEveryCoup)
{
    const TRoads roads = RoadsOf(Coups("BbPpTbpB"));
    const std::vector<std::pair<bool, bool>> expected{
        {true, false}, {false, true}, {true, true}, {false, false}};
    ASSERT_EQ(roads.BeadPlate().Marks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(roads.BeadPlate().Marks[i].BankerPair, expected[i].first) << i;
        EXPECT_EQ(roads.BeadPlate().Marks[i].PlayerPair, expected[i].second) << i;
    }
}

TEST(DerivedRoads, StartingPointsAndColours)
{
    struct TCase
    {
        const char* coups;
        int32_t k;
        const char* colours; // R red, B blue
    };
    // Column lengths and the reasoning for each mark, with n the column and m the depth.
    const TCase cases[] = {
        // [1,1]: no column 2 entry at depth 2 and no column 3 yet.
        {"BP", 1, ""},
        // [1,2]: starts at (2, 2); column 1 has exactly m - 1 = 1: blue.
        {"BPP", 1, "B"},
        // [1,1,1]: column 2 has one entry, so the start is column 3's first;
        // columns 2 and 1 both have 1: red.
        {"BPB", 1, "R"},
        // [2,1,1]: the start is (3, 1); columns 2 and 1 differ: blue.
        {"BBPB", 1, "B"},
        // [2,3]: (2,2) column 1 has >= 2: red; (2,3) column 1 has exactly 2: blue.
        {"BBPPP", 1, "RB"},
        // [1,4]: (2,2) blue; (2,3) and (2,4) column 1 has fewer than m - 1: red.
        {"BPPPP", 1, "BRR"},
        // [2,1,1,1,1]: (3,1) 1 vs 2 blue; (4,1) 1 vs 1 red; (5,1) red.
        {"BBPBPB", 1, "BRR"},
        // [2,1,1,2]: (3,1) blue; (4,1) 1 vs 1 red; (4,2) column 3 has exactly 1: blue.
        {"BBPBPP", 1, "BRB"},
        // [3,1,2]: (3,1) column 2 has 1, column 1 has 3: blue; (3,2) column 2 has exactly 1: blue.
        {"BBBPBB", 1, "BB"},
        // Small Road, k = 2.
        // [1,1,1]: column 3 has one entry and there is no column 4.
        {"BPB", 2, ""},
        // [1,1,2]: starts at (3,2); column 1 has exactly 1: blue.
        {"BPBB", 2, "B"},
        // [1,1,1,1]: starts at (4,1); columns 3 and 1 both have 1: red.
        {"BPBP", 2, "R"},
        // [2,1,1,1,1]: (4,1) columns 3 and 1: 1 vs 2 blue; (5,1) columns 4 and 2: red.
        {"BBPBPB", 2, "BR"},
        // [2,1,1,2]: (4,1) blue; (4,2) column 2 has exactly 1: blue.
        {"BBPBPP", 2, "BB"},
        // [3,1,2]: starts at (3,2); column 1 has 3 >= 2: red.
        {"BBBPBB", 2, "R"},
        // Cockroach Pig, k = 3.
        {"BPBP", 3, ""},
        // [1,1,1,2]: starts at (4,2); column 1 has exactly 1: blue.
        {"BPBPP", 3, "B"},
        // [1,1,1,1,1]: starts at (5,1); columns 4 and 1 both have 1: red.
        {"BPBPB", 3, "R"},
        // [2,1,1,1,1]: (5,1) columns 4 and 1: 1 vs 2 blue.
        {"BBPBPB", 3, "B"},
        // [2,1,1,1,3]: (5,1) blue; (5,2) column 2 has exactly 1: blue; (5,3) fewer: red.
        {"BBPBPBBB", 3, "BBR"},
        // The same columns with ties between: ties are not entries.
        {"TBTBPTBPBBTBT", 3, "BBR"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.coups) + ", k = " + std::to_string(c.k));
        const TRoads roads = RoadsOf(Coups(c.coups));
        EXPECT_EQ(ColoursOf(roads.Road(DerivedRoadId(c.k))), c.colours);
    }
}

TEST(DerivedRoads, LaidOutLikeTheBigRoad)
{
    struct TCase
    {
        const char* name;
        std::string coups;
        int32_t k;
        TCells cells;
    };
    // Alternating results make every column one long, so from (3, 1) on every
    // Big Eye Boy mark is red: ten columns give eight reds, the last two on
    // the bottom row's tail.
    const TCase cases[] = {
        {"one colour turns along the bottom", "BPBPBPBPBP", 1, Join({Down(0, 6), Right(1, 5, 2)})},
        // [2,1,1,2] gives blue, red, blue: three columns of one.
        {"each change of colour starts a column", "BBPBPP", 1, Right(0, 0, 3)},
        // [2,1,1,1,1] gives blue, red, red.
        {"a colour repeated goes down", "BBPBPB", 1, {{0, 0}, {1, 0}, {1, 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRoads roads = RoadsOf(Coups(c.coups));
        EXPECT_EQ(CellsOf(roads.Road(DerivedRoadId(c.k))), c.cells);
    }
}

TEST(AskRoad, MarksAfterBankerAndPlayer)
{
    using TMarks = TAskMarks;
    constexpr auto R = TMarkKind::Red;
    constexpr auto B = TMarkKind::Blue;
    struct TCase
    {
        const char* coups;
        TMarks banker;
        TMarks player;
    };
    const TCase cases[] = {
        {"", {}, {}},
        {"TT", {}, {}},
        // [1]: a Banker is (1,2) and a Player (2,1), both before every start.
        {"B", {}, {}},
        // [1,1]: a Banker opens column 3, 1 vs 1: red; a Player is (2,2), column 1 has 1: blue.
        {"BP", {R, {}, {}}, {B, {}, {}}},
        // [2,1,1,1,1]: a Banker is (5,2), columns 4, 3 and 2 each have exactly 1:
        // blue everywhere; a Player opens column 6 with column 5 as long as 4, 3 and 2: red.
        {"BBPBPB", {B, B, B}, {R, R, R}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.coups);
        const TAskRoad ask = RoadsOf(Coups(c.coups)).Ask();
        EXPECT_EQ(ask.AfterBanker, c.banker);
        EXPECT_EQ(ask.AfterPlayer, c.player);
    }
}

TEST(TRoads, RowsOutsideTheGridAreRefused)
{
    EXPECT_THROW(TRoads{0}, std::invalid_argument);
    EXPECT_THROW(TRoads{kMaxRoadRows + 1}, std::invalid_argument);
    EXPECT_THROW(TGridLayout{-1}, std::invalid_argument);
    EXPECT_NO_THROW(TRoads{kMaxRoadRows});
}

// Random shoes, some with long streaks, on grids of 1 to 8 rows.
std::vector<TCoup> RandomCoups(std::mt19937& random)
{
    const int length = std::uniform_int_distribution<int>(0, 160)(random);
    const double stay = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 0.85 : 0.5;
    std::bernoulli_distribution tie(0.1);
    std::bernoulli_distribution same(stay);
    std::bernoulli_distribution pair(0.08);
    std::vector<TCoup> coups;
    TCoupResult last = TCoupResult::Banker;
    for (int i = 0; i < length; ++i) {
        TCoup coup;
        if (tie(random)) {
            coup.Result = TCoupResult::Tie;
        } else {
            if (!same(random))
                last = last == TCoupResult::Banker ? TCoupResult::Player : TCoupResult::Banker;
            coup.Result = last;
        }
        coup.BankerPair = pair(random);
        coup.PlayerPair = pair(random);
        coups.push_back(coup);
    }
    return coups;
}

// Shape rules any drawn road keeps, whatever placed it.
void ExpectDrawnShape(const TRoad& road, int32_t rows)
{
    std::set<std::pair<int, int>> seen;
    int maxCol = -1;
    for (int32_t column = 0; column < road.LogicalColumns(); ++column) {
        const auto first = static_cast<size_t>(road.ColumnStarts[static_cast<size_t>(column)]);
        const auto length = static_cast<size_t>(road.ColumnLength(column));
        EXPECT_EQ(road.Marks[first].Row, 0) << "column " << column;
        bool turned = false;
        for (size_t i = first; i < first + length; ++i) {
            const TRoadMark& mark = road.Marks[i];
            EXPECT_EQ(mark.Kind, road.Marks[first].Kind);
            EXPECT_TRUE(mark.Row >= 0 && mark.Row < rows);
            EXPECT_TRUE(seen.insert({mark.Col, mark.Row}).second)
                << "cell taken twice: " << mark.Col << "," << mark.Row;
            maxCol = std::max(maxCol, mark.Col);
            if (i == first)
                continue;
            const TRoadMark& before = road.Marks[i - 1];
            const bool down = mark.Col == before.Col && mark.Row == before.Row + 1;
            const bool right = mark.Col > before.Col && mark.Row == before.Row;
            EXPECT_TRUE(down != right) << "mark " << i;
            EXPECT_FALSE(turned && down) << "down after turning, mark " << i;
            turned = turned || right;
        }
    }
    EXPECT_EQ(road.DrawnColumns, maxCol + 1);
}

TEST(Roads, MatchTheTextbookReadingOnRandomShoes)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        const std::vector<TCoup> coups = RandomCoups(random);
        const int32_t rows = round % 3 == 0 ? std::uniform_int_distribution<int32_t>(1, 8)(random)
                                            : kDefaultRoadRows;
        SCOPED_TRACE("round " + std::to_string(round) + ", rows " + std::to_string(rows));
        const TRoads roads = RoadsOf(coups, rows);

        const TRoad& bead = roads.BeadPlate();
        ASSERT_EQ(bead.Marks.size(), coups.size());
        for (size_t i = 0; i < coups.size(); ++i) {
            EXPECT_EQ(bead.Marks[i].Col, static_cast<int32_t>(i) / rows);
            EXPECT_EQ(bead.Marks[i].Row, static_cast<int32_t>(i) % rows);
            EXPECT_EQ(bead.Marks[i].BankerPair, coups[i].BankerPair);
            EXPECT_EQ(bead.Marks[i].PlayerPair, coups[i].PlayerPair);
        }

        // The Big Road: one entry per Banker or Player with its pairs, and the
        // ties that follow it (those before the first entry on the first).
        std::vector<TMarkKind> kinds;
        std::vector<int32_t> ties;
        std::vector<std::pair<bool, bool>> pairs;
        std::vector<std::pair<int32_t, int32_t>> tiePairs;
        int32_t pending = 0;
        std::pair<int32_t, int32_t> pendingPairs;
        for (const TCoup& coup : coups) {
            if (coup.Result == TCoupResult::Tie) {
                ++(kinds.empty() ? pending : ties.back());
                auto& counts = kinds.empty() ? pendingPairs : tiePairs.back();
                counts.first += coup.BankerPair ? 1 : 0;
                counts.second += coup.PlayerPair ? 1 : 0;
                continue;
            }
            kinds.push_back(static_cast<TMarkKind>(coup.Result));
            ties.push_back(kinds.size() == 1 ? pending : 0);
            tiePairs.push_back(kinds.size() == 1 ? pendingPairs : std::pair<int32_t, int32_t>{});
            pairs.emplace_back(coup.BankerPair, coup.PlayerPair);
        }
        const TRoad& big = roads.BigRoad();
        ASSERT_EQ(big.Marks.size(), kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(big.Marks[i].Kind, kinds[i]);
            EXPECT_EQ(big.Marks[i].Ties, ties[i]);
            EXPECT_EQ(std::make_pair(big.Marks[i].BankerPair, big.Marks[i].PlayerPair), pairs[i]);
            EXPECT_EQ(std::make_pair(big.Marks[i].TieBankerPairs, big.Marks[i].TiePlayerPairs),
                      tiePairs[i]);
        }
        EXPECT_EQ(roads.LeadingTies(), kinds.empty() ? pending : 0);
        EXPECT_EQ(LengthsOf(big),
                  kinds.empty() ? std::vector<int>{} : oracle::ColumnLengths(coups, coups.size()));
        EXPECT_EQ(CellsOf(big), oracle::Layout(kinds, rows));
        ExpectDrawnShape(big, rows);

        for (int32_t k = 1; k <= kDerivedRoadCount; ++k) {
            SCOPED_TRACE("k = " + std::to_string(k));
            const TRoad& derived = roads.Road(DerivedRoadId(k));
            const std::vector<TMarkKind> expected = oracle::DerivedMarks(coups, k);
            std::vector<TMarkKind> actual;
            for (const TRoadMark& mark : derived.Marks)
                actual.push_back(mark.Kind);
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(CellsOf(derived), oracle::Layout(expected, rows));
            ExpectDrawnShape(derived, rows);
        }

        // The ask-road is what the next result would really add, and the two
        // answers of a road are opposite colours or both none.
        const TAskRoad ask = roads.Ask();
        for (const auto& [result, marks] : {std::make_pair(TCoupResult::Banker, ask.AfterBanker),
                                            std::make_pair(TCoupResult::Player, ask.AfterPlayer)}) {
            TRoads next = roads;
            next.Append({result, false, false});
            for (int32_t k = 1; k <= kDerivedRoadCount; ++k) {
                const TRoad& before = roads.Road(DerivedRoadId(k));
                const TRoad& after = next.Road(DerivedRoadId(k));
                const std::optional<TMarkKind> added =
                    after.Marks.size() > before.Marks.size()
                        ? std::optional<TMarkKind>(after.Marks.back().Kind)
                        : std::nullopt;
                EXPECT_EQ(marks[static_cast<size_t>(k - 1)], added) << "k = " << k;
            }
        }
        for (size_t i = 0; i < kDerivedRoadCount; ++i) {
            EXPECT_EQ(ask.AfterBanker[i].has_value(), ask.AfterPlayer[i].has_value());
            if (ask.AfterBanker[i] && ask.AfterPlayer[i]) {
                EXPECT_NE(*ask.AfterBanker[i], *ask.AfterPlayer[i]);
            }
        }
    }
}

} // namespace
