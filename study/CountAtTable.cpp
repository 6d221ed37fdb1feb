/*
 * Sets a count beside the live shoe and works out the sheet that goes with it. CountAtTable
 * replays the seen cards through a fresh TCounter, then looks the count's bet up in the next
 * coup's odds. RunningToBet turns the true count division round, and StartsBySize leans on
 * IsPreset to choose between a row per shoe size and a single row.
 */
#include "CountAtTable.h"

#include "ShoeViews.h"

#include <algorithm>
#include <cmath>

std::optional<bool> TCountAtTable::Agrees() const
{
    if (Exact != TExactSays::Bet && Exact != TExactSays::NoBet)
        return std::nullopt;
    return CountBets == (Exact == TExactSays::Bet);
}

TCountAtTable CountAtTable(const TCount& count, const TShoe& shoe, const TCoupOdds& next)
{
    TCounter counter(count, shoe.Total());
    for (const int32_t rank : OutlookView(shoe).Seen)
        counter.See(rank);

    TCountAtTable at;
    at.Running = counter.Running();
    at.Unseen = counter.Unseen();
    at.TrueValue = counter.TrueValue();
    at.CountBets = counter.Bets(count.Trigger);
    at.Exact = TExactSays::NotInRules;
    const std::vector<TBet>& bets = shoe.Rules().Bets;
    for (size_t k = 0; k < bets.size(); ++k) {
        // The position k found in the rules also indexes next.Bets, so both lists must keep the
        // same order of bets.
        if (bets[k].Def->Id != count.Bet)
            continue;
        if (!next.Known || k >= next.Bets.size() || !next.Bets[k].Known) {
            at.Exact = TExactSays::Unknown;
        } else {
            at.Ev = next.Bets[k].Ev;
            at.Exact = at.Ev > 0 ? TExactSays::Bet : TExactSays::NoBet;
        }
        break;
    }
    return at;
}

int32_t CountDecks(const TShoeSetup& setup)
{
    if (setup.Decks > 0)
        return setup.Decks;
    int32_t cards = 0;
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        cards += setup.Counts.ByRank[static_cast<size_t>(rank - 1)];
    // Adding 26 rounds to the nearest deck: 77 cards give 103 / 52 = 1 and 78 give 104 / 52 = 2.
    // Under 26 cards the division gives 0, which max lifts to 1.
    return std::max(1, (cards + 26) / 52);
}

std::vector<TBetAt> RunningToBet(const TCount& count, int32_t decks)
{
    std::vector<TBetAt> rows;
    for (int32_t half = 1; half <= 2 * decks; ++half) {
        const int32_t unseen = 26 * half;
        // A first guess by the inverse, then the one division decides, so the
        // sheet says exactly what the counter's own arithmetic does.
        auto running =
            static_cast<int64_t>(std::ceil(static_cast<long double>(count.Trigger) * unseen / 52));
        // Rounding may leave the guess off either way, so one loop steps down and the other up.
        // For trigger 4 with 26 unseen the guess is 2: a running 1 gives 2, too low, and 2 gives
        // 4, so it stands.
        while (TrueCount(running - 1, unseen) >= count.Trigger)
            --running;
        while (TrueCount(running, unseen) < count.Trigger)
            ++running;
        rows.push_back({half, running});
    }
    return rows;
}

bool IsPreset(const TCount& count)
{
    for (int32_t decks = 1; decks <= kMaxDecks; ++decks) {
        const std::optional<TCount> preset = PresetCount(count.Name, decks);
        if (!preset)
            return false;
        // Every field is compared, so a preset with only its trigger changed no longer counts as
        // one.
        if (*preset == count)
            return true;
    }
    return false;
}

std::vector<TStartAt> StartsBySize(const TCount& count)
{
    if (!IsPreset(count))
        return {{0, count.Start}};
    std::vector<TStartAt> rows;
    // The dereference holds because IsPreset has already found the name, and PresetCount returns
    // nothing only for an unknown name.
    for (int32_t decks = 1; decks <= kMaxDecks; ++decks)
        rows.push_back({decks, PresetCount(count.Name, decks)->Start});
    return rows;
}
