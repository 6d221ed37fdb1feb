// shoe/ShoeStats.h — how a shoe went: wins, naturals, pairs and streaks.
//
// The figures a table's score card shows: each side's wins and ties, each
// side's naturals, the player and banker pairs, and the longest streak of
// Banker and of Player. A streak is read as tables read it: a tie neither
// breaks it nor adds to it, so B T B is a streak of two Banker wins, and the
// ties before the first win belong to no streak.
//
// Figures of several shoes add up (TShoeStats::Add): the counts are summed
// and the longest streak is the longest of any one shoe, since a streak does
// not run on from one shoe into the next. The journal's figures over all its
// shoes are exactly that sum of each shoe's.
#pragma once

#include "Outcome.h"
#include "Shoe.h"

#include <cstdint>
#include <span>
#include <vector>

// A complete coup as the figures count it.
struct TStatsCoup
{
    TWinner Winner = TWinner::Banker;
    bool PlayerNatural = false;
    bool BankerNatural = false;
    bool PlayerPair = false;
    bool BankerPair = false;
};

struct TShoeStats
{
    int32_t Coups = 0;
    int32_t BankerWins = 0;
    int32_t PlayerWins = 0;
    int32_t Ties = 0;
    int32_t PlayerNaturals = 0;
    int32_t BankerNaturals = 0;
    int32_t PlayerPairs = 0;
    int32_t BankerPairs = 0;
    int32_t LongestBanker = 0; // wins in a row, ties between them not breaking the row
    int32_t LongestPlayer = 0;

    // The figures of another shoe added: counts summed, the longest streaks the longer.
    void Add(const TShoeStats& other);

    friend bool operator==(const TShoeStats&, const TShoeStats&) = default;
};

// The figures of one shoe's complete coups, in the order they were dealt.
[[nodiscard]] TShoeStats StatsOf(std::span<const TStatsCoup> coups);
// The complete coups of a shoe as the figures count them.
[[nodiscard]] std::vector<TStatsCoup> StatsCoups(const TShoe& shoe);
// StatsOf(StatsCoups(shoe)).
[[nodiscard]] TShoeStats ShoeStats(const TShoe& shoe);
