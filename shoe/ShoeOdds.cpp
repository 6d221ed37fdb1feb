/*
 * Works out a coup's odds in one fixed order: an outcome distribution, a pair tally, an evaluation
 * of each bet against both, and last the win chances. The next coup takes its distribution from
 * the shoe's tally, the coup in progress from the cards it already holds. Known is set only once
 * enough cards are left, so an early return carries no bets.
 */
#include "ShoeOdds.h"

#include "ShoeTally.h"

namespace {

long double Share(const TOutcomeDistribution& outcomes, TWinner winner)
{
    // An empty distribution would make the division below 0 by 0, which is NaN.
    if (outcomes.Total == 0)
        return 0;
    int64_t count = 0;
    for (int32_t i = 0; i < kOutcomeCount; ++i)
        if (OutcomeAt(i).Winner() == winner)
            count += outcomes.Count[static_cast<size_t>(i)];
    return static_cast<long double>(count) / static_cast<long double>(outcomes.Total);
}

void FillWins(const TRuleSet& rules, TCoupOdds& odds)
{
    odds.Win.clear();
    // Bets are matched to rules by index, so odds.Bets must stand in the rule set's order and be
    // filled before this runs.
    for (size_t i = 0; i < odds.Bets.size(); ++i)
        odds.Win.push_back(WinChance(rules.Bets[i], odds.Bets[i]));
}

} // namespace

long double TCoupOdds::Banker() const
{
    return Share(Outcomes, TWinner::Banker);
}

long double TCoupOdds::Player() const
{
    return Share(Outcomes, TWinner::Player);
}

long double TCoupOdds::Tie() const
{
    return Share(Outcomes, TWinner::Tie);
}

TCoupOdds NextCoupOdds(const TShoe& shoe)
{
    TCoupOdds odds;
    const int32_t n = shoe.CardsLeft();
    if (n < kMinCards)
        return odds;
    odds.Known = true;
    odds.Outcomes = shoe.Tally().Distribute(shoe.Left().Values(), n);
    // A shoe that tracks suits hands over its single cards; otherwise rank counts are used.
    const TPairTally pairs = shoe.TracksSuits() ? TallyOpeningFor(shoe.Rules(), shoe.LeftCards(), n)
                                                : TallyOpeningFor(shoe.Rules(), shoe.Left(), n);
    odds.Bets = EvaluateBets(shoe.Rules(), odds.Outcomes, &pairs);
    FillWins(shoe.Rules(), odds);
    return odds;
}

TCoupOdds CurrentCoupOdds(const TShoe& shoe)
{
    const TShoeCoup* coup = shoe.CurrentCoup();
    if (!coup)
        return NextCoupOdds(shoe);
    TCoupOdds odds;
    // With four cards dealt, 6 - 4 = 2 more must be left; with one left the odds stay unknown.
    const int32_t n = shoe.CardsLeft();
    // The rest of the coup, up to six cards as the engine counts them, must be in the shoe.
    if (n < 6 - coup->CardCount)
        return odds;
    odds.Known = true;
    const std::vector<int32_t> values = coup->Values();
    const std::vector<int32_t> ranks = coup->Ranks();
    odds.Outcomes = DistributeCoupRest(shoe.Left().Values(), n, values);
    const TPairTally pairs = shoe.TracksSuits()
                                 ? TallyOpeningFor(shoe.Rules(), shoe.LeftCards(), n, coup->Cards())
                                 : TallyOpeningFor(shoe.Rules(), shoe.Left(), n, ranks);
    odds.Bets = EvaluateBets(shoe.Rules(), odds.Outcomes, &pairs);
    FillWins(shoe.Rules(), odds);
    return odds;
}

long double WinChance(const TBet& bet, const TBetOdds& odds)
{
    long double chance = 0;
    // Stops at the shorter list. Pays of 1, 0 and -1 with probabilities 0.45, 0.10 and 0.45 give
    // 0.45, since a line paying 0 is no win.
    for (size_t line = 0; line < bet.Pays.size() && line < odds.Probability.size(); ++line)
        if (bet.Pays[line] > 0)
            chance += odds.Probability[line];
    return chance;
}
