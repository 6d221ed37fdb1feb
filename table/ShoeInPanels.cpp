/*
 * Turns a shoe and its next-coup odds into calls on the two panels, keeping no state between
 * calls.
 */
#include "ShoeInPanels.h"

#include "EdgeChart.h"
#include "RoadsPanel.h"
#include "ShoeViews.h"
#include "TableNames.h"

// Unknown odds are cleared explicitly, or chances set by an earlier call could stay.
void ShowRoadsOf(const TShoe& shoe, const TCoupOdds& next, TRoadsPanel& roads)
{
    roads.SetCoups(RoadCoups(shoe));
    if (next.Known)
        roads.SetNextCoupOdds(static_cast<double>(next.Banker()),
                              static_cast<double>(next.Player()),
                              static_cast<double>(next.Tie()));
    else
        roads.ClearNextCoupOdds();
}

void ShowEdgeOf(const TShoe& shoe, const TCoupOdds& next, int64_t shoeId, TEdgeChart& edge)
{
    std::vector<TEdgeBet> bets;
    // The id goes with its length, so it needs no terminating null.
    for (const TBet& bet : shoe.Rules().Bets)
        bets.push_back({QString::fromUtf8(bet.Def->Id.data(), qsizetype(bet.Def->Id.size())),
                        BetName(*bet.Def)});
    edge.SetShoe(shoeId, shoe.Setup().Decks, RuleSetName(shoe.Rules()));
    edge.SetHistory(bets, EvHistory(shoe, next));
}
