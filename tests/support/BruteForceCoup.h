// An oracle that shares nothing with the pattern table: it lays out every card
// of a small shoe, deals every ordered six-card sequence of distinct cards and
// plays each coup by the printed drawing chart.
#pragma once

#include "ShoeTally.h"

#include <array>
#include <map>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

namespace oracle {

inline int Points(int value)
{
    return value % 10;
}

// The Banker chart as casinos print it: a row per Banker total 0..7, a column per
// point value (0..9) of Player's third card, 'D' draw, 'S' stand.
inline bool BankerDraws(int bankerPoints, int playerThirdPoints)
{
    constexpr std::string_view kChart[8] = {
        "DDDDDDDDDD", // 0
        "DDDDDDDDDD", // 1
        "DDDDDDDDDD", // 2
        "DDDDDDDDSD", // 3: stands on an 8
        "SSDDDDDDSS", // 4: draws on 2-7
        "SSSSDDDDSS", // 5: draws on 4-7
        "SSSSSSDDSS", // 6: draws on 6-7
        "SSSSSSSSSS", // 7
    };
    return kChart[bankerPoints][playerThirdPoints] == 'D';
}

// 'B', 'P' or 'T' for the coup dealt from the front of cards (at least six values).
inline char PlayCoup(const int* cards)
{
    int next = 4;
    int player = (Points(cards[0]) + Points(cards[2])) % 10;
    int banker = (Points(cards[1]) + Points(cards[3])) % 10;
    if (player < 8 && banker < 8) {
        if (player <= 5) {
            const int third = Points(cards[next++]);
            player = (player + third) % 10;
            if (BankerDraws(banker, third))
                banker = (banker + Points(cards[next++])) % 10;
        } else if (banker <= 5) {
            banker = (banker + Points(cards[next++])) % 10;
        }
    }
    return player > banker ? 'P' : banker > player ? 'B' : 'T';
}

// The whole outcome of the coup dealt from the front of cards: both sides'
// points and how many cards each holds.
struct FullCoup
{
    int PlayerPoints, BankerPoints, PlayerCards, BankerCards;
    auto Key() const { return std::tuple(PlayerPoints, BankerPoints, PlayerCards, BankerCards); }
};

inline FullCoup PlayFullCoup(const int* cards)
{
    FullCoup coup{(Points(cards[0]) + Points(cards[2])) % 10,
                  (Points(cards[1]) + Points(cards[3])) % 10, 2, 2};
    int next = 4;
    if (coup.PlayerPoints < 8 && coup.BankerPoints < 8) {
        if (coup.PlayerPoints <= 5) {
            const int third = Points(cards[next++]);
            coup.PlayerPoints = (coup.PlayerPoints + third) % 10;
            coup.PlayerCards = 3;
            if (BankerDraws(coup.BankerPoints, third)) {
                coup.BankerPoints = (coup.BankerPoints + Points(cards[next++])) % 10;
                coup.BankerCards = 3;
            }
        } else if (coup.BankerPoints <= 5) {
            coup.BankerPoints = (coup.BankerPoints + Points(cards[next++])) % 10;
            coup.BankerCards = 3;
        }
    }
    return coup;
}

// Every ordered sequence of distinct cards of a shoe given by rank (1..13; the
// value of a rank above 10 is 10), dealt after the given ranks to make six;
// visit receives the six ranks.
template <class Visit>
void DealEveryRankSequence(std::span<const int> rankCounts, std::span<const int> prefix,
                           Visit&& visit)
{
    std::vector<int> shoe;
    for (int rank = 1; rank <= static_cast<int>(rankCounts.size()); ++rank)
        shoe.insert(shoe.end(), static_cast<size_t>(rankCounts[static_cast<size_t>(rank - 1)]),
                    rank);
    int dealt[6];
    for (size_t i = 0; i < prefix.size(); ++i)
        dealt[i] = prefix[i];
    std::vector<bool> used(shoe.size(), false);
    auto deal = [&](auto&& self, int depth) -> void {
        if (depth == 6) {
            visit(static_cast<const int*>(dealt));
            return;
        }
        for (size_t i = 0; i < shoe.size(); ++i) {
            if (used[i])
                continue;
            used[i] = true;
            dealt[depth] = shoe[i];
            self(self, depth + 1);
            used[i] = false;
        }
    };
    deal(deal, static_cast<int>(prefix.size()));
}

// How the coups after prefix end, counted by FullCoup::Key.
using OutcomeCounts = std::map<std::tuple<int, int, int, int>, long long>;

inline OutcomeCounts DealEveryOutcome(std::span<const int> rankCounts,
                                      std::span<const int> prefix = {})
{
    OutcomeCounts counts;
    DealEveryRankSequence(rankCounts, prefix, [&](const int* ranks) {
        int values[6];
        for (int i = 0; i < 6; ++i)
            values[i] = ranks[i] > 10 ? 10 : ranks[i];
        ++counts[PlayFullCoup(values).Key()];
    });
    return counts;
}

inline TShoeTally DealEverySequence(const TShoeCounts& counts)
{
    std::vector<int> shoe;
    for (int value = 1; value <= 10; ++value)
        shoe.insert(shoe.end(), static_cast<size_t>(counts[value]), value);
    const int n = static_cast<int>(shoe.size());

    TShoeTally tally{0, 0, 0, 0};
    int dealt[6];
    std::vector<bool> used(shoe.size(), false);
    auto deal = [&](auto&& self, int depth) -> void {
        if (depth == 6) {
            ++tally.Total;
            const char outcome = PlayCoup(dealt);
            (outcome == 'B' ? tally.BankerWins : outcome == 'P' ? tally.PlayerWins : tally.Ties)++;
            return;
        }
        for (int i = 0; i < n; ++i) {
            if (used[static_cast<size_t>(i)])
                continue;
            used[static_cast<size_t>(i)] = true;
            dealt[depth] = shoe[static_cast<size_t>(i)];
            self(self, depth + 1);
            used[static_cast<size_t>(i)] = false;
        }
    };
    deal(deal, 0);
    return tally;
}

} // namespace oracle
