/*
 * Reduces a shoe's complete coups to counts and longest streaks in a single pass, and merges such
 * figures between shoes. StatsCoups drops unfinished coups and keeps the deal order, which StatsOf
 * needs for its streaks.
 */
#include "ShoeStats.h"

#include <algorithm>

void TShoeStats::Add(const TShoeStats& other)
{
    Coups += other.Coups;
    BankerWins += other.BankerWins;
    PlayerWins += other.PlayerWins;
    Ties += other.Ties;
    PlayerNaturals += other.PlayerNaturals;
    BankerNaturals += other.BankerNaturals;
    PlayerPairs += other.PlayerPairs;
    BankerPairs += other.BankerPairs;
    LongestBanker = std::max(LongestBanker, other.LongestBanker);
    LongestPlayer = std::max(LongestPlayer, other.LongestPlayer);
}

TShoeStats StatsOf(std::span<const TStatsCoup> coups)
{
    TShoeStats stats;
    // The side of the streak running now and its length; a tie leaves both as they are.
    TWinner side = TWinner::Tie;
    // The side starts as Tie, which no coup reaching the comparison below can equal, so the first
    // win starts a run of 1.
    int32_t run = 0;
    for (const TStatsCoup& coup : coups) {
        ++stats.Coups;
        stats.PlayerNaturals += coup.PlayerNatural ? 1 : 0;
        stats.BankerNaturals += coup.BankerNatural ? 1 : 0;
        stats.PlayerPairs += coup.PlayerPair ? 1 : 0;
        stats.BankerPairs += coup.BankerPair ? 1 : 0;
        if (coup.Winner == TWinner::Tie) {
            ++stats.Ties;
            // Naturals and pairs of a tied coup are already counted; only the streak is passed
            // over.
            continue;
        }
        // For B T B B P the run goes 1, 1, 2, 3, 1, giving LongestBanker 3 and LongestPlayer 1.
        run = coup.Winner == side ? run + 1 : 1;
        side = coup.Winner;
        if (side == TWinner::Banker) {
            ++stats.BankerWins;
            stats.LongestBanker = std::max(stats.LongestBanker, run);
        } else {
            ++stats.PlayerWins;
            stats.LongestPlayer = std::max(stats.LongestPlayer, run);
        }
    }
    return stats;
}

std::vector<TStatsCoup> StatsCoups(const TShoe& shoe)
{
    std::vector<TStatsCoup> coups;
    for (const TShoeCoup& coup : shoe.Coups())
        if (coup.Complete)
            coups.push_back({coup.Outcome.Winner(), coup.Outcome.PlayerNatural(),
                             coup.Outcome.BankerNatural(), coup.PlayerPair, coup.BankerPair});
    return coups;
}

TShoeStats ShoeStats(const TShoe& shoe)
{
    return StatsOf(StatsCoups(shoe));
}
