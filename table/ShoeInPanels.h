// table/ShoeInPanels.h — a shoe as the roads and the edge chart show it.
//
// The live window and the past shoes it reopens draw a shoe alike: the roads
// of its complete coups with the next coup's chances for the ask-road, and
// every bet's EV before each coup, with the next coup's while there is one.
// The window brings its edge chart up to date only while it is shown, so the
// two halves stand apart.
#pragma once

#include "ShoeOdds.h"

#include <cstdint>

class TEdgeChart;
class TRoadsPanel;

// next is the shoe's next-coup odds, unknown for a shoe that is over.
void ShowRoadsOf(const TShoe& shoe, const TCoupOdds& next, TRoadsPanel& roads);
void ShowEdgeOf(const TShoe& shoe, const TCoupOdds& next, int64_t shoeId, TEdgeChart& edge);
