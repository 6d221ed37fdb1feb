#include "Ranks.h"

#include "Suits.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::array<std::string_view, kRanks> kRankNames = {"A", "2", "3",  "4", "5", "6", "7",
                                                             "8", "9", "10", "J", "Q", "K"};

} // namespace

TPairEvent PairEventOf(int32_t player1, int32_t banker1, int32_t player2, int32_t banker2)
{
    const bool player = player1 == player2;
    const bool banker = banker1 == banker2;
    if (player && banker)
        return player1 == banker1 ? TPairEvent::BothSameRank : TPairEvent::BothDifferentRanks;
    return player ? TPairEvent::PlayerOnly : banker ? TPairEvent::BankerOnly : TPairEvent::None;
}

std::string_view RankName(int32_t rank)
{
    if (rank < 1 || rank > kRanks)
        return {};
    return kRankNames[static_cast<size_t>(rank - 1)];
}

int32_t RankOfName(std::string_view name)
{
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        if (kRankNames[static_cast<size_t>(rank - 1)] == name)
            return rank;
    return 0;
}

TShoeCounts TRankCounts::Values() const
{
    std::array<int64_t, kTenValue> sums{};
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        sums[static_cast<size_t>(RankValue(rank) - 1)] += (*this)[rank];
    TShoeCounts values;
    for (int32_t value = kAce; value <= kTenValue; ++value)
        values[value] = static_cast<int32_t>(std::clamp<int64_t>(
            sums[static_cast<size_t>(value - 1)], std::numeric_limits<int32_t>::min(),
            std::numeric_limits<int32_t>::max()));
    return values;
}

TShoeCheck CheckRankShoe(const TRankCounts& counts)
{
    for (const int32_t count : counts.ByRank)
        if (count < 0)
            return {0, kNegativeCountText};
    return CheckShoe(counts.Values());
}

TPairTally TallyPairs(const TRankCounts& counts, int32_t n)
{
    if (n < 4)
        throw std::invalid_argument("a pair needs four cards");
    TPairTally tally;
    tally.Total = int64_t{n} * (n - 1) * (n - 2) * (n - 3);
    // Ordered pairs of one rank, c(c - 1), summed; and the same squared over
    // distinct ranks for both sides pairing in different ranks.
    int64_t pairs = 0;
    int64_t pairsSquared = 0;
    int64_t same = 0;
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        const int64_t c = counts[rank];
        const int64_t p = c * (c - 1);
        pairs += p;
        pairsSquared += p * p;
        same += p * std::max<int64_t>(c - 2, 0) * std::max<int64_t>(c - 3, 0);
    }
    const int64_t different = pairs * pairs - pairsSquared;
    // One side pairs in pairs ways; the other side's two cards are any of the rest.
    const int64_t oneSide = pairs * (int64_t{n} - 2) * (int64_t{n} - 3) - different - same;
    tally.Count[static_cast<size_t>(TPairEvent::BothSameRank)] = same;
    tally.Count[static_cast<size_t>(TPairEvent::BothDifferentRanks)] = different;
    tally.Count[static_cast<size_t>(TPairEvent::PlayerOnly)] = oneSide;
    tally.Count[static_cast<size_t>(TPairEvent::BankerOnly)] = oneSide;
    tally.Count[static_cast<size_t>(TPairEvent::None)] =
        tally.Total - 2 * oneSide - different - same;
    // k faces among the four: which k of the places, times the ordered draws
    // of k faces and of 4 - k other cards.
    const int64_t faces = int64_t{counts[kJack]} + counts[kQueen] + counts[kKing];
    constexpr std::array<int64_t, kFaceEventCount> kPlaces = {1, 4, 6, 4, 1};
    for (int32_t k = 0; k < kFaceEventCount; ++k) {
        int64_t ways = kPlaces[static_cast<size_t>(k)];
        for (int32_t i = 0; i < k; ++i)
            ways *= std::max<int64_t>(faces - i, 0);
        for (int32_t i = 0; i < 4 - k; ++i)
            ways *= std::max<int64_t>(int64_t{n} - faces - i, 0);
        tally.Faces[static_cast<size_t>(k)] = ways;
    }
    return tally;
}

TPairTally TallyPairsRest(const TRankCounts& counts, int32_t n, std::span<const int32_t> dealt)
{
    for (const int32_t rank : dealt)
        if (rank < 1 || rank > kRanks)
            throw std::invalid_argument("a dealt rank out of range");
    // A fresh coup has the closed form; a coup under way is the opening's walk.
    return dealt.empty() ? TallyPairs(counts, n) : TallyOpeningRest(counts, n, dealt);
}
