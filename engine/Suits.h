// engine/Suits.h — shoes counted card by card, and what the opening four cards decide.
//
// A Perfect Pair is the same card twice over: K♠ K♠, which only a shoe of
// several decks can deal. A shoe may therefore be given as 52 counts, rank by
// rank from A to K and each rank as ♠ ♥ ♦ ♣; its ranks and values follow by
// summing. Suits touch no coup's outcome and no bet but those on the opening
// four cards, so only the opening tally (TPairTally::Opening) is counted by
// card; everything after it goes on by value as before.
//
// TallyOpening counts the opening four cards of a fresh coup in closed form:
// Player's two cards are walked by rank (by card only when they pair), and
// Banker's two are summed over what is left, so a suited shoe costs a few
// hundred steps. During a coup the slots still to come are walked one by one.
#pragma once

#include "Outcome.h"
#include "Ranks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t kSuits = 4;
inline constexpr int32_t kCards = kRanks * kSuits;

// A card by rank and suit: (rank - 1) * 4 + suit, suits in the order ♠ ♥ ♦ ♣.
[[nodiscard]] constexpr int32_t CardIndex(int32_t rank, int32_t suit)
{
    return (rank - 1) * kSuits + suit;
}
[[nodiscard]] constexpr int32_t CardRank(int32_t card)
{
    return card / kSuits + 1;
}
[[nodiscard]] constexpr int32_t CardSuit(int32_t card)
{
    return card % kSuits;
}

// ♠ ♥ ♦ ♣ as UTF-8, and the letters S H D C that stand for them on a keyboard.
[[nodiscard]] std::string_view SuitSymbol(int32_t suit);
[[nodiscard]] char SuitLetter(int32_t suit);
// The suit a symbol or a letter (either case) stands for.
[[nodiscard]] std::optional<int32_t> SuitOfName(std::string_view name);
// "K♠", "10♦".
[[nodiscard]] std::string CardName(int32_t card);

struct TSuitCounts
{
    std::array<int32_t, kCards> ByCard{}; // by CardIndex

    [[nodiscard]] constexpr int32_t& operator()(int32_t rank, int32_t suit)
    {
        return ByCard[static_cast<size_t>(CardIndex(rank, suit))];
    }
    [[nodiscard]] constexpr int32_t operator()(int32_t rank, int32_t suit) const
    {
        return ByCard[static_cast<size_t>(CardIndex(rank, suit))];
    }

    // Full decks: one of each card per deck.
    [[nodiscard]] static constexpr TSuitCounts Decks(int32_t decks)
    {
        TSuitCounts counts;
        counts.ByCard.fill(decks);
        return counts;
    }

    // The thirteen rank counts, saturated like TRankCounts::Values.
    [[nodiscard]] TRankCounts Ranks() const;

    friend constexpr bool operator==(const TSuitCounts&, const TSuitCounts&) = default;
};

// No card may be negative, and the ranks must make a shoe CheckRankShoe accepts.
[[nodiscard]] TShoeCheck CheckSuitShoe(const TSuitCounts& counts);

// The opening four cards of the next coup from a shoe of n >= 4 cards, with
// Count, Faces and Opening filled and exact in int64 for any accepted shoe.
// By rank the suited flags stay false and Suited says they are unknown.
[[nodiscard]] TPairTally TallyOpening(const TRankCounts& counts, int32_t n);
[[nodiscard]] TPairTally TallyOpening(const TSuitCounts& counts, int32_t n);

// The same during a coup: dealt holds what the coup has received so far in
// dealing order (ranks, or cards by CardIndex), counts and n what is left.
[[nodiscard]] TPairTally TallyOpeningRest(const TRankCounts& counts, int32_t n,
                                          std::span<const int32_t> dealtRanks);
[[nodiscard]] TPairTally TallyOpeningRest(const TSuitCounts& counts, int32_t n,
                                          std::span<const int32_t> dealtCards);

// The events of TCoupTally, and those some deal can reach: an outcome the
// rules deal with an opening four cards can make and that can end in it (a
// Player pair of kings never makes a two-card 1).
inline constexpr int32_t kCoupEventCount = kOutcomeCount * kOpeningEventCount;
[[nodiscard]] constexpr int32_t CoupEventIndex(int32_t outcome, int32_t opening)
{
    return outcome * kOpeningEventCount + opening;
}
[[nodiscard]] const std::vector<bool>& DealableCoupEvents();

// The next coup's outcome and opening together, or the rest of a coup in
// progress (dealt as for TallyOpeningRest, any of its cards so far). The
// opening slots are walked by rank, their suits only where a side pairs, and
// the rest of the coup by value for each four opening values.
[[nodiscard]] TCoupTally TallyCoup(const TRankCounts& counts, int32_t n,
                                   std::span<const int32_t> dealtRanks = {});
[[nodiscard]] TCoupTally TallyCoup(const TSuitCounts& counts, int32_t n,
                                   std::span<const int32_t> dealtCards = {});
