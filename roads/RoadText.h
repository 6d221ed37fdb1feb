// roads/RoadText.h — the roads as English sentences, for a screen reader.
//
// Each logical column reads as its road's name, its 1-based number and what it
// holds: "Big Road, column 7: Banker ×3, 1 tie". A Bead Plate column lists its
// beads one by one, a Big Road column counts its entries, ties and pairs, a
// derived road column counts its marks of one colour. The sentences are built
// from the fixed words below and numbers only, so a window that shows them in
// another language builds its own from the same road data instead.
#pragma once

#include "ShoeRoads.h"

#include <string>
#include <string_view>
#include <vector>

// "Bead Plate", "Big Road", "Big Eye Boy", "Small Road", "Cockroach Pig".
[[nodiscard]] std::string_view RoadName(TRoadId id);

// "Banker", "Player", "Tie", "red", "blue".
[[nodiscard]] std::string_view MarkName(TMarkKind kind);

// The sentence for logical column `column` (0-based) of a road; the caller
// keeps column below the road's LogicalColumns().
//   Bead Plate:  "Bead Plate, column 2: Banker, Tie, Player with Player pair"
//   Big Road:    "Big Road, column 7: Banker ×3, 1 tie, 1 Banker pair"
//   derived:     "Small Road, column 4: red ×2"
[[nodiscard]] std::string RoadColumnText(const TRoads& roads, TRoadId id, int32_t column);

// The sentence for the newest column, or "Big Road: empty"; for the Big Road
// with only ties so far, "Big Road: empty, 2 ties waiting for the first result".
[[nodiscard]] std::string RoadLatestText(const TRoads& roads, TRoadId id);

// One sentence per logical column, oldest first.
[[nodiscard]] std::vector<std::string> RoadTexts(const TRoads& roads, TRoadId id);

// "After Banker: Big Eye Boy red, Small Road blue, Cockroach Pig no mark. After Player: …"
[[nodiscard]] std::string AskRoadText(const TAskRoad& ask);
