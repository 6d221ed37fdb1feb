// roads/ShoeRoads.h — the five score boards of a baccarat table and the ask-road, as grids of
// marks.
//
// A TRoads takes the coups of a shoe one at a time. Each coup adds a bead to the
// Bead Plate; a Banker or Player result also adds one entry to the Big Road (a tie
// only counts on the entry before it), and every Big Road entry from a derived
// road's starting point on adds exactly one mark to that road, coloured from the
// lengths of the Big Road's logical columns as they stood when the entry was
// placed. Nothing placed ever moves or changes colour, except the tie count (and
// the ties' pairs) of the newest Big Road entry, so appending a coup costs a few
// cell look-ups and a whole shoe, however long, is linear.
//
// Positions are the drawn grid cells, 0-based, columns growing to the right; a
// painter needs only each mark's cell, kind, tie count and pair flags and the
// number of drawn columns; a Big Road entry also carries the pairs of the ties
// counted on it. Each road also keeps its logical columns (a streak
// of one result or colour, however it is drawn) for the text forms.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int32_t kDefaultRoadRows = 6;
// A drawn column's taken cells are kept as the bits of one word.
inline constexpr int32_t kMaxRoadRows = 64;
// Every position, count and column number fits an int32_t up to this many coups.
inline constexpr int32_t kMaxRoadCoups = INT32_MAX - 1;

enum class TCoupResult : uint8_t
{
    Banker,
    Player,
    Tie,
};

struct TCoup
{
    TCoupResult Result = TCoupResult::Banker;
    bool BankerPair = false;
    bool PlayerPair = false;

    friend bool operator==(const TCoup&, const TCoup&) = default;
};

// What a mark shows: a result on the Bead Plate and the Big Road, a colour on a derived road.
enum class TMarkKind : uint8_t
{
    Banker,
    Player,
    Tie,
    Red,
    Blue,
};

struct TRoadMark
{
    int32_t Col = 0;
    int32_t Row = 0;
    TMarkKind Kind = TMarkKind::Banker;
    int32_t Ties = 0; // Big Road only: ties that followed this entry (leading ties on the first)
    bool BankerPair = false;
    bool PlayerPair = false;
    // Big Road only: how many of those ties had a Banker pair, a Player pair.
    // A tie has no cell of its own there, so its pairs are shown where its slash is.
    int32_t TieBankerPairs = 0;
    int32_t TiePlayerPairs = 0;
};

struct TRoad
{
    std::vector<TRoadMark> Marks; // in the order they were placed
    int32_t DrawnColumns = 0;
    // Index in Marks of the first mark of each logical column; a logical
    // column's marks are consecutive in Marks.
    std::vector<int32_t> ColumnStarts;

    [[nodiscard]] int32_t LogicalColumns() const
    {
        return static_cast<int32_t>(ColumnStarts.size());
    }
    // Marks in logical column `column` (0-based).
    [[nodiscard]] int32_t ColumnLength(int32_t column) const;
};

enum class TRoadId : uint8_t
{
    BeadPlate,
    BigRoad,
    BigEyeBoy,
    SmallRoad,
    CockroachPig,
};

inline constexpr int32_t kDerivedRoadCount = 3;

// The derived road that compares each Big Road column with the one k columns before it.
[[nodiscard]] constexpr TRoadId DerivedRoadId(int32_t k)
{
    return static_cast<TRoadId>(static_cast<int32_t>(TRoadId::BigRoad) + k);
}

// The colour each derived road (index k - 1) would add; empty when it would add no mark.
using TAskMarks = std::array<std::optional<TMarkKind>, kDerivedRoadCount>;

struct TAskRoad
{
    TAskMarks AfterBanker;
    TAskMarks AfterPlayer;
};

// Places marks the way every road is drawn: a streak goes down from the top row
// until the next cell is below the bottom row or taken, then turns right along
// its row for good; a new streak starts on the top row one column right of where
// the streak before it started. When that cell is itself taken (a tail already
// runs along the top row there, which takes a grid of few rows), the streak
// starts at the next free cell to the right. A tail that met a taken cell would
// skip it the same way; the rules above never lead there, since every tail is
// one unbroken run from its own column, but no two marks may ever share a cell.
class TGridLayout
{
public:
    explicit TGridLayout(int32_t rows);

    struct TCell
    {
        int32_t Col;
        int32_t Row;
    };
    // The cell of the next mark: the first of a new streak, or one more of the current one.
    TCell Place(bool newStreak);
    [[nodiscard]] int32_t DrawnColumns() const { return static_cast<int32_t>(FTaken.size()); }

private:
    [[nodiscard]] bool Taken(int32_t col, int32_t row) const;
    void Take(TCell cell);

    int32_t FRows;
    std::vector<uint64_t> FTaken; // bit r of word c: cell (c, r) holds a mark
    int32_t FStreakStart = -1;
    TCell FLast{0, 0};
    bool FTurned = false;
};

class TRoads
{
public:
    // rows must be within 1..kMaxRoadRows.
    explicit TRoads(int32_t rows = kDefaultRoadRows);

    // Throws std::length_error beyond kMaxRoadCoups coups.
    void Append(TCoup coup);

    [[nodiscard]] int32_t Rows() const { return FRows; }
    [[nodiscard]] const TRoad& Road(TRoadId id) const { return FRoads[static_cast<size_t>(id)]; }
    [[nodiscard]] const TRoad& BeadPlate() const { return Road(TRoadId::BeadPlate); }
    [[nodiscard]] const TRoad& BigRoad() const { return Road(TRoadId::BigRoad); }
    // Ties dealt before the first Banker or Player, waiting for its entry.
    [[nodiscard]] int32_t LeadingTies() const { return FLeadingTies.Ties; }
    [[nodiscard]] TAskRoad Ask() const;

private:
    // The colour road k gives an entry at depth `depth` (1-based) of logical
    // column `column` (0-based), or none before its starting point.
    [[nodiscard]] std::optional<TMarkKind> DerivedColour(int32_t k, int32_t column,
                                                         int32_t depth) const;
    [[nodiscard]] TAskMarks AskAfter(TMarkKind next) const;
    void AddDerivedMark(int32_t k, TMarkKind colour);
    [[nodiscard]] int32_t BigRoadColumnLength(int32_t column) const;

    int32_t FRows;
    std::array<TRoad, 5> FRoads;
    TGridLayout FBigRoadLayout;
    std::array<TGridLayout, kDerivedRoadCount> FDerivedLayouts;
    // The ties waiting for the first entry, held as that entry will carry them.
    TRoadMark FLeadingTies;
    int32_t FLastDepth = 0; // of the newest Big Road entry in its logical column
};

// The roads of a whole sequence, from scratch.
[[nodiscard]] TRoads RoadsOf(const std::vector<TCoup>& coups, int32_t rows = kDefaultRoadRows);
