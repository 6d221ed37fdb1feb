// engine/Ranks.h — shoes counted by rank, and the pair events they decide.
//
// Ten values settle every coup but not a pair bet: K-K pairs, K-Q does not.
// A shoe may therefore be given as thirteen rank counts; its ten values follow
// by summing 10, J, Q and K, and the pair events come from the ranks of the
// first four cards (Player holds the first and third, Banker the second and
// fourth). Pair events depend on nothing else, so they are counted on their
// own, over the ordered four-card starts, exactly.
#pragma once

#include "ShoeTally.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

inline constexpr int32_t kRanks = 13;
inline constexpr int32_t kJack = 11;
inline constexpr int32_t kQueen = 12;
inline constexpr int32_t kKing = 13;

// The rank's name as dealers and the journal write it: A, 2 ... 10, J, Q, K.
[[nodiscard]] std::string_view RankName(int32_t rank);

// The rank a name stands for, 0 when it stands for none. "T" and "1" are not
// names of a rank; keys that mean a card are the window's business.
[[nodiscard]] int32_t RankOfName(std::string_view name);

// The card value of a rank: its number, 10 for the tens and the faces.
[[nodiscard]] constexpr int32_t RankValue(int32_t rank)
{
    return rank >= kTenValue ? kTenValue : rank;
}

struct TRankCounts
{
    std::array<int32_t, kRanks> ByRank{}; // ByRank[r - 1] holds the count of rank r

    [[nodiscard]] constexpr int32_t& operator[](int32_t rank)
    {
        return ByRank[static_cast<size_t>(rank - 1)];
    }
    [[nodiscard]] constexpr int32_t operator[](int32_t rank) const
    {
        return ByRank[static_cast<size_t>(rank - 1)];
    }

    // Full decks: four of each rank per deck.
    [[nodiscard]] static constexpr TRankCounts Decks(int32_t decks)
    {
        TRankCounts counts;
        counts.ByRank.fill(4 * decks);
        return counts;
    }

    // The ten value counts, summed in 64 bits and saturated to the int32 range
    // so that a huge rank shoe still reaches CheckShoe as a rejection.
    [[nodiscard]] TShoeCounts Values() const;

    friend constexpr bool operator==(const TRankCounts&, const TRankCounts&) = default;
};

// A rank shoe is checked on its summed values, after a check of its own: no
// rank may be negative, even where the sum of the tens would hide it.
[[nodiscard]] TShoeCheck CheckRankShoe(const TRankCounts& counts);

// How the first four cards of a coup pair: the ways a pair bet can end.
enum class TPairEvent : int8_t
{
    None,
    PlayerOnly,
    BankerOnly,
    BothDifferentRanks,
    BothSameRank,
};
inline constexpr int32_t kPairEventCount = 5;

// How four ranks in dealing order (Player, Banker, Player, Banker) pair.
[[nodiscard]] TPairEvent PairEventOf(int32_t player1, int32_t banker1, int32_t player2,
                                     int32_t banker2);

// A face is a J, a Q or a K; a 10 is not one. The opening bets settle on how
// many of the first four cards are faces: 0 to 4.
[[nodiscard]] constexpr bool IsFace(int32_t rank)
{
    return rank >= kJack;
}
inline constexpr int32_t kFaceEventCount = 5;

// What the first four cards of a coup decide, by rank: how they pair, and
// how many of them are faces.
// The opening four cards told apart by everything a bet on them asks: how
// they pair by rank, whether each side's pair is also of one suit, and how many
// faces they hold. OpeningIndex numbers them 0 to kOpeningEventCount - 1.
struct TOpening
{
    TPairEvent Pair = TPairEvent::None;
    bool PlayerSuited = false; // Player's two cards are one card twice over: rank and suit
    bool BankerSuited = false;
    int32_t Faces = 0;

    friend constexpr bool operator==(const TOpening&, const TOpening&) = default;
};
inline constexpr int32_t kOpeningEventCount = kPairEventCount * 2 * 2 * kFaceEventCount;

[[nodiscard]] constexpr int32_t OpeningIndex(const TOpening& o)
{
    return ((static_cast<int32_t>(o.Pair) * 2 + (o.PlayerSuited ? 1 : 0)) * 2 +
            (o.BankerSuited ? 1 : 0)) *
               kFaceEventCount +
           o.Faces;
}
[[nodiscard]] constexpr TOpening OpeningAt(int32_t index)
{
    return {static_cast<TPairEvent>(index / (4 * kFaceEventCount)),
            (index / (2 * kFaceEventCount)) % 2 != 0, (index / kFaceEventCount) % 2 != 0,
            index % kFaceEventCount};
}

// Whether four cards can open that way: a side is suited only when it pairs,
// and pairs of one rank hold two faces or none.
[[nodiscard]] constexpr bool Dealable(const TOpening& o)
{
    const bool player = o.Pair == TPairEvent::PlayerOnly ||
                        o.Pair == TPairEvent::BothDifferentRanks ||
                        o.Pair == TPairEvent::BothSameRank;
    const bool banker = o.Pair == TPairEvent::BankerOnly ||
                        o.Pair == TPairEvent::BothDifferentRanks ||
                        o.Pair == TPairEvent::BothSameRank;
    if ((o.PlayerSuited && !player) || (o.BankerSuited && !banker))
        return false;
    if (o.Pair == TPairEvent::BothSameRank)
        return o.Faces == 0 || o.Faces == 4;
    if (o.Pair == TPairEvent::BothDifferentRanks)
        return o.Faces % 2 == 0;
    return true;
}

// A coup's outcome (Outcome.h, kOutcomeCount of them) and its opening cards
// together, which a bet that asks of both settles on: event
// outcome * kOpeningEventCount + opening.
struct TCoupTally
{
    int64_t Total = 0; // ordered six-card deals, as the outcome distribution counts them
    std::vector<int64_t> Count;
};

struct TPairTally
{
    int64_t Total = 0; // ordered four-card starts: n(n-1)(n-2)(n-3)
    std::array<int64_t, kPairEventCount> Count{};
    std::array<int64_t, kFaceEventCount> Faces{}; // by the faces among the four
    // The same starts by TOpening, when asked for (Suits.h): the pairs and the
    // faces together, which the two tallies above give only apart. Without
    // suits no start is counted as suited.
    bool HasOpening = false;
    bool Suited = false; // the shoe was given by card, so the suited flags are known
    std::array<int64_t, kOpeningEventCount> Opening{};
    // The outcome and the opening together, when asked for (TallyCoup); shared
    // by the copies of the tally, since it is large.
    std::shared_ptr<const TCoupTally> Coup = {};

    [[nodiscard]] int64_t operator[](TPairEvent e) const { return Count[static_cast<size_t>(e)]; }
    friend bool operator==(const TPairTally&, const TPairTally&) = default;
};

// The pair events of the next coup for a rank shoe of n >= 4 cards. Counts stay
// exact in int64 for any shoe CheckShoe accepts.
[[nodiscard]] TPairTally TallyPairs(const TRankCounts& counts, int32_t n);

// The same for a coup in progress: dealt holds the ranks it has received so far
// in dealing order (cards after the fourth change nothing), counts and n what is
// left in the shoe. Total counts the ordered draws of the first four slots still
// to come; with four or more cards dealt it is 1 and the event is certain.
[[nodiscard]] TPairTally TallyPairsRest(const TRankCounts& counts, int32_t n,
                                        std::span<const int32_t> dealt);
