/*
 * Builds shuffled shoes and deals them into coups. Full decks in rank order are shuffled by a
 * generator made from the seed and the shoe number, and TDealer then walks the ranks, asking the
 * drawing rules for each next card, until the last coup after the cut card is done. Suits come
 * from a stream of their own and are matched to the ranks afterwards, so dealing them leaves the
 * ranks as they were. SetSuits works on a coup that Next has filled.
 */
#include "Dealer.h"

#include "DrawingRules.h"

#include <algorithm>
#include <stdexcept>

// The decks are checked first because the limit on the cut follows from them: one deck allows a
// cut from 12 to 52 - 11 = 41.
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

void DealSuits(uint64_t seed, uint64_t shoe, std::span<const int32_t> ranks, int32_t decks,
               std::vector<int32_t>& suits)
{
    // Another stream than the ranks' own, from the same (seed, shoe).
    TSplitMix64 rng = TSplitMix64::ForShoe(MixBits(seed ^ 0x5375697473ULL), shoe);
    // Index 0 stays unused, so that a rank is its own index. The piles are shuffled in rank order
    // from one generator, whatever ranks holds; changing that order would change the suits of a
    // given seed.
    std::array<std::vector<int32_t>, kRanks + 1> pile;
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        std::vector<int32_t>& own = pile[static_cast<size_t>(rank)];
        own.clear();
        for (int32_t suit = 0; suit < kSuits; ++suit)
            own.insert(own.end(), static_cast<size_t>(decks), suit);
        Shuffle(std::span(own), rng);
    }
    suits.resize(ranks.size());
    std::array<size_t, kRanks + 1> taken{};
    for (size_t i = 0; i < ranks.size(); ++i) {
        const auto rank = static_cast<size_t>(ranks[i]);
        if (taken[rank] >= pile[rank].size())
            throw std::invalid_argument("more cards of a rank than the decks hold");
        suits[i] = pile[rank][taken[rank]++];
    }
}

void TDealtCoup::SetSuits(std::span<const int32_t> suits)
{
    // Slots 0 and 2 are the player's first cards, 1 and 3 the banker's. suits is indexed by
    // position in the shoe, hence the offset by First.
    const auto at = [&](int32_t slot) { return suits[static_cast<size_t>(First + slot)]; };
    Opening.PlayerSuited = Ranks[0] == Ranks[2] && at(0) == at(2);
    Opening.BankerSuited = Ranks[1] == Ranks[3] && at(1) == at(3);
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
    // Counted before its cards are dealt, because the cut card may come out during this coup and
    // LastCoupAfterCut needs its number: if it shows in coup 70, coup 71 is the last.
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
    // This also resets both suited flags, so SetSuits has to follow every call whose suits matter.
    coup.Opening = {PairEventOf(coup.RankSpan()), false, false, OpeningFacesOf(coup.RankSpan())};
    return true;
}
