#include "CountDerive.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace {

// Shoes of a block: enough that a block's vectors are worth their overhead,
// few enough that the blocks spread over every worker.
constexpr uint64_t kBlockShoes = 256;

// Bins of the count's value, one per trigger step, from -kMaxSearchTrigger
// steps to +kMaxSearchTrigger steps. A value beyond either end falls into the
// end bin: the top bin is then still "at or above its trigger", and the
// bottom one is never offered as a trigger, so every trigger searched is exact.
constexpr int64_t kBins = 2 * int64_t{kMaxSearchTrigger} + 1;

std::array<int32_t, kRanks> TagsByRank(const TCount& count)
{
    std::array<int32_t, kRanks> tags{};
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        tags[static_cast<size_t>(rank - 1)] = count.TagOf(rank);
    return tags;
}

// Calls coup(ev, unseen, running) for every coup of every training shoe in
// order, running being the count's running value before the coup.
template <class TCoupSink>
void Replay(const TTrainingShoes& shoes, const std::array<int32_t, kRanks>& tags, int64_t start,
            TCoupSink&& coup)
{
    for (const TTrainingBlock& block : shoes.Blocks) {
        size_t c = 0;
        for (size_t s = 0; s < block.UpCard.size(); ++s) {
            int64_t running = start + tags[static_cast<size_t>(block.UpCard[s] - 1)];
            int32_t unseen = shoes.Cards - 1;
            for (const size_t end = c + block.CoupsOfShoe[s]; c < end; ++c) {
                coup(block.Ev[c], unseen, running);
                uint32_t dealt = block.Dealt[c];
                const auto cards = static_cast<int32_t>(dealt & 7);
                dealt >>= 3;
                for (int32_t k = 0; k < cards; ++k, dealt >>= 4)
                    running += tags[(dealt & 15) - 1];
                unseen -= cards;
            }
        }
    }
}

// By bin of the count's value, one trigger step each: the EVs of every coup
// whose count is at or above the bin's trigger.
template <bool True>
std::vector<double> UnitsByBin(const TTrainingShoes& shoes, const TCount& count)
{
    std::vector<double> bins(static_cast<size_t>(kBins));
    double* const zero = bins.data() + kMaxSearchTrigger;
    constexpr double kScale = 52.0 * kTrueTriggerSteps;
    Replay(shoes, TagsByRank(count), count.Start, [&](double ev, int32_t unseen, int64_t running) {
        int64_t bin = 0;
        if constexpr (True) {
            // running × 208 is exact in a double and the quotient is
            // correctly rounded; a quotient by at most a shoe's cards that
            // is not whole lies further from the next whole number than
            // that rounding can move it, so the floor is the exact one:
            // a coup falls in bin b or above exactly when its true count is
            // at least b / 4, as TCounter finds it.
            bin = static_cast<int64_t>(std::floor(static_cast<double>(running) * kScale / unseen));
        } else {
            bin = running;
        }
        bin = std::clamp<int64_t>(bin, -kMaxSearchTrigger, kMaxSearchTrigger);
        zero[bin] += ev;
    });
    // From the top down: bin b then holds the EVs of every coup at or above it.
    for (int64_t b = kBins - 2; b >= 0; --b)
        bins[static_cast<size_t>(b)] += bins[static_cast<size_t>(b + 1)];
    return bins;
}

TCount Candidate(const TDeriveRequest& request, std::vector<int32_t> tags, int32_t decks)
{
    TCount count;
    count.Bet = request.Bet;
    count.Kind = request.Kind;
    count.Tags = std::move(tags);
    // A running count from here ends a full shoe at zero, so that its value
    // is minus the tags of the cards not yet seen; a true count of it is then
    // their mean tag (× -52), whether or not the tags balance, and without it
    // a true count of tags that do not balance drifts with the cards dealt.
    // Tags that balance start at zero, as the published ones do.
    count.Start = BalancedStart(count.Tags, decks);
    return count;
}

TDerivedCount Valued(TCount count, const TTrainingShoes& shoes)
{
    const TBestTrigger best = BestTrainingTrigger(shoes, count);
    count.Trigger = best.Trigger;
    return {std::move(count), best.Units};
}

// Values every candidate on the workers; the results by candidate, whatever
// worker took it.
std::vector<TDerivedCount> ValueAll(const std::vector<TCount>& candidates,
                                    const TTrainingShoes& shoes, const TRunControl& control)
{
    std::vector<TDerivedCount> valued(candidates.size());
    if (candidates.empty())
        return valued;
    const auto jobs = static_cast<int32_t>(
        std::min<size_t>(static_cast<size_t>(JobsOf(control.Jobs)), candidates.size()));
    std::atomic<size_t> next{0};
    std::atomic<uint64_t> done{0};
    TRunControl quiet;
    quiet.Jobs = jobs;
    quiet.Stop = control.Stop;
    RunWorkers(
        jobs, candidates.size(), quiet, [&] { return done.load(std::memory_order_relaxed); },
        [&](int32_t) {
            while (true) {
                const size_t k = next.fetch_add(1, std::memory_order_relaxed);
                if (k >= candidates.size())
                    break;
                valued[k] = Valued(candidates[k], shoes);
                done.fetch_add(1, std::memory_order_relaxed);
            }
        });
    return valued;
}

// The candidates one move from tags: one tag, or two, one up or down, within ±level.
std::vector<std::vector<int32_t>> Neighbours(const std::vector<int32_t>& tags, int32_t level,
                                             bool pairs)
{
    std::vector<std::vector<int32_t>> out;
    const auto within = [&](int32_t tag) { return tag >= -level && tag <= level; };
    const size_t n = tags.size();
    for (size_t i = 0; i < n; ++i) {
        for (const int32_t di : {1, -1}) {
            if (!within(tags[i] + di))
                continue;
            if (!pairs) {
                std::vector<int32_t> moved = tags;
                moved[i] += di;
                out.push_back(std::move(moved));
                continue;
            }
            for (size_t j = i + 1; j < n; ++j) {
                for (const int32_t dj : {1, -1}) {
                    if (!within(tags[j] + dj))
                        continue;
                    std::vector<int32_t> moved = tags;
                    moved[i] += di;
                    moved[j] += dj;
                    out.push_back(std::move(moved));
                }
            }
        }
    }
    return out;
}

// The most moves one start may make, to bound the search on any shoes.
constexpr int32_t kMaxMoves = 200;

} // namespace

uint64_t MaxTrainingShoes(const TShoeShape& shape)
{
    return kMaxTrainingCoups / static_cast<uint64_t>(std::max(1, shape.Cards() / 4));
}

std::vector<int32_t> ScaleTags(std::span<const long double> effects, int32_t level,
                               long double factor)
{
    long double largest = 0;
    for (const long double e : effects)
        largest = std::max(largest, std::fabs(e));
    if (!(largest > 0) || !std::isfinite(largest))
        return {};
    std::vector<int32_t> tags;
    for (const long double e : effects) {
        const long double scaled = std::round(factor * level * e / largest);
        tags.push_back(static_cast<int32_t>(
            std::clamp(scaled, static_cast<long double>(-level), static_cast<long double>(level))));
    }
    return tags;
}

int32_t BalancedStart(std::span<const int32_t> tags, int32_t decks)
{
    TCount count;
    count.Tags.assign(tags.begin(), tags.end());
    int64_t perDeck = 0;
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        perDeck += 4 * int64_t{count.TagOf(rank)};
    return static_cast<int32_t>(
        std::clamp<int64_t>(-perDeck * decks, -kMaxCountStart, kMaxCountStart));
}

TTrainingShoes DealTrainingShoes(const TStudySpec& study, const TCompiledTally& compiled,
                                 const TRunControl& control)
{
    if (study.RuleSet.Bets.size() != 1)
        throw std::invalid_argument("training shoes are dealt for one bet");
    const int32_t cards = study.Shape.Cards();
    if (study.Shoes > MaxTrainingShoes(study.Shape))
        throw std::invalid_argument("too many training shoes to keep");
    TTrainingShoes shoes;
    shoes.Cards = cards;
    shoes.Decks = study.Shape.Decks;
    shoes.Shoes = study.Shoes;
    shoes.Blocks.resize(static_cast<size_t>((study.Shoes + kBlockShoes - 1) / kBlockShoes));
    const uint64_t blocks = shoes.Blocks.size();
    const auto jobs = static_cast<int32_t>(std::max<uint64_t>(
        1, std::min<uint64_t>(static_cast<uint64_t>(JobsOf(control.Jobs)), blocks)));
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> done{0};
    RunWorkers(
        jobs, study.Shoes, control, [&] { return done.load(std::memory_order_relaxed); },
        [&](int32_t) {
            TBettor bettor(study.RuleSet, compiled, 0);
            std::vector<int32_t> ranks = OrderedDecks(study.Shape.Decks);
            TStudySums scratch(1, cards);
            while (!control.Stop.stop_requested()) {
                const uint64_t b = next.fetch_add(1, std::memory_order_relaxed);
                if (b >= blocks)
                    break;
                TTrainingBlock& block = shoes.Blocks[b];
                const uint64_t last = std::min(study.Shoes, (b + 1) * kBlockShoes);
                for (uint64_t shoe = b * kBlockShoes; shoe < last; ++shoe) {
                    const size_t first = block.Dealt.size();
                    int32_t seen = 0;
                    const auto observe = [&](const TDealtCoup& coup, const TRankCounts&,
                                             int32_t unseen) {
                        // What Replay rebuilds must be what the bettor saw.
                        if (unseen != cards - 1 - seen)
                            throw std::logic_error("the training shoe and the bettor disagree "
                                                   "on the cards seen");
                        uint32_t dealt = static_cast<uint32_t>(coup.Count);
                        for (int32_t k = 0; k < coup.Count; ++k)
                            dealt |= static_cast<uint32_t>(coup.Ranks[static_cast<size_t>(k)])
                                     << (3 + 4 * k);
                        block.Dealt.push_back(dealt);
                        seen += coup.Count;
                    };
                    PlayStudyShoe(study, shoe, bettor, ranks, scratch, observe);
                    // PlayStudyShoe shuffled ranks for this shoe: its first card was turned up.
                    block.UpCard.push_back(static_cast<uint8_t>(ranks[0]));
                    const size_t coups = block.Dealt.size() - first;
                    block.CoupsOfShoe.push_back(static_cast<uint16_t>(coups));
                    for (size_t c = 0; c < coups; ++c)
                        block.Ev.push_back(static_cast<double>(bettor.EvOf(c)[0]));
                    done.fetch_add(1, std::memory_order_relaxed);
                }
                block.Ev.shrink_to_fit();
                block.Dealt.shrink_to_fit();
            }
        });
    for (const TTrainingBlock& block : shoes.Blocks)
        shoes.Coups += block.Ev.size();
    return shoes;
}

double TrainingUnits(const TTrainingShoes& shoes, const TCount& count)
{
    // A TCounter sees the cards, as in the count study, so that this reads the
    // coups as the count study would and not as Replay does.
    double units = 0;
    for (const TTrainingBlock& block : shoes.Blocks) {
        size_t c = 0;
        for (size_t s = 0; s < block.UpCard.size(); ++s) {
            TCounter counter(count, shoes.Cards);
            counter.See(block.UpCard[s]);
            for (const size_t end = c + block.CoupsOfShoe[s]; c < end; ++c) {
                if (counter.Bets(count.Trigger))
                    units += block.Ev[c];
                uint32_t dealt = block.Dealt[c];
                const auto cards = static_cast<int32_t>(dealt & 7);
                dealt >>= 3;
                for (int32_t k = 0; k < cards; ++k, dealt >>= 4)
                    counter.See(static_cast<int32_t>(dealt & 15));
            }
        }
    }
    return shoes.Shoes > 0 ? units / static_cast<double>(shoes.Shoes) : 0;
}

TBestTrigger BestTrainingTrigger(const TTrainingShoes& shoes, const TCount& count)
{
    const bool isTrue = count.Kind == TCountKind::True;
    const std::vector<double> bins =
        isTrue ? UnitsByBin<true>(shoes, count) : UnitsByBin<false>(shoes, count);
    // Bin 0 takes every value below the lowest trigger too, so it is no trigger.
    size_t best = 1;
    for (size_t b = 2; b < bins.size(); ++b)
        if (bins[b] > bins[best])
            best = b;
    const double step = isTrue ? 1.0 / kTrueTriggerSteps : 1.0;
    const double shoesDone = shoes.Shoes > 0 ? static_cast<double>(shoes.Shoes) : 1;
    return {(static_cast<double>(best) - kMaxSearchTrigger) * step, bins[best] / shoesDone};
}

TDerivation DeriveCount(const TDeriveRequest& request, const TTrainingShoes& shoes,
                        const TRunControl& control)
{
    if (request.Level < 1 || request.Level > kMaxTag)
        throw std::invalid_argument("the level must be from 1 to " + std::to_string(kMaxTag));
    const std::vector<int32_t> scaled = ScaleTags(request.Effects, request.Level);
    if (scaled.empty())
        throw std::invalid_argument("the effect of removal of " + request.Bet +
                                    " at the full shoe is zero for every card: no count "
                                    "follows from it");
    TDerivation derivation;
    derivation.Scaled = Valued(Candidate(request, scaled, shoes.Decks), shoes);
    derivation.Derived = derivation.Scaled;
    ++derivation.Evaluated;

    // Starts: the scaled effects, then the same saturated further, which
    // reach patterns the rounding of the first cannot.
    std::vector<std::vector<int32_t>> starts = {scaled};
    for (const long double factor : {1.5L, 2.0L, 3.0L, 0.5L}) {
        std::vector<int32_t> tags = ScaleTags(request.Effects, request.Level, factor);
        bool zero = std::all_of(tags.begin(), tags.end(), [](int32_t t) { return t == 0; });
        if (!zero && std::find(starts.begin(), starts.end(), tags) == starts.end())
            starts.push_back(std::move(tags));
    }
    for (const std::vector<int32_t>& tags : starts) {
        TDerivedCount current = tags == scaled
                                    ? derivation.Scaled
                                    : Valued(Candidate(request, tags, shoes.Decks), shoes);
        if (tags != scaled)
            ++derivation.Evaluated;
        ++derivation.Starts;
        for (int32_t moves = 0; moves < kMaxMoves && !control.Stop.stop_requested();) {
            bool moved = false;
            // One tag at a time first; both neighbourhoods only when that is stuck.
            for (const bool pairs : {false, true}) {
                std::vector<TCount> candidates;
                for (std::vector<int32_t>& next :
                     Neighbours(current.Count.Tags, request.Level, pairs))
                    candidates.push_back(Candidate(request, std::move(next), shoes.Decks));
                const std::vector<TDerivedCount> valued = ValueAll(candidates, shoes, control);
                derivation.Evaluated += static_cast<int64_t>(valued.size());
                const TDerivedCount* best = &current;
                for (const TDerivedCount& v : valued)
                    if (v.TrainingUnits > best->TrainingUnits)
                        best = &v;
                if (best != &current) {
                    current = *best;
                    moved = true;
                    break;
                }
            }
            if (!moved)
                break;
            ++moves;
            ++derivation.Moves;
        }
        if (current.TrainingUnits > derivation.Derived.TrainingUnits)
            derivation.Derived = current;
    }
    for (TDerivedCount* d : {&derivation.Scaled, &derivation.Derived})
        d->Count.Name = request.Bet + "-l" + std::to_string(d->Count.Level()) + "-" +
                        std::string(CountKindName(request.Kind)) +
                        (d == &derivation.Scaled ? "-eor" : "-derived");
    return derivation;
}
