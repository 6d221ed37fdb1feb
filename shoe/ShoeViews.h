// shoe/ShoeViews.h — what the panels beside the live shoe read off it.
//
// The roads take the complete coups as results with their pairs; the edge
// chart takes, for every coup begun, the EVs each bet stood at before it, and
// between coups the next coup's EVs as the newest point; the outlook takes the
// cards seen and the opening burn it deals on from. Each is a plain function of
// the shoe (and, for the chart, of the next coup's odds), so the window only
// hands the results to its panels.
#pragma once

#include "Shoe.h"
#include "ShoeOdds.h"

#include "ShoeRoads.h"

#include <cstdint>
#include <vector>

// The result a road records for a coup's outcome.
[[nodiscard]] TCoupResult RoadResult(const TOutcome& outcome);

// The complete coups of the shoe as the roads take them, in order.
[[nodiscard]] std::vector<TCoup> RoadCoups(const TShoe& shoe);

// A row per coup begun, by bet: the EV before the coup, NaN where it was not
// known (too few cards). Between coups a last row holds the next coup's EVs,
// the ones a bet stands at now, when they are known.
[[nodiscard]] std::vector<std::vector<double>> EvHistory(const TShoe& shoe, const TCoupOdds& next);

// The shoe as the outlook deals on from it.
struct TOutlookView
{
    std::vector<int32_t> Seen;      // every card turned up, by rank, in order
    std::vector<int32_t> SeenSuits; // their suits, when the shoe tracks suits; else empty
    // Of the burns before the first coup card: the cards turned up, and the
    // cards burned face down after them. A burn later in the shoe is only
    // cards seen, its face-down cards ones the bettor cannot know of.
    int32_t BurnSeen = 0;
    int32_t FaceDown = 0;
};

[[nodiscard]] TOutlookView OutlookView(const TShoe& shoe);
