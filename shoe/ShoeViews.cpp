/*
 * Flattens a shoe's record into plain vectors. Each function that takes the shoe walks it in order
 * and keeps nothing between calls, so a result is a snapshot to be worked out again once the shoe
 * changes.
 */
#include "ShoeViews.h"

#include <limits>

TCoupResult RoadResult(const TOutcome& outcome)
{
    switch (outcome.Winner()) {
    case TWinner::Banker:
        return TCoupResult::Banker;
    case TWinner::Player:
        return TCoupResult::Player;
    case TWinner::Tie:
        break;
    }
    return TCoupResult::Tie;
}

std::vector<TCoup> RoadCoups(const TShoe& shoe)
{
    std::vector<TCoup> coups;
    for (const TShoeCoup& coup : shoe.Coups())
        if (coup.Complete)
            coups.push_back({RoadResult(coup.Outcome), coup.BankerPair, coup.PlayerPair});
    return coups;
}

std::vector<std::vector<double>> EvHistory(const TShoe& shoe, const TCoupOdds& next)
{
    std::vector<std::vector<double>> history;
    for (const TShoeCoup& coup : shoe.Coups())
        history.emplace_back(coup.EvBefore.begin(), coup.EvBefore.end());
    if (!shoe.CurrentCoup() && next.Known) {
        std::vector<double> ev;
        // A bet without known odds gets a NaN instead of being skipped, so that index k stays the
        // same bet along the row.
        for (const TBetOdds& odds : next.Bets)
            ev.push_back(odds.Known ? static_cast<double>(odds.Ev)
                                    : std::numeric_limits<double>::quiet_NaN());
        history.push_back(std::move(ev));
    }
    return history;
}

TOutlookView OutlookView(const TShoe& shoe)
{
    TOutlookView view;
    bool opening = true;
    for (const TDealtCard& step : shoe.Steps()) {
        // Turns false at the first step that is not a burn and stays so: a later burn still adds
        // to Seen but no longer to BurnSeen or FaceDown.
        opening = opening && step.Burned;
        if (step.Rank > 0) {
            view.Seen.push_back(step.Rank);
            if (shoe.TracksSuits())
                view.SeenSuits.push_back(step.Suit);
        }
        if (step.Burned && opening) {
            view.BurnSeen += step.Rank > 0;
            view.FaceDown += step.FaceDown;
        }
    }
    return view;
}
