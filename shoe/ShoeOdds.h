// shoe/ShoeOdds.h — the odds a shoe stands at: the next coup, and the coup in progress.
//
// Both are the engine's numbers, gathered for display: the next coup's outcome
// distribution from the compiled tally and its pair events from the rank
// counts; the coup in progress from the exact enumeration of what its
// remaining slots can still receive. Each bet of the shoe's rule set is then
// evaluated against them. A panel shows these and computes nothing itself.
#pragma once

#include "Shoe.h"

#include "Bets.h"
#include "Outcome.h"

#include <vector>

struct TCoupOdds
{
    bool Known = false; // false when the shoe holds too few cards for the coup
    TOutcomeDistribution Outcomes;
    std::vector<TBetOdds> Bets;   // by bet of the rule set
    std::vector<long double> Win; // by bet: the chance it ends on a line that pays

    // Shares of all coups, ties included.
    [[nodiscard]] long double Banker() const;
    [[nodiscard]] long double Player() const;
    [[nodiscard]] long double Tie() const;
};

// The odds of the coup after the one in progress or, between coups, of the next one.
[[nodiscard]] TCoupOdds NextCoupOdds(const TShoe& shoe);

// How the coup being dealt can still end; between coups, the next coup's odds.
[[nodiscard]] TCoupOdds CurrentCoupOdds(const TShoe& shoe);

// The chance that a bet ends on a line that pays more than the stake back.
[[nodiscard]] long double WinChance(const TBet& bet, const TBetOdds& odds);
