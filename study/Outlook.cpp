/*
 * Estimates by simulation what a bettor can still win in a partly dealt shoe. TLiveShoe::Check
 * first establishes that the described shoe can exist and be dealt on, and RunOutlook throws if it
 * cannot. The unseen cards form one list; workers draw completion numbers from a shared counter,
 * shuffle a fresh copy of that list, rebuild the shoe around the seen cards and deal it from its
 * first coup. The bettor's views before the coming coups are evaluated in one batch. Each worker
 * keeps its own sums, which are added after all have ended and turned into means and standard
 * errors.
 */
#include "Outlook.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

int32_t CardsOf(const TRankCounts& counts)
{
    return std::accumulate(counts.ByRank.begin(), counts.ByRank.end(), 0);
}

// The per-bet sums of one worker.
struct TOutlookSums
{
    // Counts finished completions alone, so it is the right divisor for the means even when the
    // run was cancelled.
    uint64_t Completions = 0;
    int64_t Coups = 0;
    // Completions in which the bet was made at least once: one adds 0 or 1, however many of its
    // coups qualified.
    std::vector<int64_t> Turned;
    // The total EV of a completion, summed over completions, and the square of that total, from
    // which StandardError gets the spread.
    std::vector<long double> Units, Units2;

    explicit TOutlookSums(size_t bets) : Turned(bets), Units(bets), Units2(bets) {}
};

} // namespace

// Returns at the first failed test. The order matters: a rank or suit is checked before it serves
// as an index, and the later tests rely on the counts left by the earlier ones.
std::string TLiveShoe::Check() const
{
    for (const int32_t count : Start.ByRank)
        if (count < 0)
            return "the shoe cannot hold a negative count";
    const int32_t cards = CardsOf(Start);
    if (cards > kMaxCards)
        return "the shoe holds more than " + std::to_string(kMaxCards) + " cards";
    TRankCounts left = Start;
    for (const int32_t rank : Seen) {
        if (rank < kAce || rank > kKing)
            return "a seen card is not a rank";
        // With 4 aces in Start, the fifth ace seen takes the count from 0 to -1 and is refused
        // here.
        if (--left[rank] < 0)
            return "more " + std::string(RankName(rank)) + " seen than the shoe holds";
    }
    if (!SeenSuits.empty()) {
        // The aces give the number of decks and the comparison below confirms it: 30 aces give 30
        // / 4 = 7 decks, whose 28 aces differ from Start, so the shoe is refused.
        const int32_t decks = Start[kAce] / 4;
        if (SeenSuits.size() != Seen.size() || decks < 1 || Start != TRankCounts::Decks(decks))
            return "suits are tracked for the cards seen of a shoe of full decks only";
        TSuitCounts cards = TSuitCounts::Decks(decks);
        for (size_t i = 0; i < Seen.size(); ++i) {
            if (SeenSuits[i] < 0 || SeenSuits[i] >= kSuits)
                return "a seen card's suit is not a suit";
            // Catches what the count by rank lets pass: in 8 decks, a ninth copy of one card while
            // fewer than 32 of its rank have been seen.
            if (--cards(Seen[i], SeenSuits[i]) < 0)
                return "more " + CardName(CardIndex(Seen[i], SeenSuits[i])) +
                       " seen than the shoe holds";
        }
    }
    // BurnSeen is 1 by default even when nothing has been dealt, so this state is told by the
    // absence of seen and face-down cards, and BurnSeen is then ignored.
    const bool beforeBurn = Seen.empty() && FaceDown == 0;
    // A shoe dealt on without a burn has none seen and none face down.
    if (!beforeBurn && (BurnSeen < 0 || (BurnSeen == 0 && FaceDown > 0) ||
                        static_cast<int32_t>(Seen.size()) < BurnSeen))
        return "the burn's turned-up card is not among the cards seen";
    // Measured against what remains after the seen cards, because RunOutlook takes the face-down
    // cards from that remainder.
    if (FaceDown < 0 || FaceDown > CardsOf(left))
        return "more cards burned than are left";
    // Before the burn its length hangs on a card not yet drawn, so kMaxBurn is allowed for;
    // afterwards the length is known.
    const int32_t firstCoup = beforeBurn ? kMaxBurn : BurnSeen + FaceDown;
    if (Cut < kMinCut || cards - Cut < firstCoup)
        return "the cut card must lie from " + std::to_string(kMinCut) +
               " cards from the end to behind the burn";
    return {};
}

TOutlook RunOutlook(const TOutlookSpec& spec, const TCompiledTally& compiled,
                    const TRunControl& control)
{
    const TCompiledBets bets(compiled, spec.RuleSet);
    return RunOutlook(spec, bets, control);
}

TOutlook RunOutlook(const TOutlookSpec& spec, const TCompiledBets& compiledBets,
                    const TRunControl& control)
{
    const TLiveShoe& shoe = spec.Shoe;
    if (const std::string wrong = shoe.Check(); !wrong.empty())
        throw std::invalid_argument(wrong);
    // One bet number indexes the rules, the EVs and the sums alike, so the two counts must agree.
    if (compiledBets.BetCount() != spec.RuleSet.Bets.size())
        throw std::invalid_argument("the compiled bets are not the rule set's");
    const size_t bets = spec.RuleSet.Bets.size();
    const bool beforeBurn = shoe.Seen.empty() && shoe.FaceDown == 0;
    const int32_t cards = CardsOf(shoe.Start);
    TRankCounts known = shoe.Start;
    for (const int32_t rank : shoe.Seen)
        --known[rank];
    // The unseen cards by rank, or by CardIndex when the suits are tracked.
    const bool bySuit = !shoe.SeenSuits.empty();
    TSuitCounts knownCards = TSuitCounts::Decks(bySuit ? shoe.Start[kAce] / 4 : 0);
    for (size_t i = 0; bySuit && i < shoe.Seen.size(); ++i)
        --knownCards(shoe.Seen[i], shoe.SeenSuits[i]);
    std::vector<int32_t> unseen;
    // The list is built in a fixed order, since Shuffle moves positions: the same seed gives the
    // same shoe only from the same starting list.
    for (int32_t rank = kAce; rank <= kKing; ++rank) {
        if (!bySuit) {
            unseen.insert(unseen.end(), static_cast<size_t>(known[rank]), rank);
            continue;
        }
        for (int32_t suit = 0; suit < kSuits; ++suit)
            unseen.insert(unseen.end(), static_cast<size_t>(knownCards(rank, suit)),
                          CardIndex(rank, suit));
    }
    const auto seen = static_cast<int32_t>(shoe.Seen.size());
    const auto burnSeen = static_cast<size_t>(shoe.BurnSeen);
    // The position where the cards nobody has seen begin.
    const int32_t seenEnd = seen + shoe.FaceDown;

    // No more workers than completions, and at least one: 16 jobs for 5 completions become 5,
    // while 0 completions leave one worker that stops at its first draw.
    const auto jobs = static_cast<int32_t>(std::max<uint64_t>(
        1, std::min<uint64_t>(static_cast<uint64_t>(JobsOf(control.Jobs)), spec.Completions)));
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> done{0};
    // One slot per worker, so the sums need no lock.
    std::vector<TOutlookSums> partial(static_cast<size_t>(jobs), TOutlookSums(bets));
    RunWorkers(
        jobs, spec.Completions, control, [&] { return done.load(std::memory_order_relaxed); },
        [&](int32_t worker) {
            TBettor bettor(spec.RuleSet, compiledBets, spec.Threshold);
            TOutlookSums& sums = partial[static_cast<size_t>(worker)];
            std::vector<int32_t> rest(unseen.size());
            std::vector<int32_t> order(static_cast<size_t>(cards));
            std::vector<char> turned(bets);
            std::vector<long double> units(bets);
            std::vector<TRankCounts> views;
            std::vector<TSuitCounts> viewsByCard;
            std::vector<int32_t> suits(bySuit ? static_cast<size_t>(cards) : 0);
            std::vector<int32_t> restSuits(bySuit ? unseen.size() : 0);
            std::vector<int32_t> cardsLeft;
            while (!control.Stop.stop_requested()) {
                // Each number goes to one worker only; a number past the end tells the worker to
                // leave.
                const uint64_t c = next.fetch_add(1, std::memory_order_relaxed);
                if (c >= spec.Completions)
                    break;
                // Starting again from unseen makes the shuffle depend on c alone, not on the
                // completions this worker ran before. It also restores the card indexes that the
                // loop below turns into ranks.
                std::copy(unseen.begin(), unseen.end(), rest.begin());
                TSplitMix64 rng = TSplitMix64::ForShoe(spec.Seed, c);
                Shuffle(std::span(rest), rng);
                // Shuffled by card, dealt by rank with the suits alongside.
                for (size_t k = 0; bySuit && k < rest.size(); ++k) {
                    // The suit must be read first, because the next statement replaces the card
                    // index by its rank.
                    restSuits[k] = CardSuit(rest[k]);
                    rest[k] = CardRank(rest[k]);
                }
                // The shoe in the order it comes out: the burn's seen cards, the
                // face-down ones, the seen coups, then the rest.
                auto out = order.begin();
                // With BurnSeen 1, FaceDown 5 and 11 cards seen, position 0 is Seen[0], 1 to 5 are
                // rest[0..4], 6 to 15 are Seen[1..10], and the rest follows from 16, which is
                // seenEnd. Before the burn Seen is empty, so nothing may be copied from it.
                out = std::copy_n(shoe.Seen.begin(), beforeBurn ? 0 : burnSeen, out);
                out = std::copy_n(rest.begin(), shoe.FaceDown, out);
                out = std::copy(shoe.Seen.begin() +
                                    static_cast<std::ptrdiff_t>(beforeBurn ? 0 : burnSeen),
                                shoe.Seen.end(), out);
                std::copy(rest.begin() + shoe.FaceDown, rest.end(), out);
                if (bySuit) {
                    // The same order with each card's suit beside its rank.
                    auto suit = suits.begin();
                    suit = std::copy_n(shoe.SeenSuits.begin(), beforeBurn ? 0 : burnSeen, suit);
                    suit = std::copy_n(restSuits.begin(), shoe.FaceDown, suit);
                    suit = std::copy(shoe.SeenSuits.begin() +
                                         static_cast<std::ptrdiff_t>(beforeBurn ? 0 : burnSeen),
                                     shoe.SeenSuits.end(), suit);
                    std::copy(restSuits.begin() + shoe.FaceDown, restSuits.end(), suit);
                }

                TRankCounts believed = known;
                TSuitCounts believedCards = knownCards;
                // The face-down cards still count here and in believed: the bettor has not seen
                // them, so to him they may be any of the unseen cards.
                int32_t left = cards - seen;
                int32_t first = shoe.BurnSeen + shoe.FaceDown;
                if (beforeBurn) {
                    // The burn is still to come: the bettor will see its first card.
                    --believed[order[0]];
                    if (bySuit)
                        --believedCards(order[0], suits[0]);
                    --left;
                    first = BurnLength(order[0]);
                }
                std::fill(turned.begin(), turned.end(), 0);
                std::fill(units.begin(), units.end(), 0.0L);
                // The rest of the shoe is dealt first; the bettor's view before each
                // coup still to come is then evaluated all at once, side by side.
                TDealer dealer(order, first, shoe.Cut);
                TDealtCoup coup;
                views.clear();
                viewsByCard.clear();
                cardsLeft.clear();
                while (dealer.Next(coup)) {
                    // The dealer also replays the coups already seen, which are not bet on. A coup
                    // that straddles seenEnd is not either, but its later cards still leave the
                    // view: with seenEnd 16, a coup of 5 cards from 14 removes those at 16, 17 and
                    // 18.
                    if (coup.First >= seenEnd) {
                        views.push_back(believed);
                        if (bySuit)
                            viewsByCard.push_back(believedCards);
                        cardsLeft.push_back(left);
                    }
                    // Only what comes after the seen cards is news to the bettor.
                    for (int32_t k = std::max(coup.First, seenEnd); k < coup.First + coup.Count;
                         ++k) {
                        --believed[order[static_cast<size_t>(k)]];
                        if (bySuit)
                            --believedCards(order[static_cast<size_t>(k)],
                                            suits[static_cast<size_t>(k)]);
                        --left;
                    }
                }
                bettor.EvaluateMany(views, cardsLeft, viewsByCard);
                sums.Coups += static_cast<int64_t>(views.size());
                for (size_t c = 0; c < views.size(); ++c) {
                    const std::span<const long double> ev = bettor.EvOf(c);
                    for (size_t b = 0; b < bets; ++b) {
                        if (!bettor.BetsOn(ev[b]))
                            continue;
                        // A flag, not a count, so that summing it over completions gives the
                        // number in which the bet was made.
                        turned[b] = 1;
                        units[b] += ev[b];
                    }
                }
                ++sums.Completions;
                for (size_t b = 0; b < bets; ++b) {
                    sums.Turned[b] += turned[b];
                    sums.Units[b] += units[b];
                    // The completion's total is squared, not the EV of each coup: coups of one
                    // shoe depend on each other, so the completion is the independent sample.
                    sums.Units2[b] += units[b] * units[b];
                }
                done.fetch_add(1, std::memory_order_relaxed);
            }
        });

    TOutlookSums total(bets);
    for (const TOutlookSums& sums : partial) {
        total.Completions += sums.Completions;
        total.Coups += sums.Coups;
        for (size_t b = 0; b < bets; ++b) {
            total.Turned[b] += sums.Turned[b];
            total.Units[b] += sums.Units[b];
            total.Units2[b] += sums.Units2[b];
        }
    }
    TOutlook outlook;
    outlook.Completions = total.Completions;
    // A stop that comes after the last completion was finished does not count as cancelled.
    outlook.Cancelled = total.Completions < spec.Completions;
    const auto n = static_cast<long double>(total.Completions);
    if (total.Completions > 0)
        outlook.CoupsLeft = static_cast<double>(total.Coups / n);
    for (size_t b = 0; b < bets; ++b) {
        TOutlookBet r;
        r.Id = spec.RuleSet.Bets[b].Def->Id;
        r.Name = spec.RuleSet.Bets[b].Def->Name;
        if (total.Completions > 0) {
            const long double p = total.Turned[b] / n;
            r.TurnsPositive = static_cast<double>(p);
            // What StandardError gives for values of 0 and 1: p = 0.2 over 101 completions yields
            // sqrt(0.16 / 100) = 0.04. A single completion has no spread to measure and would
            // divide by zero.
            r.TurnsPositiveSe = n > 1 ? static_cast<double>(std::sqrt(p * (1 - p) / (n - 1))) : 0;
            r.ExpectedUnits = static_cast<double>(total.Units[b] / n);
            r.ExpectedUnitsSe = StandardError(total.Units[b], total.Units2[b], n);
        }
        outlook.Bets.push_back(std::move(r));
    }
    return outlook;
}
