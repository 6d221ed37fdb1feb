// study/Dealer.h — how a shoe is dealt, card by card, in a study and in the outlook.
//
// A shoe is its cards by rank in the order they come out. The first card is
// turned up and as many cards as its value (a ten-value card: 10) are burned
// face down; then coups are dealt, each by asking the drawing rules for the
// next slot, until the cut card comes out. The cut card lies in front of the
// last Cut cards, so it comes out with the card at position Cards - Cut; the
// coup in progress is completed and one more coup is dealt, and the shoe ends.
// TDealer knows nothing of the bettor: it hands out coups, and the caller
// decides what it sees.
#pragma once

#include "Random.h"
#include "Ranks.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Fewest cards behind the cut card: the coup in progress may begin with the
// card at the cut and take six, and the last coup six more.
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

// Cards the burn takes when this card is turned up: itself and its value face down.
[[nodiscard]] constexpr int32_t BurnLength(int32_t upRank)
{
    return 1 + RankValue(upRank);
}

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
    // The event the pair bets settle on: Player holds the first and third card,
    // Banker the second and fourth.
    [[nodiscard]] TPairEvent PairEvent() const;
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
    [[nodiscard]] bool CutOut() const { return FCutOut; }

private:
    std::span<const int32_t> FRanks;
    int32_t FNext;
    int32_t FCutAt; // the position of the first card behind the cut card
    bool FCutOut = false;
    bool FLastDealt = false;
};
