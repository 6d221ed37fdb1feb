// Thirteen arbitrary rank counts through the bets: the rank check must agree
// with a plain reading, and an accepted shoe must give the same distribution
// from the compiled evaluator as from the walk, pair events that add up, and
// for every bet probabilities that add up to one and an EV within its pays.
// The same shoe split into suits by the bytes after it must open as the ranks
// do once its suited flags are folded away.
#include "Bets.h"
#include "CompiledTally.h"
#include "SharedTables.h"
#include "Suits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TRankCounts ranks;
    if (size < sizeof ranks.ByRank)
        return 0;
    std::memcpy(ranks.ByRank.data(), data, sizeof ranks.ByRank);
    // The same bytes folded into a shoe that is likely to be accepted.
    if (size > sizeof ranks.ByRank && data[sizeof ranks.ByRank] % 2 == 0)
        for (int32_t& count : ranks.ByRank)
            count = static_cast<int32_t>(static_cast<uint32_t>(count) % 120);

    const TShoeCheck check = CheckRankShoe(ranks);
    const bool negative =
        std::any_of(ranks.ByRank.begin(), ranks.ByRank.end(), [](int32_t c) { return c < 0; });
    int64_t total = 0;
    for (const int32_t count : ranks.ByRank)
        total += count;
    if (negative)
        Require(check.Rejection == kNegativeCountText);
    else if (total < kMinCards)
        Require(check.Rejection == kTooFewCardsText);
    else if (total > kMaxCards)
        Require(check.Rejection == kTooManyCardsText);
    else
        Require(check.Accepted() && check.CardTotal == total);
    if (!check.Accepted())
        return 0;

    const int32_t n = check.CardTotal;
    const TOutcomeDistribution outcomes = Compiled().Distribute(ranks.Values(), n);
    Require(outcomes == DistributeShoe(ranks.Values(), n, Table()));
    const TPairTally pairs = TallyPairs(ranks, n);
    Require(std::accumulate(pairs.Count.begin(), pairs.Count.end(), int64_t{0}) == pairs.Total);
    Require(std::all_of(pairs.Count.begin(), pairs.Count.end(), [](int64_t c) { return c >= 0; }));

    // Each rank's cards dealt among the suits by the next bytes, or all spades.
    TSuitCounts cards;
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        int32_t left = ranks[rank];
        for (int32_t suit = 0; suit + 1 < kSuits; ++suit) {
            const size_t at = sizeof ranks.ByRank + 1 + static_cast<size_t>((rank - 1) * 3 + suit);
            const int32_t share = at < size ? left * data[at] / 255 : 0;
            cards(rank, suit) = share;
            left -= share;
        }
        cards(rank, kSuits - 1) = left;
    }
    Require(cards.Ranks() == ranks && CheckSuitShoe(cards).Accepted());
    const TPairTally byCard = TallyOpening(cards, n);
    const TPairTally byRank = TallyOpening(ranks, n);
    Require(byCard.Count == pairs.Count && byCard.Faces == pairs.Faces);
    Require(byRank.Count == pairs.Count && byRank.Faces == pairs.Faces);
    std::array<int64_t, kOpeningEventCount> folded{};
    for (int32_t e = 0; e < kOpeningEventCount; ++e) {
        TOpening o = OpeningAt(e);
        const int64_t count = byCard.Opening[static_cast<size_t>(e)];
        Require(count >= 0 && (count == 0 || Dealable(o)));
        o.PlayerSuited = o.BankerSuited = false;
        folded[static_cast<size_t>(OpeningIndex(o))] += count;
    }
    Require(folded == byRank.Opening);

    const TRuleSet rules = *PresetRuleSet("everything");
    const std::vector<TBetOdds> odds = EvaluateBets(rules, outcomes, &byCard);
    for (size_t b = 0; b < rules.Bets.size(); ++b) {
        Require(odds[b].Known);
        long double sum = 0;
        for (const long double p : odds[b].Probability) {
            Require(p >= 0 && p <= 1);
            sum += p;
        }
        Require(std::fabs(static_cast<double>(sum - 1)) < 1e-12);
        const auto& pays = rules.Bets[b].Pays;
        const long double most = *std::max_element(pays.begin(), pays.end());
        Require(odds[b].Ev >= -1 - 1e-12L && odds[b].Ev <= most + 1e-12L);
    }
    return 0;
}
