// study/Dealer.h — how a shoe is dealt, card by card, in a study and in the outlook.
//
// A shoe is its cards by rank in the order they come out. The burn, the cut
// card and the last coup follow the dealing rule the live shoe follows
// (DealingRule.h): the first card is turned up and its face-down cards burned,
// then coups are dealt, each by asking the drawing rules for the next slot,
// until the coup after the one in which the cut card came out is complete.
// TDealer knows nothing of the bettor: it hands out coups, and the caller
// decides what it sees.
#pragma once

#include "DealingRule.h"
#include "Random.h"
#include "Ranks.h"
#include "Suits.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Fewest cards behind the cut card: the coup in progress may take five cards
// from behind it, and the last coup six more.
inline constexpr int32_t kMinCut = 12;
// Most cards the burn takes: the turned-up card and ten face down.
inline constexpr int32_t kMaxBurn = 11;
inline constexpr int32_t kMaxStudyDecks = 27; // 1404 cards, within the tally's kMaxCards

// The shape of the shoes of a study. Check before use.
struct TShoeShape
{
    int32_t Decks = 8;
    int32_t Cut = 14; // cards behind the cut card

    [[nodiscard]] int32_t Cards() const { return 52 * Decks; }
    // Empty when the shape can be dealt, else what is wrong.
    [[nodiscard]] std::string Check() const;
};

// The cards of full decks by rank, Aces first, four of each rank per deck.
[[nodiscard]] std::vector<int32_t> OrderedDecks(int32_t decks);

// Shoe number `shoe` of the study seeded `seed`: the full decks shuffled by
// that shoe's generator.
void ShuffleShoe(uint64_t seed, uint64_t shoe, std::vector<int32_t>& ranks);

// The suits of that shoe's cards, by position, for a bet that needs them:
// each rank's cards take its suits in an order of their own generator's, so
// that the ranks stay the shoe ShuffleShoe dealt, and the cards are as
// uniformly shuffled as the ranks are.
void DealSuits(uint64_t seed, uint64_t shoe, std::span<const int32_t> ranks, int32_t decks,
               std::vector<int32_t>& suits);

struct TDealtCoup
{
    int32_t First = 0; // position in the shoe of its first card
    int32_t Count = 0; // 4 to 6
    std::array<int32_t, 6> Ranks{};
    std::array<int32_t, 6> Values{};

    [[nodiscard]] std::span<const int32_t> RankSpan() const
    {
        return std::span(Ranks).first(static_cast<size_t>(Count));
    }
    [[nodiscard]] std::span<const int32_t> ValueSpan() const
    {
        return std::span(Values).first(static_cast<size_t>(Count));
    }
    // What its first four cards decide: the dealer fills the pairs and the
    // faces; the suited flags stay false unless the shoe's suits were dealt
    // too (DealSuits, SetSuits).
    TOpening Opening{};

    // The suited flags from the suits of the whole shoe in order.
    void SetSuits(std::span<const int32_t> suits);
};

class TDealer
{
public:
    // ranks is the whole shoe in order and outlives the dealer; the first coup
    // starts at position `first` (after the burn), cut is the cards behind the cut card.
    TDealer(std::span<const int32_t> ranks, int32_t first, int32_t cut);

    // Deals the next coup into coup; false when the shoe has ended.
    bool Next(TDealtCoup& coup);

    // Whether the cut card has come out.
    [[nodiscard]] bool CutOut() const { return FLastCoup > 0; }

private:
    std::span<const int32_t> FRanks;
    int32_t FNext; // the position of the next card, and so the cards out
    int32_t FCut;
    int32_t FCoups = 0;    // coups begun
    int32_t FLastCoup = 0; // 0 until the cut card is out
};
