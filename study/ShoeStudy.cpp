/*
 * Plays the shoes of a study on several threads, adds up what a bettor expects and wins, and turns
 * the sums into a report. RunStudy hands shoe numbers to the workers that RunWorkers starts; each
 * calls PlayStudyShoe, which deals a shoe, has TBettor evaluate the view before every coup in one
 * batch and adds the shoe's totals to the worker's own TStudySums. These are merged by
 * TStudySums::Add once the threads have joined, and ReportStudy derives means, errors and flags
 * from the result. The shoe, not the coup, is the sample behind the standard errors.
 */
#include "ShoeStudy.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

// A row is the number of cards left divided by kDepthCards, which runs from 0 to cards /
// kDepthCards inclusive, hence the + 1. The two depth tables are flat, row * bets + bet, and take
// their size from DepthCoups, which must therefore be declared before them.
TStudySums::TStudySums(size_t bets, int32_t cards)
    : Bets(bets), DepthCoups(static_cast<size_t>(cards / kDepthCards + 1)),
      DepthPositive(DepthCoups.size() * bets), DepthExpected(DepthCoups.size() * bets)
{
}

namespace {

// The builtin stores the wrapped result even when it reports overflow, so after a throw the count
// no longer means anything.
void AddCount(int64_t& to, int64_t count)
{
    if (__builtin_add_overflow(to, count, &to))
        throw std::overflow_error("a study's count passes 2^63");
}

} // namespace

// The shapes are compared before anything is changed, so a mismatch leaves these sums as they
// were. An overflow can throw midway, with some members added and others not; the sums must then
// be dropped.
void TStudySums::Add(const TStudySums& other)
{
    if (other.Bets.size() != Bets.size() || other.DepthCoups.size() != DepthCoups.size())
        throw std::invalid_argument("the sums of different studies do not add");
    if (__builtin_add_overflow(Shoes, other.Shoes, &Shoes))
        throw std::overflow_error("a study's shoes pass 2^64");
    AddCount(Coups, other.Coups);
    AddCount(Coups2, other.Coups2);
    for (size_t b = 0; b < Bets.size(); ++b) {
        TBetSums& mine = Bets[b];
        const TBetSums& theirs = other.Bets[b];
        AddCount(mine.Positive, theirs.Positive);
        mine.Expected += theirs.Expected;
        mine.Flat += theirs.Flat;
        mine.Realised += theirs.Realised;
        mine.Expected2 += theirs.Expected2;
        mine.Realised2 += theirs.Realised2;
        mine.Gap2 += theirs.Gap2;
        mine.Flat2 += theirs.Flat2;
        mine.FlatCoups += theirs.FlatCoups;
    }
    for (size_t d = 0; d < DepthCoups.size(); ++d)
        AddCount(DepthCoups[d], other.DepthCoups[d]);
    for (size_t k = 0; k < DepthPositive.size(); ++k) {
        AddCount(DepthPositive[k], other.DepthPositive[k]);
        DepthExpected[k] += other.DepthExpected[k];
    }
}

// Compiles the bets for itself. FBets is initialised from FOwnBets, so FOwnBets has to be declared
// first.
TBettor::TBettor(const TRuleSet& rules, const TCompiledTally& compiled, long double threshold)
    : FRules(rules), FOwnBets(std::in_place, compiled, rules), FBets(*FOwnBets),
      FThreshold(threshold), FNeedsRanks(rules.NeedsRanks()), FNeedsSuits(rules.NeedsSuits()),
      FEv(rules.Bets.size())
{
}

// Takes bets the caller has compiled, so that many workers can share one compilation.
TBettor::TBettor(const TRuleSet& rules, const TCompiledBets& bets, long double threshold)
    : FRules(rules), FBets(bets), FThreshold(threshold), FNeedsRanks(rules.NeedsRanks()),
      FNeedsSuits(rules.NeedsSuits()), FEv(rules.Bets.size())
{
}

// Leaves the EVs in FEv. The opening tally is made only when a bet of the rules needs ranks;
// otherwise the evaluator gets a null pointer in its place.
void TBettor::Evaluate(const TRankCounts& shoe, int32_t n)
{
    if (FNeedsRanks) {
        const TPairTally pairs = TallyOpeningFor(FRules, shoe, n);
        (void)FBets.Evaluate(shoe.Values(), n, &pairs, FEv);
    } else {
        (void)FBets.Evaluate(shoe.Values(), n, nullptr, FEv);
    }
}

void TBettor::Evaluate(const TSuitCounts& shoe, int32_t n)
{
    const TPairTally pairs = TallyOpeningFor(FRules, shoe, n);
    (void)FBets.Evaluate(shoe.Ranks().Values(), n, &pairs, FEv);
}

// The three spans run in parallel: n needs an entry for every shoe, and byCard is either empty or
// just as long. When byCard is given it supplies the tallies, otherwise the ranks do if the rules
// need them; with neither, FPairsOf stays empty. The results replace those of the previous call.
void TBettor::EvaluateMany(std::span<const TRankCounts> shoes, std::span<const int32_t> n,
                           std::span<const TSuitCounts> byCard)
{
    FValues.clear();
    FPairs.clear();
    FPairsOf.clear();
    for (size_t i = 0; i < shoes.size(); ++i) {
        FValues.push_back(shoes[i].Values());
        if (!byCard.empty())
            FPairs.push_back(TallyOpeningFor(FRules, byCard[i], n[i]));
        else if (FNeedsRanks)
            FPairs.push_back(TallyOpeningFor(FRules, shoes[i], n[i]));
    }
    // Pointers are taken only once FPairs is complete, because a push_back that reallocates would
    // leave the earlier ones dangling.
    for (const TPairTally& pairs : FPairs)
        FPairsOf.push_back(&pairs);
    FEvMany.resize(shoes.size() * FEv.size());
    FTallies.resize(shoes.size());
    FBets.EvaluateMany(FValues, n, FPairsOf, FEvMany, FTallies);
}

// Turns the coup into the event number that this kind of bet is settled on, looks up the pay line
// for that event and returns its pay. The bets on a coup combine the outcome with the opening; the
// others use one of the two.
long double TBettor::Won(size_t bet, int32_t outcome, const TOpening& opening) const
{
    const TBet& b = FRules.Bets[bet];
    int32_t event = outcome;
    switch (b.Def->Events) {
    case TBetEvents::Outcome:
        break;
    case TBetEvents::Pairs:
        event = static_cast<int32_t>(opening.Pair);
        break;
    case TBetEvents::Faces:
        event = opening.Faces;
        break;
    case TBetEvents::Opening:
    case TBetEvents::SuitedOpening:
        event = OpeningIndex(opening);
        break;
    case TBetEvents::Coup:
    case TBetEvents::SuitedCoup:
        event = CoupEventIndex(outcome, OpeningIndex(opening));
        break;
    }
    return b.Pays[static_cast<size_t>(b.Def->LineAt(event))];
}

// Adds one shoe to sums. bettor and ranks are working storage that the call overwrites, so each
// thread needs its own.
void PlayStudyShoe(const TStudySpec& spec, uint64_t shoe, TBettor& bettor,
                   std::vector<int32_t>& ranks, TStudySums& sums, TCoupObserver observe)
{
    const size_t bets = bettor.BetCount();
    ShuffleShoe(spec.Seed, shoe, ranks);
    const auto cards = static_cast<int32_t>(ranks.size());
    const bool bySuit = bettor.NeedsSuits();
    std::vector<int32_t>& suits = bettor.Suits();
    if (bySuit)
        DealSuits(spec.Seed, shoe, ranks, spec.Shape.Decks, suits);
    // The bettor sees the turned-up card; the burned ones stay in its shoe.
    TRankCounts known = TRankCounts::Decks(spec.Shape.Decks);
    --known[ranks[0]];
    TSuitCounts knownCards = TSuitCounts::Decks(spec.Shape.Decks);
    if (bySuit)
        --knownCards(ranks[0], suits[0]);
    int32_t unseen = cards - 1;

    std::vector<long double> expected(bets), realised(bets), flat(bets);
    // The deal does not depend on the bets, so the shoe is dealt first and the
    // bettor's view before every coup is evaluated all at once, which lets the
    // evaluator take the coups side by side.
    TDealer dealer(ranks, BurnLength(ranks[0]), spec.Shape.Cut);
    std::vector<TDealtCoup> dealt;
    std::vector<TRankCounts> believed;
    std::vector<TSuitCounts> believedCards;
    std::vector<int32_t> unseenBefore;
    TDealtCoup coup;
    while (dealer.Next(coup)) {
        // The suits are set before the observer sees the coup and before it is stored for
        // settling.
        if (bySuit)
            coup.SetSuits(suits);
        if (observe)
            observe(coup, known, unseen);
        // The view is stored before the coup's cards are taken out of it; otherwise the bettor
        // would decide with knowledge of the cards about to come.
        dealt.push_back(coup);
        believed.push_back(known);
        if (bySuit)
            believedCards.push_back(knownCards);
        unseenBefore.push_back(unseen);
        for (int32_t i = 0; i < coup.Count; ++i) {
            --known[coup.Ranks[static_cast<size_t>(i)]];
            if (bySuit)
                --knownCards(coup.Ranks[static_cast<size_t>(i)],
                             suits[static_cast<size_t>(coup.First + i)]);
        }
        unseen -= coup.Count;
    }
    bettor.EvaluateMany(believed, unseenBefore, believedCards);

    const auto coups = static_cast<int64_t>(dealt.size());
    for (size_t c = 0; c < dealt.size(); ++c) {
        const int32_t outcome = OutcomeIndex(CoupOutcome(dealt[c].ValueSpan()));
        // Depth goes by position in the shoe, so burned cards count as gone although the bettor
        // still counts them as unseen. With rows of 52 cards, a coup at position 16 of 416 has 400
        // cards left and falls in row 7, 364 to 415.
        const auto row = static_cast<size_t>((cards - dealt[c].First) / kDepthCards);
        ++sums.DepthCoups[row];
        const std::span<const long double> ev = bettor.EvOf(c);
        for (size_t b = 0; b < bets; ++b) {
            // The flat sum takes in every coup, whereas the sums below the threshold test take
            // only the coups bet on.
            flat[b] += ev[b];
            if (!bettor.BetsOn(ev[b]))
                continue;
            ++sums.Bets[b].Positive;
            expected[b] += ev[b];
            realised[b] += bettor.Won(b, outcome, dealt[c].Opening);
            ++sums.DepthPositive[row * bets + b];
            sums.DepthExpected[row * bets + b].Add(ev[b]);
        }
    }
    // Each term below is a function of this shoe alone, which is what makes
    // the exact sums the same for any order of the shoes.
    ++sums.Shoes;
    AddCount(sums.Coups, coups);
    // The squared count of coups, together with FlatCoups and Flat2, lets ReportStudy find the
    // spread of the flat EV without keeping the single shoes.
    AddCount(sums.Coups2, coups * coups);
    for (size_t b = 0; b < bets; ++b) {
        TBetSums& s = sums.Bets[b];
        s.Expected.Add(expected[b]);
        s.Flat.Add(flat[b]);
        s.Realised.Add(realised[b]);
        s.Expected2.Add(expected[b] * expected[b]);
        s.Realised2.Add(realised[b] * realised[b]);
        // The luck of this shoe: 0.02 expected and -1 won give a gap of -1.02, whose square is
        // 1.0404. Squaring the gap within the shoe keeps the link between the two figures, which
        // their separate squares would lose.
        const long double gap = realised[b] - expected[b];
        s.Gap2.Add(gap * gap);
        s.Flat2.Add(flat[b] * flat[b]);
        s.FlatCoups.Add(flat[b] * static_cast<long double>(coups));
    }
}

// Standard error of a mean from the sum of the samples, the sum of their squares and their number.
// For 1, 2 and 3 these are 6, 14 and 3: the mean is 2, the variance (14 - 12) / 2 = 1 and the
// result sqrt(1 / 3), about 0.577. Fewer than two samples give 0. The variance is held at 0 or
// above because rounding can push it just below, where the root would not be a number.
double StandardError(long double sum, long double squares, long double count)
{
    if (count < 2)
        return 0;
    const long double mean = sum / count;
    const long double variance = std::max(0.0L, (squares - count * mean * mean) / (count - 1));
    return static_cast<double>(std::sqrt(variance / count));
}

namespace {

bool Beyond(double gap, double se)
{
    // Rounding alone must not raise the flag when there is no spread at all.
    return std::fabs(gap) > kAgreeErrors * se + 1e-12;
}

} // namespace

// The sums must come from the same rule set and shape, since bets and depth rows are matched by
// index alone.
TStudyReport ReportStudy(const TStudySpec& spec, const TStudySums& sums,
                         const TCompiledTally& compiled)
{
    TStudyReport report;
    report.Shoes = sums.Shoes;
    report.Coups = sums.Coups;
    const size_t bets = spec.RuleSet.Bets.size();
    TBettor full(spec.RuleSet, compiled, spec.Threshold);
    // The undealt shoe gives the reference edge that FlatEv is compared with; bets that need suits
    // have to be evaluated by card.
    if (full.NeedsSuits())
        full.Evaluate(TSuitCounts::Decks(spec.Shape.Decks), spec.Shape.Cards());
    else
        full.Evaluate(TRankCounts::Decks(spec.Shape.Decks), spec.Shape.Cards());
    const auto shoes = static_cast<long double>(sums.Shoes);
    const auto coups = static_cast<long double>(sums.Coups);
    for (size_t b = 0; b < bets && b < sums.Bets.size(); ++b) {
        const TBetSums& x = sums.Bets[b];
        const long double expected = x.Expected.Value(), realised = x.Realised.Value(),
                          flat = x.Flat.Value();
        TBetReport r;
        r.Id = spec.RuleSet.Bets[b].Def->Id;
        r.Name = spec.RuleSet.Bets[b].Def->Name;
        r.Coups = sums.Coups;
        r.Positive = x.Positive;
        r.FullShoeEdge = static_cast<double>(full.Ev()[b]);
        if (sums.Shoes > 0) {
            r.Frequency = sums.Coups > 0 ? static_cast<double>(x.Positive / coups) : 0;
            // The mean over the coups bet on, not over all coups; a bet that was never made
            // reports 0 instead of dividing by zero.
            r.MeanEdge = x.Positive > 0 ? static_cast<double>(expected / x.Positive) : 0;
            r.ExpectedUnits = static_cast<double>(expected / shoes);
            r.ExpectedSe = StandardError(expected, x.Expected2.Value(), shoes);
            r.RealisedUnits = static_cast<double>(realised / shoes);
            r.RealisedSe = StandardError(realised, x.Realised2.Value(), shoes);
            // The difference of the two totals is the sum of the gaps of the shoes, so it belongs
            // with Gap2.
            r.GapSe = StandardError(realised - expected, x.Gap2.Value(), shoes);
            r.Disagree = Beyond(r.RealisedUnits - r.ExpectedUnits, r.GapSe);
        }
        if (sums.Coups > 0) {
            // The flat EV is a ratio of two per-shoe sums (EVs over coups), so
            // its error comes from the spread of each shoe's EVs about the
            // ratio times its coups: the coups of one shoe are not independent.
            const long double ratio = flat / coups;
            r.FlatEv = static_cast<double>(ratio);
            if (sums.Shoes > 1) {
                // Expands the sum of (flat - ratio * coups)^2 over the shoes. Two shoes of 50
                // coups with flat sums -0.5 and -1.1 have ratio -0.016 and so -0.8 expected in
                // each: 1.46 - 2.56 + 1.28 = 0.18, which is 0.3^2 twice. The error is then
                // sqrt(0.18 / (2 * 1)) / 50 = 0.006.
                const long double residual2 = x.Flat2.Value() - 2 * ratio * x.FlatCoups.Value() +
                                              ratio * ratio * static_cast<long double>(sums.Coups2);
                const long double meanCoups = coups / shoes;
                r.FlatEvSe = static_cast<double>(
                    std::sqrt(std::max(0.0L, residual2) / (shoes * (shoes - 1))) / meanCoups);
            }
            r.FlatOff = Beyond(r.FlatEv - r.FullShoeEdge, r.FlatEvSe);
        }
        report.Bets.push_back(std::move(r));
    }
    for (size_t d = 0; d < sums.DepthRows(); ++d) {
        // Rows without coups are left out, which also keeps the divisions by row.Coups below from
        // dividing by zero.
        if (sums.DepthCoups[d] == 0)
            continue;
        TDepthRow row;
        row.CardsFrom = static_cast<int32_t>(d) * kDepthCards;
        // The top row would otherwise run past the size of the shoe.
        row.CardsTo = std::min(row.CardsFrom + kDepthCards - 1, spec.Shape.Cards());
        row.Coups = sums.DepthCoups[d];
        for (size_t b = 0; b < bets; ++b) {
            const int64_t positive = sums.DepthPositive[d * bets + b];
            row.Frequency.push_back(static_cast<double>(positive) / static_cast<double>(row.Coups));
            row.MeanEdge.push_back(
                positive > 0
                    ? static_cast<double>(sums.DepthExpected[d * bets + b].Value() / positive)
                    : 0);
        }
        report.Depth.push_back(std::move(row));
    }
    return report;
}

// Zero or less asks for one job per processor. The library may answer 0 when it cannot tell, hence
// the minimum of 1.
int32_t JobsOf(int32_t jobs)
{
    if (jobs > 0)
        return jobs;
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

namespace {

// Acts on the calling thread, so each worker calls it for itself.
void TakeIdleTime()
{
#ifdef __linux__
    // SCHED_IDLE runs the thread only on a processor that has nothing else to
    // do; a thread that cannot have it keeps its priority, which is no fault.
    const sched_param none{};
    (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
#endif
}

} // namespace

// Calls work once for each number from 0 to jobs - 1, each on a thread of its own, and returns
// when all have ended. Progress is reported on the caller's thread. An exception in one worker
// does not stop the others; the first one caught is rethrown here after the join.
void RunWorkers(int32_t jobs, uint64_t total, const TRunControl& control,
                TFunctionRef<uint64_t()> done, TFunctionRef<void(int32_t)> work)
{
    std::mutex mutex;
    std::condition_variable finished;
    std::condition_variable gate;
    int32_t running = jobs;
    // No worker begins until every one has started, so that a thread the
    // system will not give ends the run before any work is half done.
    bool open = false;
    bool abandoned = false;
    std::exception_ptr failure;
    // Declared after the mutex, the conditions and the flags, so that on any way out the threads
    // are joined before what they refer to is destroyed.
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<size_t>(jobs));
    try {
        for (int32_t w = 0; w < jobs; ++w) {
            threads.emplace_back([&, w] {
                {
                    std::unique_lock lock(mutex);
                    // The condition is tested before waiting too, so a worker that gets here after
                    // the gate has opened does not miss the signal.
                    gate.wait(lock, [&] { return open || abandoned; });
                    if (abandoned)
                        return;
                }
                if (control.Background)
                    TakeIdleTime();
                std::exception_ptr caught;
                try {
                    work(w);
                } catch (...) {
                    // An exception leaving a thread's function would end the whole program, so it
                    // is kept for the caller.
                    caught = std::current_exception();
                }
                const std::lock_guard lock(mutex);
                if (caught && !failure)
                    failure = caught;
                --running;
                finished.notify_one();
            });
        }
    } catch (const std::system_error& e) {
        {
            const std::lock_guard lock(mutex);
            abandoned = true;
        }
        // Must come before the join: the started workers are waiting at the gate and would
        // otherwise never end.
        gate.notify_all();
        threads.clear(); // joins the ones that started, none of which has worked
        throw std::runtime_error("cannot start " + std::to_string(jobs) +
                                 (jobs == 1 ? " thread: " : " threads: ") + e.what());
    }
    {
        const std::lock_guard lock(mutex);
        open = true;
    }
    gate.notify_all();
    {
        std::unique_lock lock(mutex);
        // At least a millisecond, so that a setting of 0 does not turn the wait into a busy loop.
        const auto every = std::chrono::milliseconds(std::max(1, control.ProgressMilliseconds));
        while (!finished.wait_for(lock, every, [&] { return running == 0; })) {
            if (control.Progress) {
                // The callback runs unlocked, so a slow one does not hold up workers that want to
                // sign off.
                lock.unlock();
                control.Progress(done(), total);
                lock.lock();
            }
        }
    }
    // After the join no worker can touch failure, so it is read without the lock.
    threads.clear();
    if (failure)
        std::rethrow_exception(failure);
    if (control.Progress)
        control.Progress(done(), total);
}

TStudyRun RunStudy(const TStudySpec& spec, const TShard& shard, const TCompiledTally& compiled,
                   const TRunControl& control)
{
    // The shoes of this shard alone; j below counts within the shard, and shard.Shoe(j) gives the
    // number in the study that fixes the deal.
    const uint64_t count = shard.ShoesOf(spec.Shoes);
    const size_t bets = spec.RuleSet.Bets.size();
    const int32_t cards = spec.Shape.Cards();
    const auto jobs = static_cast<int32_t>(std::max<uint64_t>(
        1, std::min<uint64_t>(static_cast<uint64_t>(JobsOf(control.Jobs)), count)));
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> done{0};
    std::vector<TStudySums> partial(static_cast<size_t>(jobs));
    const TCompiledBets compiledBets(compiled, spec.RuleSet);
    RunWorkers(
        jobs, count, control, [&] { return done.load(std::memory_order_relaxed); },
        [&](int32_t worker) {
            TBettor bettor(spec.RuleSet, compiledBets, spec.Threshold);
            std::vector<int32_t> ranks = OrderedDecks(spec.Shape.Decks);
            // Made on the worker's own thread, so that the sums each coup
            // writes share no cache line with another worker's.
            TStudySums sums(bets, cards);
            // A stop is noticed between shoes only, so the sums hold whole shoes.
            while (!control.Stop.stop_requested()) {
                const uint64_t j = next.fetch_add(1, std::memory_order_relaxed);
                if (j >= count)
                    break;
                PlayStudyShoe(spec, shard.Shoe(j), bettor, ranks, sums);
                done.fetch_add(1, std::memory_order_relaxed);
            }
            partial[static_cast<size_t>(worker)] = std::move(sums);
        });
    // Begins with the full shape, because Add refuses sums of another size. The terms are added
    // exactly, so it does not matter which worker played which shoe.
    TStudyRun run{TStudySums(bets, cards), false};
    for (const TStudySums& sums : partial)
        run.Sums.Add(sums);
    run.Cancelled = run.Sums.Shoes < count;
    return run;
}
