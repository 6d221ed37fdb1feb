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

TDealer::TDealer(std::span<const int32_t> ranks, int32_t first, int32_t cut)
    : FRanks(ranks), FNext(first), FCut(cut)
{
    const auto total = static_cast<int32_t>(ranks.size());
    if (first < 0 || cut < kMinCut || first > total - cut)
        throw std::invalid_argument("the cut card must lie behind the first coup");
    // A burn that reaches the cut card leaves one coup to deal.
    if (CutCardOut(total, cut, first))
        FLastCoup = LastCoupAfterCut(0);
}

bool TDealer::Next(TDealtCoup& coup)
{
    if (FLastCoup > 0 && FCoups >= FLastCoup)
        return false;
    const auto total = static_cast<int32_t>(FRanks.size());
    ++FCoups;
    coup.First = FNext;
    coup.Count = 0;
    while (NextSlot(coup.ValueSpan()) != TSlot::None) {
        if (FNext >= total)
            throw std::logic_error("the shoe ran out of cards in a coup");
        const int32_t rank = FRanks[static_cast<size_t>(FNext)];
        ++FNext;
        coup.Ranks[static_cast<size_t>(coup.Count)] = rank;
        coup.Values[static_cast<size_t>(coup.Count)] = RankValue(rank);
        ++coup.Count;
        if (FLastCoup == 0 && CutCardOut(total, FCut, FNext))
            FLastCoup = LastCoupAfterCut(FCoups);
    }
    return true;
}
