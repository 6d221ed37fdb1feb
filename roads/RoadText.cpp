/*
 * Turns the roads into English sentences without changing them. RoadLatestText and RoadTexts
 * choose which columns to read and leave each sentence to RoadColumnText, which finds the column's
 * marks in the road and words them by the kind of road. AskRoadText reads no columns: it words the
 * marks the ask already holds.
 */
#include "RoadText.h"

namespace {

// "1 tie", "2 ties".
std::string Count(int32_t count, std::string_view singular, std::string_view plural)
{
    // Zero would take the plural, but the callers here leave out a count of zero.
    return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

std::string Heading(TRoadId id, int32_t column)
{
    return std::string(RoadName(id)) + ", column " + std::to_string(column + 1) + ": ";
}

std::string Bead(const TRoadMark& mark)
{
    std::string text(MarkName(mark.Kind));
    // Both pairs are tested first, or a mark with both would read as a Banker pair alone.
    if (mark.BankerPair && mark.PlayerPair)
        text += " with both pairs";
    else if (mark.BankerPair)
        text += " with Banker pair";
    else if (mark.PlayerPair)
        text += " with Player pair";
    return text;
}

} // namespace

std::string_view RoadName(TRoadId id)
{
    switch (id) {
    case TRoadId::BeadPlate:
        return "Bead Plate";
    case TRoadId::BigRoad:
        return "Big Road";
    case TRoadId::BigEyeBoy:
        return "Big Eye Boy";
    case TRoadId::SmallRoad:
        return "Small Road";
    case TRoadId::CockroachPig:
        break;
    }
    return "Cockroach Pig";
}

std::string_view MarkName(TMarkKind kind)
{
    switch (kind) {
    case TMarkKind::Banker:
        return "Banker";
    case TMarkKind::Player:
        return "Player";
    case TMarkKind::Tie:
        return "Tie";
    case TMarkKind::Red:
        return "red";
    case TMarkKind::Blue:
        break;
    }
    return "blue";
}

std::string RoadColumnText(const TRoads& roads, TRoadId id, int32_t column)
{
    const TRoad& road = roads.Road(id);
    // A road keeps its marks in one list, so a column is a stretch of it. Outside the Bead Plate a
    // change of kind starts a new column, so the first mark's kind speaks for the whole stretch.
    const auto first = static_cast<size_t>(road.ColumnStarts[static_cast<size_t>(column)]);
    const auto length = static_cast<size_t>(road.ColumnLength(column));
    std::string text = Heading(id, column);
    if (id == TRoadId::BeadPlate) {
        for (size_t i = first; i < first + length; ++i)
            text += (i == first ? "" : ", ") + Bead(road.Marks[i]);
        return text;
    }
    // U+00D7, the multiplication sign, which screen readers say as "times".
    text += std::string(MarkName(road.Marks[first].Kind)) + " \u00D7" + std::to_string(length);
    // Derived marks carry no ties or pairs, so there is nothing more to count.
    if (id != TRoadId::BigRoad)
        return text;
    int32_t ties = 0;
    int32_t bankerPairs = 0;
    int32_t playerPairs = 0;
    for (size_t i = first; i < first + length; ++i) {
        // A tie is counted on the entry it followed and adds none of its own: Banker, Tie, Tie,
        // Banker is two entries with 2 ties. Pairs dealt in those ties are kept in other fields
        // and are not counted here.
        ties += road.Marks[i].Ties;
        bankerPairs += road.Marks[i].BankerPair ? 1 : 0;
        playerPairs += road.Marks[i].PlayerPair ? 1 : 0;
    }
    if (ties > 0)
        text += ", " + Count(ties, "tie", "ties");
    if (bankerPairs > 0)
        text += ", " + Count(bankerPairs, "Banker pair", "Banker pairs");
    if (playerPairs > 0)
        text += ", " + Count(playerPairs, "Player pair", "Player pairs");
    return text;
}

std::string RoadLatestText(const TRoads& roads, TRoadId id)
{
    const TRoad& road = roads.Road(id);
    if (road.LogicalColumns() > 0)
        return RoadColumnText(roads, id, road.LogicalColumns() - 1);
    std::string text = std::string(RoadName(id)) + ": empty";
    // Ties before the first Banker or Player have no entry to sit on and are held apart, so an
    // empty Big Road can still have ties to report.
    if (id == TRoadId::BigRoad && roads.LeadingTies() > 0)
        text += ", " + Count(roads.LeadingTies(), "tie", "ties") + " waiting for the first result";
    return text;
}

std::vector<std::string> RoadTexts(const TRoads& roads, TRoadId id)
{
    std::vector<std::string> texts;
    const TRoad& road = roads.Road(id);
    for (int32_t column = 0; column < road.LogicalColumns(); ++column)
        texts.push_back(RoadColumnText(roads, id, column));
    return texts;
}

std::string AskRoadText(const TAskRoad& ask)
{
    const auto side = [](std::string_view name, const TAskMarks& marks) {
        std::string text = "After " + std::string(name) + ":";
        for (int32_t k = 1; k <= kDerivedRoadCount; ++k) {
            // Derived roads are numbered from 1, their marks from 0.
            const std::optional<TMarkKind>& mark = marks[static_cast<size_t>(k - 1)];
            text += (k == 1 ? " " : ", ") + std::string(RoadName(DerivedRoadId(k))) + " " +
                    std::string(mark ? MarkName(*mark) : "no mark");
        }
        return text + ".";
    };
    return side("Banker", ask.AfterBanker) + " " + side("Player", ask.AfterPlayer);
}
