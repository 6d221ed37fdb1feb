// engine/ShoeTally.h — counts how a shoe can deal the next coup.
//
// A shoe is ten counts by card value. CheckShoe accepts it or names the reason
// it cannot be tallied; TallyShoe then walks the pattern table once and gives
// each entry its exact frequency: the falling product of the counts it draws,
// times its weight, times a free card for every empty third-card slot, so that
// every ordered six-card sequence off the top is counted exactly once.
// Everything is exact int64 arithmetic; the card limit keeps it from overflowing.
#pragma once

#include "CoupPatterns.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>

struct TShoeCounts
{
    std::array<int32_t, 10> ByValue{}; // ByValue[v - 1] holds the count of card value v

    [[nodiscard]] constexpr int32_t& operator[](int32_t value)
    {
        assert(value >= kAce && value <= kTenValue);
        return ByValue[static_cast<size_t>(value - 1)];
    }
    [[nodiscard]] constexpr int32_t operator[](int32_t value) const
    {
        assert(value >= kAce && value <= kTenValue);
        return ByValue[static_cast<size_t>(value - 1)];
    }

    // Full decks of 52 cards: four of each value 1 to 9 and sixteen ten-value cards.
    [[nodiscard]] static constexpr TShoeCounts Decks(int32_t decks)
    {
        TShoeCounts counts;
        for (int32_t value = kAce; value < kTenValue; ++value)
            counts[value] = 4 * decks;
        counts[kTenValue] = 16 * decks;
        return counts;
    }

    friend constexpr bool operator==(const TShoeCounts&, const TShoeCounts&) = default;
};

struct TShoeTally
{
    int64_t Total;
    int64_t BankerWins;
    int64_t PlayerWins;
    int64_t Ties;

    friend constexpr bool operator==(const TShoeTally&, const TShoeTally&) = default;
};

inline constexpr int32_t kMinCards = 6;
// n(n-1)...(n-5) still fits in int64 at 1450 cards and no longer at 1451.
inline constexpr int32_t kMaxCards = 1450;

inline constexpr std::string_view kNegativeCountText = "不可以輸入負數";
inline constexpr std::string_view kTooFewCardsText = "牌的總數不能少於六";
inline constexpr std::string_view kTooManyCardsText = "牌的總數不能多於一千四百五十";

struct TShoeCheck
{
    int32_t CardTotal;          // meaningful only when accepted
    std::string_view Rejection; // empty when accepted, else the text to show

    [[nodiscard]] bool Accepted() const { return Rejection.empty(); }
};

// Rejects, in this order, a negative count, fewer than kMinCards cards and more
// than kMaxCards cards. Counts may be anything an int32_t holds.
[[nodiscard]] TShoeCheck CheckShoe(const TShoeCounts& counts);

// Ordered six-card sequences of an accepted shoe of n cards: n(n-1)(n-2)(n-3)(n-4)(n-5).
[[nodiscard]] constexpr int64_t SequenceCount(int32_t n)
{
    int64_t total = 1;
    for (int32_t k = 0; k < 6; ++k)
        total *= int64_t{n} - k;
    return total;
}

// How many ordered six-card sequences of an accepted shoe of n cards play out as
// this pattern. Each card drawn lowers a working copy of the counts, so a value
// needed twice takes its count and then the count minus one. Once a value runs
// out its factor is 0 and the product stays 0 whatever follows; that spares the
// walk an early exit whose branch it could not predict.
[[nodiscard]] inline int64_t PatternFrequency(const TShoeCounts& counts, int32_t n,
                                              const TCoupPattern& pattern)
{
    // Indexed by card value directly; slot 0 is never read.
    int32_t left[kTenValue + 1] = {};
    for (int32_t value = kAce; value <= kTenValue; ++value)
        left[value] = counts[value];
    int64_t f = pattern.Weight;
    f *= left[pattern.Player1]--;
    f *= left[pattern.Banker1]--;
    f *= left[pattern.Player2]--;
    f *= left[pattern.Banker2]--;
    if (pattern.Player3 != kNoCard)
        f *= left[pattern.Player3]--;
    if (pattern.Banker3 != kNoCard)
        f *= left[pattern.Banker3]--;
    // Cards the coup leaves unused, up to the sixth, may be any card still in the shoe.
    const int32_t missing = (pattern.Player3 == kNoCard) + (pattern.Banker3 == kNoCard);
    if (missing >= 1)
        f *= int64_t{n} - 5;
    if (missing == 2)
        f *= int64_t{n} - 4;
    return f;
}

struct TNoProgress
{
    constexpr void operator()(int32_t, int32_t) const noexcept {}
};

// Tallies an accepted shoe (counts and card total as CheckShoe passed them)
// against a built table. progress(i, last) runs after every entry i, last being
// the final index.
template <class Progress>
[[nodiscard]] TShoeTally TallyShoe(const TShoeCounts& counts, int32_t n,
                                   const TCoupPatterns& patterns, Progress&& progress)
{
    int64_t banker = 0;
    int64_t player = 0;
    int64_t ties = 0;
    const auto last = static_cast<int32_t>(patterns.size()) - 1;
    for (int32_t i = 0; i <= last; ++i) {
        const TCoupPattern& pattern = patterns[static_cast<size_t>(i)];
        const int64_t f = PatternFrequency(counts, n, pattern);
        if (pattern.Outcome == 'B')
            banker += f;
        else if (pattern.Outcome == 'P')
            player += f;
        else
            ties += f;
        progress(i, last);
    }
    return {SequenceCount(n), banker, player, ties};
}

[[nodiscard]] inline TShoeTally TallyShoe(const TShoeCounts& counts, int32_t n,
                                          const TCoupPatterns& patterns)
{
    return TallyShoe(counts, n, patterns, TNoProgress{});
}
