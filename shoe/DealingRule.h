// shoe/DealingRule.h — how a baccarat shoe is dealt, in the one place the live
// shoe (TShoe), the study's dealer and the outlook all take it from.
//
// - The burn: the first card is turned up, and as many cards as its value (a
//   ten-value card: ten) are burned face down after it.
// - The cut card lies in front of the last `cut` cards. It is out as soon as
//   the card in front of it has been dealt, that is once only `cut` cards
//   remain behind it, whether that card went to a coup or to a burn.
// - The coup in progress when the cut card comes out is completed, and one
//   more coup is dealt; when it comes out between coups (in a burn), the next
//   coup is the last. Either way the last coup is the one after the coups
//   begun when it came out.
// - A shoe may have no cut card (kNoCutCard), as at a table that deals on to
//   the end: it is over once too few cards remain to deal a coup.
// - The pairs: Player holds the first and third card of a coup, Banker the
//   second and fourth.
#pragma once

#include "Ranks.h"

#include <cstdint>
#include <span>

// A shoe without a cut card: with nothing behind it, it never comes out early.
inline constexpr int32_t kNoCutCard = 0;

// Cards a coup takes at least.
inline constexpr int32_t kCoupMinCards = 4;

// The face-down cards of the burn when this card is turned up.
[[nodiscard]] constexpr int32_t BurnFaceDown(int32_t upRank)
{
    return RankValue(upRank);
}

// Cards the burn takes when this card is turned up: itself and its face-down cards.
[[nodiscard]] constexpr int32_t BurnLength(int32_t upRank)
{
    return 1 + BurnFaceDown(upRank);
}

// Whether the cut card of a shoe of `total` cards, `cut` of them behind it,
// is out once `cardsOut` cards (face-down ones among them) have left the shoe.
[[nodiscard]] constexpr bool CutCardOut(int32_t total, int32_t cut, int32_t cardsOut)
{
    return cut != kNoCutCard && cardsOut >= total - cut;
}

// Cards still to leave the shoe before the cut card comes out; 0 once it is
// out, and every card left when there is none.
[[nodiscard]] constexpr int32_t CardsToCutCard(int32_t total, int32_t cut, int32_t cardsOut)
{
    const int32_t toCut = total - cut - cardsOut;
    return toCut > 0 ? toCut : 0;
}

// The last coup of the shoe, given the coups begun (the one in progress among
// them) at the moment the cut card came out.
[[nodiscard]] constexpr int32_t LastCoupAfterCut(int32_t coupsBegun)
{
    return coupsBegun + 1;
}

// Whether a shoe without a cut card is over, between coups, with `cardsLeft`
// cards still in it: fewer than a coup takes.
[[nodiscard]] constexpr bool RunOutWithoutCut(int32_t cardsLeft)
{
    return cardsLeft < kCoupMinCards;
}

// How the first four cards of a coup, by rank in dealing order, pair.
[[nodiscard]] constexpr bool PlayerPairOf(std::span<const int32_t> ranks)
{
    return ranks.size() >= 4 && ranks[0] == ranks[2];
}

[[nodiscard]] constexpr bool BankerPairOf(std::span<const int32_t> ranks)
{
    return ranks.size() >= 4 && ranks[1] == ranks[3];
}

// The faces among the first four cards, by rank in dealing order: what the
// Monkey bets settle on.
[[nodiscard]] constexpr int32_t OpeningFacesOf(std::span<const int32_t> ranks)
{
    int32_t faces = 0;
    for (size_t i = 0; i < ranks.size() && i < 4; ++i)
        faces += IsFace(ranks[i]) ? 1 : 0;
    return faces;
}

// The event the pair bets settle on.
[[nodiscard]] constexpr TPairEvent PairEventOf(std::span<const int32_t> ranks)
{
    const bool player = PlayerPairOf(ranks);
    const bool banker = BankerPairOf(ranks);
    if (player && banker)
        return ranks[0] == ranks[1] ? TPairEvent::BothSameRank : TPairEvent::BothDifferentRanks;
    if (player)
        return TPairEvent::PlayerOnly;
    return banker ? TPairEvent::BankerOnly : TPairEvent::None;
}
