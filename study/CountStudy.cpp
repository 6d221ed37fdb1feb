/*
 * Values card counts by replaying a study's shoes and comparing what each count would bet with the
 * exact EVs. RunCountStudy shares the shoes among workers; PlayCountShoe reads the counters while
 * a shoe is dealt, then joins those readings to the bettor's EVs once the shoe is over. Each
 * worker fills its own sums, which are merged at the end and turned into averages, errors and a
 * correlation by ReportCounts. The rule set should first be narrowed by CountedRules, since
 * CountBets throws for a bet it cannot find.
 */
#include "CountStudy.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

// Marks the bets first and copies them in a second pass, so a bet shared by counts appears once
// and the order of the counts does not matter: rules A, B, C with counts on C, A, C give A, C.
TRuleSetOrWhy CountedRules(const TRuleSet& rules, std::span<const TCount> counts,
                           std::string_view rulesName)
{
    std::vector<bool> counted(rules.Bets.size());
    for (const TCount& count : counts) {
        size_t b = 0;
        while (b < rules.Bets.size() && rules.Bets[b].Def->Id != count.Bet)
            ++b;
        if (b == rules.Bets.size())
            return {std::nullopt, "the count " + count.Name + " bets " + count.Bet +
                                      ", which the rules " + std::string(rulesName) +
                                      " do not offer"};
        counted[b] = true;
    }
    // The bets a rule file defined stay alive with the bets chosen from them.
    TRuleSet chosen{rules.Name, {}, rules.Custom};
    for (size_t b = 0; b < rules.Bets.size(); ++b)
        if (counted[b])
            chosen.Bets.push_back(rules.Bets[b]);
    return {std::move(chosen), {}};
}

// The result runs parallel to counts, repeats included: with rules A, C and counts on C, A, C it
// is 1, 0, 1.
std::vector<size_t> CountBets(const TRuleSet& rules, std::span<const TCount> counts)
{
    std::vector<size_t> bets;
    for (const TCount& count : counts) {
        size_t b = 0;
        while (b < rules.Bets.size() && rules.Bets[b].Def->Id != count.Bet)
            ++b;
        if (b == rules.Bets.size())
            throw std::invalid_argument("the rules do not offer the bet " + count.Bet);
        bets.push_back(b);
    }
    return bets;
}

namespace {

// The builtin stores the wrapped value even when it reports overflow, so after the throw the total
// is spoiled and must not be used.
void AddCount(int64_t& to, int64_t count)
{
    if (__builtin_add_overflow(to, count, &to))
        throw std::overflow_error("a count study's count passes 2^63");
}

// The figures one shoe adds for one count, in TCountWork::Shoe.
enum TShoeSum : size_t
{
    kExpected,
    kRealised,
    kPerfect,
    kSignal,
    kSignal2,
    kEv,
    kEv2,
    kSignalEv,
    kPositive,
    kPerfectPositive,
    // The first of kScanPoints slots in a row, one per scan trigger, so it must stay the last
    // named figure: ten figures and 21 points make 31 slots for a count.
    kScan,
    kShoeSums = kScan + kScanPoints,
};

} // namespace

void TCountSums::Add(const TCountSums& other)
{
    // Checked before anything is changed. An overflow further down, by contrast, throws with part
    // of the other sums already added.
    if (other.Counts.size() != Counts.size())
        throw std::invalid_argument("the sums of different count studies do not add");
    if (__builtin_add_overflow(Shoes, other.Shoes, &Shoes))
        throw std::overflow_error("a count study's shoes pass 2^64");
    AddCount(Coups, other.Coups);
    for (size_t k = 0; k < Counts.size(); ++k) {
        TCountBetSums& mine = Counts[k];
        const TCountBetSums& theirs = other.Counts[k];
        AddCount(mine.Positive, theirs.Positive);
        AddCount(mine.PerfectPositive, theirs.PerfectPositive);
        mine.Expected += theirs.Expected;
        mine.Realised += theirs.Realised;
        mine.Perfect += theirs.Perfect;
        // These squares are of whole shoes, so they add correctly only when no shoe is split
        // between two sums.
        mine.Expected2 += theirs.Expected2;
        mine.Realised2 += theirs.Realised2;
        mine.Perfect2 += theirs.Perfect2;
        mine.Signal += theirs.Signal;
        mine.Signal2 += theirs.Signal2;
        mine.Ev += theirs.Ev;
        mine.Ev2 += theirs.Ev2;
        mine.SignalEv += theirs.SignalEv;
        for (size_t p = 0; p < mine.Scan.size() && p < theirs.Scan.size(); ++p)
            mine.Scan[p] += theirs.Scan[p];
    }
}

// Works in two passes, because the EVs can be read only after the whole shoe is dealt: the
// observer stores each coup's signals and result, and the loop after PlayStudyShoe matches them to
// the EVs by the coup's index. The vectors in work are cleared, not replaced, so their memory
// serves the next shoe.
void PlayCountShoe(const TCountStudySpec& spec, uint64_t shoe, TBettor& bettor,
                   std::vector<int32_t>& ranks, TStudySums& study, TCountSums& sums,
                   TCountWork& work)
{
    const size_t counts = spec.Counts.size();
    const int32_t cards = spec.Study.Shape.Cards();
    work.Coups.clear();
    work.Signals.clear();
    work.Counters.clear();
    for (const TCount& count : spec.Counts)
        work.Counters.emplace_back(count, cards);
    bool upCardSeen = false;
    const auto observe = [&](const TDealtCoup& coup, const TRankCounts&, int32_t unseen) {
        if (!upCardSeen) {
            // Shuffled by now: the first card is the one the burn turned up.
            for (TCounter& counter : work.Counters)
                counter.See(ranks[0]);
            upCardSeen = true;
        }
        // The counter and the bettor see the same cards, or one of them is wrong.
        if (counts > 0 && work.Counters[0].Unseen() != unseen)
            throw std::logic_error("the counter and the bettor disagree on the cards seen");
        // Every count is read before the coup's cards are shown to it, as a bet must be placed
        // before the deal. Swapping this with the loop below would let a count bet on cards it had
        // already seen.
        for (TCounter& counter : work.Counters)
            work.Signals.push_back(counter.Value());
        for (const int32_t rank : coup.RankSpan())
            for (TCounter& counter : work.Counters)
                counter.See(rank);
        // The outcome and opening are kept so that the bets can be settled later, when the EVs are
        // known.
        work.Coups.push_back({OutcomeIndex(CoupOutcome(coup.ValueSpan())), coup.Opening});
    };
    // study gathers many shoes, so this shoe's coups are the difference from here.
    const int64_t coupsBefore = study.Coups;
    PlayStudyShoe(spec.Study, shoe, bettor, ranks, study, observe);
    if (study.Coups - coupsBefore != static_cast<int64_t>(work.Coups.size()))
        throw std::logic_error("the study dealt coups the counter did not see");

    // PlayStudyShoe values the shoe's coups all at once, and the bettor holds
    // their EVs until it values another shoe.
    const std::vector<size_t> bets = CountBets(spec.Study.RuleSet, spec.Counts);
    // One row of kShoeSums figures per count, zeroed so that nothing of the last shoe remains.
    work.Shoe.assign(counts * kShoeSums, 0);
    for (size_t c = 0; c < work.Coups.size(); ++c) {
        const std::span<const long double> ev = bettor.EvOf(c);
        for (size_t k = 0; k < counts; ++k) {
            long double* x = &work.Shoe[k * kShoeSums];
            // Signals holds a group of counts per coup: with 3 counts, count 1 at coup 2 stands at
            // 2 × 3 + 1 = 7.
            const long double s = work.Signals[c * counts + k];
            const long double e = ev[bets[k]];
            x[kSignal] += s;
            x[kSignal2] += s * s;
            x[kEv] += e;
            x[kEv2] += e * e;
            x[kSignalEv] += s * e;
            // Perfect play passes on an EV of exactly zero, whereas a count bets when it is
            // exactly at its trigger.
            if (e > 0) {
                x[kPerfect] += e;
                ++x[kPerfectPositive];
            }
            const TCount& count = spec.Counts[k];
            // The count decides alone, so a coup with a negative EV is bet too and lowers the
            // expected units.
            if (s >= count.Trigger) {
                ++x[kPositive];
                x[kExpected] += e;
                x[kRealised] += bettor.Won(bets[k], work.Coups[c].Outcome, work.Coups[c].Opening);
            }
            // The triggers rise with p, so the loop may stop at the first one above the signal.
            // With a trigger of 4 the scan runs from -6 to 14; a signal of 4.5 adds the EV to
            // points 0 to 10, and point 10 is the count's own trigger.
            for (int32_t p = 0; p < kScanPoints && s >= ScanTrigger(count, p); ++p)
                x[kScan + static_cast<size_t>(p)] += e;
        }
    }
    // Each term is a function of this shoe alone.
    ++sums.Shoes;
    AddCount(sums.Coups, static_cast<int64_t>(work.Coups.size()));
    for (size_t k = 0; k < counts; ++k) {
        const long double* x = &work.Shoe[k * kShoeSums];
        TCountBetSums& s = sums.Counts[k];
        AddCount(s.Positive, static_cast<int64_t>(x[kPositive]));
        AddCount(s.PerfectPositive, static_cast<int64_t>(x[kPerfectPositive]));
        s.Expected.Add(x[kExpected]);
        s.Realised.Add(x[kRealised]);
        s.Perfect.Add(x[kPerfect]);
        // The shoe's total is squared, not each coup, because coups of one shoe depend on the same
        // cards and the standard error is taken over shoes. Two bets with EVs of 0.01 and 0.02 add
        // 0.0009, not 0.0005.
        s.Expected2.Add(x[kExpected] * x[kExpected]);
        s.Realised2.Add(x[kRealised] * x[kRealised]);
        s.Perfect2.Add(x[kPerfect] * x[kPerfect]);
        s.Signal.Add(x[kSignal]);
        // Unlike the squares above, this is a sum of each coup's square, which is what the
        // correlation over coups needs.
        s.Signal2.Add(x[kSignal2]);
        s.Ev.Add(x[kEv]);
        s.Ev2.Add(x[kEv2]);
        s.SignalEv.Add(x[kSignalEv]);
        for (size_t p = 0; p < static_cast<size_t>(kScanPoints); ++p)
            s.Scan[p].Add(x[kScan + p]);
    }
}

TCountRun RunCountStudy(const TCountStudySpec& spec, const TShard& shard,
                        const TCompiledTally& compiled, const TRunControl& control)
{
    const uint64_t count = shard.ShoesOf(spec.Study.Shoes);
    const size_t bets = spec.Study.RuleSet.Bets.size();
    const int32_t cards = spec.Study.Shape.Cards();
    // No more workers than shoes, but at least one: 8 jobs for 3 shoes become 3, and an empty
    // shard still gets 1.
    const auto jobs = static_cast<int32_t>(std::max<uint64_t>(
        1, std::min<uint64_t>(static_cast<uint64_t>(JobsOf(control.Jobs)), count)));
    // next hands out the shoes and done only feeds the progress figure. Relaxed order is enough,
    // since fetch_add gives each index once and the results do not travel through these counters.
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> done{0};
    std::vector<TCountSums> partial(static_cast<size_t>(jobs), TCountSums(spec.Counts.size()));
    std::vector<TStudySums> partialStudy(static_cast<size_t>(jobs));
    const TCompiledBets compiledBets(compiled, spec.Study.RuleSet);
    RunWorkers(
        jobs, count, control, [&] { return done.load(std::memory_order_relaxed); },
        [&](int32_t worker) {
            TBettor bettor(spec.Study.RuleSet, compiledBets, spec.Study.Threshold);
            std::vector<int32_t> ranks = OrderedDecks(spec.Study.Shape.Decks);
            TStudySums study(bets, cards);
            TCountSums sums(spec.Counts.size());
            TCountWork work;
            // A stop is looked for between shoes, so the sums hold whole shoes alone.
            while (!control.Stop.stop_requested()) {
                const uint64_t j = next.fetch_add(1, std::memory_order_relaxed);
                if (j >= count)
                    break;
                PlayCountShoe(spec, shard.Shoe(j), bettor, ranks, study, sums, work);
                done.fetch_add(1, std::memory_order_relaxed);
            }
            // Each worker writes to its own slot, so no lock is needed.
            partial[static_cast<size_t>(worker)] = std::move(sums);
            partialStudy[static_cast<size_t>(worker)] = std::move(study);
        });
    TCountRun run{TStudySums(bets, cards), TCountSums(spec.Counts.size()), false};
    for (size_t w = 0; w < partial.size(); ++w) {
        run.Study.Add(partialStudy[w]);
        run.Sums.Add(partial[w]);
    }
    // Judged by the shoes summed, not by the stop request: a stop that comes after the last shoe
    // was taken and played is no cancellation.
    run.Cancelled = run.Sums.Shoes < count;
    return run;
}

TCountStudyReport ReportCounts(const TCountStudySpec& spec, const TCountSums& sums)
{
    TCountStudyReport report;
    report.Shoes = sums.Shoes;
    report.Coups = sums.Coups;
    // Converted so that the whole-number counts below are divided as real numbers, not cut to
    // whole ones.
    const auto shoes = static_cast<long double>(sums.Shoes);
    const auto coups = static_cast<long double>(sums.Coups);
    for (size_t k = 0; k < spec.Counts.size() && k < sums.Counts.size(); ++k) {
        const TCountBetSums& x = sums.Counts[k];
        TCountReport r;
        r.Count = spec.Counts[k];
        r.Coups = sums.Coups;
        r.Positive = x.Positive;
        const long double expected = x.Expected.Value(), perfect = x.Perfect.Value();
        // With no shoes the averages keep their defaults instead of dividing by zero.
        if (sums.Shoes > 0) {
            r.BetsPerShoe = static_cast<double>(x.Positive / shoes);
            r.ExpectedUnits = static_cast<double>(expected / shoes);
            r.ExpectedSe = StandardError(expected, x.Expected2.Value(), shoes);
            r.RealisedUnits = static_cast<double>(x.Realised.Value() / shoes);
            r.RealisedSe = StandardError(x.Realised.Value(), x.Realised2.Value(), shoes);
            r.PerfectUnits = static_cast<double>(perfect / shoes);
            r.PerfectSe = StandardError(perfect, x.Perfect2.Value(), shoes);
            if (perfect > 0)
                r.ShareOfPerfect = static_cast<double>(expected / perfect);
        }
        if (sums.Coups > 0)
            r.Frequency = static_cast<double>(x.Positive / coups);
        if (x.Positive > 0)
            r.MeanEdge = static_cast<double>(expected / x.Positive);
        if (sums.Coups > 1) {
            const long double sx = x.Signal.Value(), sy = x.Ev.Value();
            // Variances and covariance are all left multiplied by coups squared, a factor that
            // cancels in the quotient. Signals 1 and 3 with EVs 0.01 and 0.03 give vx = 4, vy =
            // 0.0004 and cxy = 0.04, so the correlation is 0.04 ÷ 0.04 = 1.
            const long double vx = coups * x.Signal2.Value() - sx * sx;
            const long double vy = coups * x.Ev2.Value() - sy * sy;
            const long double cxy = coups * x.SignalEv.Value() - sx * sy;
            // A side that never varies has no spread to divide by, and rounding may even leave it
            // below zero. The clamp holds a quotient that rounding pushed just past 1.
            if (vx > 0 && vy > 0)
                r.BettingCorrelation =
                    static_cast<double>(std::clamp(cxy / std::sqrt(vx * vy), -1.0L, 1.0L));
        }
        for (int32_t p = 0; p < kScanPoints; ++p) {
            const long double units =
                sums.Shoes > 0 ? x.Scan[static_cast<size_t>(p)].Value() / shoes : 0;
            // Added before the comparison, so that point 0 has itself to be compared with; the
            // strict test then moves BestScan only for a real gain.
            r.Scan.push_back({ScanTrigger(r.Count, p), static_cast<double>(units)});
            if (r.Scan.back().ExpectedUnits > r.Scan[r.BestScan].ExpectedUnits)
                r.BestScan = r.Scan.size() - 1;
        }
        report.Counts.push_back(std::move(r));
    }
    return report;
}
