// engine/Outcome.h — the whole outcome of the next coup, counted exactly.
//
// Every bet on the layout is settled by four facts of the finished coup: the
// Player total, the Banker total and how many cards each side holds. Naturals,
// margins, three-card totals and the winner all follow from them. So the
// outcome of the next coup is a distribution over those 400 combinations (205
// of which the rules can deal): for each, how many of the ordered six-card
// sequences off the top end that way, with unused slots counted as free cards
// as the tally counts them. The counts sum to SequenceCount(n) and refine the
// tally's three outcomes.
#pragma once

#include "CoupPatterns.h"
#include "ShoeTally.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Who won a coup.
enum class TWinner : int8_t
{
    Banker,
    Player,
    Tie,
};

// "banker", "player" or "tie": how a winner is written wherever it is stored or exported.
[[nodiscard]] std::string_view WinnerName(TWinner winner);

struct TOutcome
{
    int32_t PlayerTotal; // 0..9
    int32_t BankerTotal;
    int32_t PlayerCards; // 2 or 3
    int32_t BankerCards;

    [[nodiscard]] constexpr TWinner Winner() const
    {
        return PlayerTotal < BankerTotal   ? TWinner::Banker
               : BankerTotal < PlayerTotal ? TWinner::Player
                                           : TWinner::Tie;
    }
    [[nodiscard]] constexpr bool PlayerNatural() const
    {
        return PlayerCards == 2 && IsNatural(PlayerTotal);
    }
    [[nodiscard]] constexpr bool BankerNatural() const
    {
        return BankerCards == 2 && IsNatural(BankerTotal);
    }
    [[nodiscard]] constexpr int32_t Cards() const { return PlayerCards + BankerCards; }

    friend constexpr bool operator==(const TOutcome&, const TOutcome&) = default;
};

inline constexpr int32_t kOutcomeCount = 400;

[[nodiscard]] constexpr int32_t OutcomeIndex(const TOutcome& o)
{
    return ((o.PlayerTotal * 10 + o.BankerTotal) * 2 + (o.PlayerCards - 2)) * 2 +
           (o.BankerCards - 2);
}

[[nodiscard]] constexpr TOutcome OutcomeAt(int32_t index)
{
    return {index / 40, index / 4 % 10, index / 2 % 2 + 2, index % 2 + 2};
}

// The outcome of a complete coup from its card values in dealing order; the
// rules tell whether a fifth card went to Player or to Banker.
[[nodiscard]] constexpr TOutcome CoupOutcome(std::span<const int32_t> dealt)
{
    int32_t player = HandTotal(dealt[0], dealt[2]);
    int32_t banker = HandTotal(dealt[1], dealt[3]);
    int32_t playerCards = 2;
    int32_t bankerCards = 2;
    size_t next = 4;
    if (dealt.size() > next && NextSlot(dealt.first(4)) == TSlot::Player3) {
        player = HandTotal(player, dealt[next++]);
        playerCards = 3;
    }
    if (dealt.size() > next) {
        banker = HandTotal(banker, dealt[next]);
        bankerCards = 3;
    }
    return {player, banker, playerCards, bankerCards};
}

// The outcome of a table entry.
[[nodiscard]] constexpr TOutcome PatternOutcome(const TCoupPattern& p)
{
    return {HandTotal(p.Player1, p.Player2, p.Player3), HandTotal(p.Banker1, p.Banker2, p.Banker3),
            p.Player3 == kNoCard ? 2 : 3, p.Banker3 == kNoCard ? 2 : 3};
}

// Which outcomes the rules can deal at all (205 of the 400), read off the table.
[[nodiscard]] const std::array<bool, kOutcomeCount>& DealableOutcomes();

struct TOutcomeDistribution
{
    int64_t Total = 0; // the sum of Count
    std::array<int64_t, kOutcomeCount> Count{};

    // The three outcomes the tally gives.
    [[nodiscard]] TShoeTally Tally() const;

    friend bool operator==(const TOutcomeDistribution&, const TOutcomeDistribution&) = default;
};

// The distribution of an accepted shoe, by a walk of the built table: the
// reference the compiled evaluator is held to.
[[nodiscard]] TOutcomeDistribution DistributeShoe(const TShoeCounts& counts, int32_t n,
                                                  const TCoupPatterns& patterns);

// How the coup in progress can still end: dealt holds the values it has
// received so far in dealing order (0 to 5 of them, a coup the rules have not
// closed), counts and n the cards still in the shoe, at least as many as the
// coup may yet draw. Every ordered draw of the remaining 6 - dealt.size()
// cards is counted once, as the tally counts six, so Total is their falling
// product. The enumeration is plain recursion over values: fast once a card is
// out, slow (a few milliseconds) for a coup not yet begun, where the compiled
// evaluator is the tool.
[[nodiscard]] TOutcomeDistribution DistributeCoupRest(const TShoeCounts& counts, int32_t n,
                                                      std::span<const int32_t> dealt);
