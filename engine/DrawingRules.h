// engine/DrawingRules.h — the drawing rules of the coup, in one place.
//
// Everything that deals a coup asks these functions which slot the next card
// fills: the pattern enumerator, the evaluators built on it, a shoe followed
// card by card and the dealing model of a study. A coup deals Player, Banker,
// Player, Banker, then a third card to Player and to Banker exactly when the
// rules call for one.
#pragma once

#include <cstdint>
#include <span>

// A card value is 1 (Ace) to 10 (any of 10, J, Q, K); in a third-card slot 0 means no card.
inline constexpr int32_t kAce = 1;
inline constexpr int32_t kTenValue = 10;
inline constexpr int32_t kNoCard = 0;

// Points of a hand: card values summed modulo 10, so a ten-value card adds nothing.
[[nodiscard]] constexpr int32_t HandTotal(int32_t a, int32_t b, int32_t c = kNoCard)
{
    return (a + b + c) % 10;
}

// A two-card 8 or 9 on either side ends the coup for both.
[[nodiscard]] constexpr bool IsNatural(int32_t twoCardTotal)
{
    return twoCardTotal >= 8;
}

// Player, without a natural on the table, draws on 0 to 5 and stands on 6 and 7.
[[nodiscard]] constexpr bool PlayerDraws(int32_t playerTotal)
{
    return playerTotal <= 5;
}

// Banker, when Player stood, draws on 0 to 5 like Player.
[[nodiscard]] constexpr bool BankerDrawsAfterStand(int32_t bankerTotal)
{
    return bankerTotal <= 5;
}

// Whether Banker, on a two-card total of 0..7 after Player has drawn, takes a
// third card. The test is on the card value as stored: a ten-value card is
// compared as 10, not as its 0 points.
[[nodiscard]] constexpr bool BankerDrawsAgainst(int32_t bankerTotal, int32_t player3)
{
    switch (bankerTotal) {
    case 0:
    case 1:
    case 2:
        return true;
    case 3:
        return player3 != 8;
    case 4:
        return player3 >= 2 && player3 <= 7;
    case 5:
        return player3 >= 4 && player3 <= 7;
    case 6:
        return player3 == 6 || player3 == 7;
    default:
        return false;
    }
}

// The six places of a coup, in the order of the pattern table's fields.
enum class TSlot : int8_t
{
    Player1,
    Banker1,
    Player2,
    Banker2,
    Player3,
    Banker3,
    None, // the coup is complete
};

// The slot the next card fills, given the values dealt so far in dealing order
// (so the fifth card is Banker's third when Player stood). Six cards, or a
// coup the rules have closed, give TSlot::None.
[[nodiscard]] constexpr TSlot NextSlot(std::span<const int32_t> dealt)
{
    if (dealt.size() < 4)
        return static_cast<TSlot>(dealt.size());
    const int32_t player = HandTotal(dealt[0], dealt[2]);
    const int32_t banker = HandTotal(dealt[1], dealt[3]);
    if (IsNatural(player) || IsNatural(banker))
        return TSlot::None;
    if (dealt.size() == 4) {
        if (PlayerDraws(player))
            return TSlot::Player3;
        return BankerDrawsAfterStand(banker) ? TSlot::Banker3 : TSlot::None;
    }
    if (dealt.size() == 5 && PlayerDraws(player) && BankerDrawsAgainst(banker, dealt[4]))
        return TSlot::Banker3;
    return TSlot::None;
}
