/*
 * Counts, as exact numbers of ordered draws, how a coup can end, keyed by the index of its totals
 * and card counts. For a full shoe, each pattern adds its frequency to the outcome it leads to.
 * For a coup under way, the arguments are checked first, then a recursion deals one value at a
 * time, multiplying a weight by the copies left, until four cards are out and the drawing rules
 * settle the rest. Both ways fill the same distribution, which folds down to banker, player and
 * tie.
 */
#include "Outcome.h"

#include <stdexcept>

const std::array<bool, kOutcomeCount>& DealableOutcomes()
{
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid. An index no pattern reaches keeps the false it started with.
    static const std::array<bool, kOutcomeCount> dealable = [] {
        std::array<bool, kOutcomeCount> result{};
        for (const TCoupPattern& pattern : BuiltPatterns())
            result[static_cast<size_t>(OutcomeIndex(PatternOutcome(pattern)))] = true;
        return result;
    }();
    return dealable;
}

std::string_view WinnerName(TWinner winner)
{
    switch (winner) {
    case TWinner::Banker:
        return "banker";
    case TWinner::Player:
        return "player";
    case TWinner::Tie:
        break;
    }
    return "tie";
}

TShoeTally TOutcomeDistribution::Tally() const
{
    TShoeTally tally{Total, 0, 0, 0};
    for (int32_t i = 0; i < kOutcomeCount; ++i) {
        // OutcomeAt undoes OutcomeIndex: 261 gives totals 6 and 5 with 2 and 3 cards, so its count
        // goes to PlayerWins.
        const TWinner winner = OutcomeAt(i).Winner();
        (winner == TWinner::Banker   ? tally.BankerWins
         : winner == TWinner::Player ? tally.PlayerWins
                                     : tally.Ties) += Count[static_cast<size_t>(i)];
    }
    return tally;
}

TOutcomeDistribution DistributeShoe(const TShoeCounts& counts, int32_t n,
                                    const TCoupPatterns& patterns)
{
    TOutcomeDistribution distribution;
    distribution.Total = SequenceCount(n);
    for (const TCoupPattern& pattern : patterns)
        distribution.Count[static_cast<size_t>(OutcomeIndex(PatternOutcome(pattern)))] +=
            PatternFrequency(counts, n, pattern);
    return distribution;
}

namespace {

struct TRestWalk
{
    int32_t Left[kTenValue + 1]; // by value; slot 0 unused
    int32_t Cards;               // in the shoe
    int32_t Dealt[6];
    size_t Size;
    TOutcomeDistribution* Distribution;

    // A finished coup of `cards` cards: the slots it leaves empty may be any
    // card still in the shoe.
    void Count(int64_t weight, int32_t player, int32_t banker, int32_t playerCards,
               int32_t bankerCards, int32_t cardsLeft)
    {
        // With 4 cards used and 10 left, two slots are free and the weight grows by 10 * 9 = 90.
        // Short and long coups thus share one six-card measure, and their counts can be added.
        for (int32_t free = playerCards + bankerCards; free < 6; ++free)
            weight *= cardsLeft--;
        Distribution->Count[static_cast<size_t>(
            OutcomeIndex({player, banker, playerCards, bankerCards}))] += weight;
    }

    // Banker's third card, with Player's hand settled.
    void BankerThird(int64_t weight, int32_t player, int32_t banker, int32_t playerCards,
                     int32_t cardsLeft)
    {
        // Left is read but not lowered: no later card is looked at by value, and Count needs only
        // how many remain.
        for (int32_t value = kAce; value <= kTenValue; ++value)
            if (Left[value] > 0)
                Count(weight * Left[value], player, HandTotal(banker, value), playerCards, 3,
                      cardsLeft - 1);
    }

    // Both two-card hands dealt: the third-card rules, applied straight to the
    // totals, settle the rest. A fifth card already dealt is Player's third.
    void AfterFour(int64_t weight)
    {
        const int32_t player = HandTotal(Dealt[0], Dealt[2]);
        const int32_t banker = HandTotal(Dealt[1], Dealt[3]);
        if (IsNatural(player) || IsNatural(banker)) {
            Count(weight, player, banker, 2, 2, Cards);
            return;
        }
        // Where Player stands, a fifth card would end the coup, so none is dealt yet.
        if (!PlayerDraws(player)) {
            if (!BankerDrawsAfterStand(banker))
                Count(weight, player, banker, 2, 2, Cards);
            else
                BankerThird(weight, player, banker, 2, Cards);
            return;
        }
        const auto third = [&](int32_t value, int64_t w, int32_t cardsLeft) {
            const int32_t player3 = HandTotal(player, value);
            if (!BankerDrawsAgainst(banker, value))
                Count(w, player3, banker, 3, 2, cardsLeft);
            else
                BankerThird(w, player3, banker, 3, cardsLeft);
        };
        if (Size > 4) {
            third(Dealt[4], weight, Cards);
            return;
        }
        for (int32_t value = kAce; value <= kTenValue; ++value) {
            if (Left[value] == 0)
                continue;
            // The card is out while the Banker's draw runs, since BankerThird reads Left; the
            // weight adds the 1 back to use the copies there were before the draw. Cards is not
            // changed, the lower number is passed on instead.
            --Left[value];
            third(value, weight * (Left[value] + 1), Cards - 1);
            ++Left[value];
        }
    }

    void Walk(int64_t weight)
    {
        if (Size >= 4) {
            AfterFour(weight);
            return;
        }
        for (int32_t value = kAce; value <= kTenValue; ++value) {
            if (Left[value] == 0)
                continue;
            // Taken before the count drops: with 3 copies left the branch stands for 3 draws, not
            // 2. Everything changed on the way down is put back after the call, so the next value
            // sees the same shoe.
            const int64_t next = weight * Left[value];
            --Left[value];
            --Cards;
            Dealt[Size++] = value;
            Walk(next);
            --Size;
            ++Cards;
            ++Left[value];
        }
    }
};

} // namespace

TOutcomeDistribution DistributeCoupRest(const TShoeCounts& counts, int32_t n,
                                        std::span<const int32_t> dealt)
{
    if (dealt.size() > 5 || NextSlot(dealt) == TSlot::None)
        throw std::invalid_argument("the coup is already complete");
    for (const int32_t value : dealt)
        if (value < kAce || value > kTenValue)
            throw std::invalid_argument("a dealt card out of range");
    const auto toDraw = static_cast<int32_t>(6 - dealt.size());
    if (n < toDraw)
        throw std::invalid_argument("too few cards left for the coup");

    TOutcomeDistribution distribution;
    distribution.Total = 1;
    for (int32_t k = 0; k < toDraw; ++k)
        distribution.Total *= int64_t{n} - k;
    // Size starts at the number of cards already out, so Walk takes up the deal from there.
    TRestWalk walk{{}, n, {}, dealt.size(), &distribution};
    for (int32_t value = kAce; value <= kTenValue; ++value)
        walk.Left[value] = counts[value];
    for (size_t i = 0; i < dealt.size(); ++i)
        walk.Dealt[i] = dealt[i];
    walk.Walk(1);
    return distribution;
}
