#include "Dealer.h"

#include "DrawingRules.h"

#include <algorithm>
#include <stdexcept>

std::string TShoeShape::Check() const
{
    if (Decks < 1 || Decks > kMaxStudyDecks)
        return "the decks must be a whole number from 1 to " + std::to_string(kMaxStudyDecks);
    const int32_t most = Cards() - kMaxBurn;
    if (Cut < kMinCut || Cut > most)
        return "the cut card must lie from " + std::to_string(kMinCut) + " to " +
               std::to_string(most) + " cards from the end of " + std::to_string(Decks) +
               (Decks == 1 ? " deck" : " decks");
    return {};
}

std::vector<int32_t> OrderedDecks(int32_t decks)
{
    std::vector<int32_t> ranks;
    ranks.reserve(static_cast<size_t>(52 * decks));
    for (int32_t rank = kAce; rank <= kKing; ++rank)
        ranks.insert(ranks.end(), static_cast<size_t>(4 * decks), rank);
    return ranks;
}

void ShuffleShoe(uint64_t seed, uint64_t shoe, std::vector<int32_t>& ranks)
{
    // From the same starting order every time, so that the shoe is a function
    // of (seed, shoe) alone and not of whatever the buffer held before.
    std::sort(ranks.begin(), ranks.end());
    TSplitMix64 rng = TSplitMix64::ForShoe(seed, shoe);
    Shuffle(std::span(ranks), rng);
}

TPairEvent TDealtCoup::PairEvent() const
{
    const bool player = Ranks[0] == Ranks[2];
    const bool banker = Ranks[1] == Ranks[3];
    if (player && banker)
        return Ranks[0] == Ranks[1] ? TPairEvent::BothSameRank : TPairEvent::BothDifferentRanks;
    if (player)
        return TPairEvent::PlayerOnly;
    return banker ? TPairEvent::BankerOnly : TPairEvent::None;
}

TDealer::TDealer(std::span<const int32_t> ranks, int32_t first, int32_t cut)
    : FRanks(ranks), FNext(first), FCutAt(static_cast<int32_t>(ranks.size()) - cut)
{
    if (first < 0 || cut < kMinCut || FCutAt < first)
        throw std::invalid_argument("the cut card must lie behind the first coup");
}

bool TDealer::Next(TDealtCoup& coup)
{
    if (FLastDealt)
        return false;
    const bool cutBefore = FCutOut;
    coup.First = FNext;
    coup.Count = 0;
    while (NextSlot(coup.ValueSpan()) != TSlot::None) {
        if (FNext >= static_cast<int32_t>(FRanks.size()))
            throw std::logic_error("the shoe ran out of cards in a coup");
        const int32_t rank = FRanks[static_cast<size_t>(FNext)];
        if (FNext >= FCutAt)
            FCutOut = true;
        ++FNext;
        coup.Ranks[static_cast<size_t>(coup.Count)] = rank;
        coup.Values[static_cast<size_t>(coup.Count)] = RankValue(rank);
        ++coup.Count;
    }
    // The coup the cut card came out in is completed; the one after it is the last.
    if (cutBefore)
        FLastDealt = true;
    return true;
}
