/*
 * Builds the five roads one coup at a time. Append puts each coup on the Bead Plate, then either
 * counts a tie on the Big Road's last entry or adds a new entry, and each new entry may add one
 * mark to each derived road. TGridLayout decides where a mark is drawn, while colours come from
 * logical column lengths alone. Coups must be appended in the order they were dealt, since each
 * step builds on the last column and its depth.
 */
#include "ShoeRoads.h"

#include <stdexcept>
#include <string>

namespace {

TMarkKind KindOf(TCoupResult result)
{
    switch (result) {
    case TCoupResult::Banker:
        return TMarkKind::Banker;
    case TCoupResult::Player:
        return TMarkKind::Player;
    case TCoupResult::Tie:
        break;
    }
    return TMarkKind::Tie;
}

int32_t CheckedRows(int32_t rows)
{
    if (rows < 1 || rows > kMaxRoadRows)
        throw std::invalid_argument("road rows must be within 1 and " +
                                    std::to_string(kMaxRoadRows));
    return rows;
}

} // namespace

int32_t TRoad::ColumnLength(int32_t column) const
{
    const auto index = static_cast<size_t>(column);
    // The last column has no next start, so it ends with the marks: starts 0 and 3 with 5 marks
    // give lengths 3 and 2.
    const int32_t end = index + 1 < ColumnStarts.size() ? ColumnStarts[index + 1]
                                                        : static_cast<int32_t>(Marks.size());
    return end - ColumnStarts[index];
}

TGridLayout::TGridLayout(int32_t rows) : FRows(CheckedRows(rows)) {}

bool TGridLayout::Taken(int32_t col, int32_t row) const
{
    const auto index = static_cast<size_t>(col);
    // One bit per row. A column not yet stored counts as free, so the searches in Place come to an
    // end.
    return index < FTaken.size() && ((FTaken[index] >> row) & 1U) != 0;
}

void TGridLayout::Take(TCell cell)
{
    const auto index = static_cast<size_t>(cell.Col);
    if (index >= FTaken.size())
        FTaken.resize(index + 1, 0);
    FTaken[index] |= uint64_t{1} << cell.Row;
    FLast = cell;
}

// A streak runs down its column until the bottom or a taken cell stops it, then right along that
// row. With 6 rows, a streak of 8 fills rows 0 to 5 of column 0, then row 5 of columns 1 and 2.
// The next streak starts in column 1 and turns after row 4, because row 5 is taken.
TGridLayout::TCell TGridLayout::Place(bool newStreak)
{
    TCell cell{};
    if (newStreak || FStreakStart < 0) {
        cell = {FStreakStart + 1, 0};
        // An earlier tail can lie in the top row: with 1 row, a streak of 3 fills columns 0 to 2
        // and the next starts at column 3.
        while (Taken(cell.Col, 0))
            ++cell.Col;
        FStreakStart = cell.Col;
        FTurned = false;
    } else if (!FTurned && FLast.Row + 1 < FRows && !Taken(FLast.Col, FLast.Row + 1)) {
        cell = {FLast.Col, FLast.Row + 1};
    } else {
        // Once turned, a streak stays in its row, even where the cell below is free again.
        FTurned = true;
        cell = {FLast.Col + 1, FLast.Row};
        while (Taken(cell.Col, cell.Row))
            ++cell.Col;
    }
    Take(cell);
    return cell;
}

TRoads::TRoads(int32_t rows)
    : FRows(CheckedRows(rows)),
      FBigRoadLayout(rows), FDerivedLayouts{TGridLayout(rows), TGridLayout(rows), TGridLayout(rows)}
{
}

int32_t TRoads::BigRoadColumnLength(int32_t column) const
{
    return BigRoad().ColumnLength(column);
}

// Reads only columns before the given one, so it also answers for an entry not yet added. Against
// an earlier column of length 2, depth 2 is red, depth 3 blue and depth 4 red again.
std::optional<TMarkKind> TRoads::DerivedColour(int32_t k, int32_t column, int32_t depth) const
{
    // 0-based column k is the (k + 1)-th: the road starts at its second entry,
    // or with the next column when it has only one.
    if (column < k || (column == k && depth < 2))
        return std::nullopt;
    if (depth == 1) {
        const bool same = BigRoadColumnLength(column - 1) == BigRoadColumnLength(column - 1 - k);
        return same ? TMarkKind::Red : TMarkKind::Blue;
    }
    // Blue only where the earlier column stopped exactly one short of this depth.
    return BigRoadColumnLength(column - k) == depth - 1 ? TMarkKind::Blue : TMarkKind::Red;
}

void TRoads::AddDerivedMark(int32_t k, TMarkKind colour)
{
    TRoad& road = FRoads[static_cast<size_t>(DerivedRoadId(k))];
    // Colour does here what the winner does on the Big Road: a repeat goes on with the streak, a
    // change starts a column.
    const bool newStreak = road.Marks.empty() || road.Marks.back().Kind != colour;
    const TGridLayout::TCell cell = FDerivedLayouts[static_cast<size_t>(k - 1)].Place(newStreak);
    if (newStreak)
        road.ColumnStarts.push_back(static_cast<int32_t>(road.Marks.size()));
    road.Marks.push_back({cell.Col, cell.Row, colour, 0, false, false});
    road.DrawnColumns = FDerivedLayouts[static_cast<size_t>(k - 1)].DrawnColumns();
}

void TRoads::Append(TCoup coup)
{
    const TMarkKind kind = KindOf(coup.Result);
    TRoad& bead = FRoads[static_cast<size_t>(TRoadId::BeadPlate)];
    // The Bead Plate holds every coup, ties included, so its size is the coup count. Checking
    // before any change leaves the roads as they were when this throws.
    if (bead.Marks.size() >= static_cast<size_t>(kMaxRoadCoups))
        throw std::length_error("more than " + std::to_string(kMaxRoadCoups) + " coups");
    const auto index = static_cast<int32_t>(bead.Marks.size());
    // Fills downwards, column by column: with 6 rows, index 8 goes to column 1, row 2.
    const int32_t col = index / FRows;
    const int32_t row = index % FRows;
    if (row == 0)
        bead.ColumnStarts.push_back(index);
    bead.Marks.push_back({col, row, kind, 0, coup.BankerPair, coup.PlayerPair});
    bead.DrawnColumns = col + 1;

    TRoad& big = FRoads[static_cast<size_t>(TRoadId::BigRoad)];
    if (kind == TMarkKind::Tie) {
        // A tie leaves the layout, the depth and the derived roads alone.
        TRoadMark& holder = big.Marks.empty() ? FLeadingTies : big.Marks.back();
        ++holder.Ties;
        holder.TieBankerPairs += coup.BankerPair ? 1 : 0;
        holder.TiePlayerPairs += coup.PlayerPair ? 1 : 0;
        return;
    }
    const bool newColumn = big.Marks.empty() || big.Marks.back().Kind != kind;
    const TGridLayout::TCell cell = FBigRoadLayout.Place(newColumn);
    if (newColumn) {
        // Taken before the entry is pushed, so the size is the index that entry will get.
        big.ColumnStarts.push_back(static_cast<int32_t>(big.Marks.size()));
        FLastDepth = 0;
    }
    // Counts entries in the streak, not drawn rows, so it keeps growing after the streak has
    // turned.
    ++FLastDepth;
    // The first entry takes over the ties and tie pairs that came before it.
    TRoadMark entry = big.Marks.empty() ? FLeadingTies : TRoadMark{};
    FLeadingTies = {};
    entry.Col = cell.Col;
    entry.Row = cell.Row;
    entry.Kind = kind;
    entry.BankerPair = coup.BankerPair;
    entry.PlayerPair = coup.PlayerPair;
    big.Marks.push_back(entry);
    big.DrawnColumns = FBigRoadLayout.DrawnColumns();

    const int32_t column = big.LogicalColumns() - 1;
    for (int32_t k = 1; k <= kDerivedRoadCount; ++k) {
        if (const std::optional<TMarkKind> colour = DerivedColour(k, column, FLastDepth))
            AddDerivedMark(k, *colour);
    }
}

TAskMarks TRoads::AskAfter(TMarkKind next) const
{
    TAskMarks marks;
    const TRoad& big = BigRoad();
    if (big.Marks.empty())
        return marks;
    // The same winner would deepen the last column by one; the other would open the next column at
    // depth 1.
    const bool continues = big.Marks.back().Kind == next;
    const int32_t last = big.LogicalColumns() - 1;
    for (int32_t k = 1; k <= kDerivedRoadCount; ++k) {
        // A new column reads only complete columns, so the road as it stands
        // gives the answer without placing anything.
        marks[static_cast<size_t>(k - 1)] =
            continues ? DerivedColour(k, last, FLastDepth + 1) : DerivedColour(k, last + 1, 1);
    }
    return marks;
}

TAskRoad TRoads::Ask() const
{
    return {AskAfter(TMarkKind::Banker), AskAfter(TMarkKind::Player)};
}

TRoads RoadsOf(const std::vector<TCoup>& coups, int32_t rows)
{
    TRoads roads(rows);
    for (const TCoup& coup : coups)
        roads.Append(coup);
    return roads;
}
