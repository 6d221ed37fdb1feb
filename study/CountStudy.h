// study/CountStudy.h — what a card count wins, against the exact EVs, over many shoes.
//
// The shoes are a study's (ShoeStudy.h), dealt by PlayStudyShoe itself, and
// the counter sees what the study's bettor sees: the burn's turned-up card and
// every coup, never the face-down burns. Before each coup every count of the
// study is read; the coup's EVs are the bettor's, for the cards seen so far,
// so each count's bets are valued exactly: expected units are the sums of the
// EVs of the coups a count bets, realised units what those bets won. Perfect
// play on the same shoes bets whenever the EV is positive; its units measure
// how much of what the cards offer a count takes. Over every coup the count
// and the EV are correlated (the betting correlation), and a scan values the
// count at triggers around its own.
//
// As in a study, every real term is a function of one shoe and is added
// exactly (ExactSum.h): the sums, and so every figure, are the same bits for
// any number of threads, any shard, and the merge of every shard.
#pragma once

#include "Count.h"
#include "ShoeStudy.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The scan values each count at its trigger and kScanSteps steps of one below and above.
inline constexpr int32_t kScanSteps = 10;
inline constexpr int32_t kScanPoints = 2 * kScanSteps + 1;

[[nodiscard]] inline double ScanTrigger(const TCount& count, int32_t point)
{
    return count.Trigger + (point - kScanSteps);
}

struct TCountStudySpec
{
    // The shoes and the rules; Study.RuleSet holds the counted bets only, each
    // once, as CountedRules gives them, and the threshold is 0: perfect play.
    TStudySpec Study;
    std::vector<TCount> Counts;
};

struct TRuleSetOrWhy
{
    std::optional<TRuleSet> Rules;
    std::string Error;
};

// The bets of `rules` that the counts bet, in the rule set's order; an error
// naming the first count whose bet the rule set does not offer.
[[nodiscard]] TRuleSetOrWhy CountedRules(const TRuleSet& rules, std::span<const TCount> counts,
                                         std::string_view rulesName);

// The index in rules of each count's bet.
[[nodiscard]] std::vector<size_t> CountBets(const TRuleSet& rules, std::span<const TCount> counts);

struct TCountBetSums
{
    int64_t Positive = 0;                     // coups the count bet
    int64_t PerfectPositive = 0;              // coups with a positive EV
    TExactSum Expected;                       // the EVs of the coups bet
    TExactSum Realised;                       // what those bets won
    TExactSum Perfect;                        // the EVs that were positive
    TExactSum Expected2, Realised2, Perfect2; // squares of each shoe's sums
    // Over every coup, for the correlation of the count with the EV.
    TExactSum Signal, Signal2, Ev, Ev2, SignalEv;
    std::vector<TExactSum> Scan =
        std::vector<TExactSum>(kScanPoints); // Expected at each scan trigger

    bool operator==(const TCountBetSums&) const = default;
};

struct TCountSums
{
    uint64_t Shoes = 0;
    int64_t Coups = 0;
    std::vector<TCountBetSums> Counts;

    explicit TCountSums(size_t counts) : Counts(counts) {}
    TCountSums() = default;

    // Throws std::invalid_argument for sums of another number of counts and
    // std::overflow_error where a count would pass int64.
    void Add(const TCountSums& other);

    bool operator==(const TCountSums&) const = default;
};

// A worker's space for the coups of one shoe.
struct TCountWork
{
    struct TCoup
    {
        int32_t Outcome;
        TOpening Opening;
    };
    std::vector<TCoup> Coups;
    std::vector<long double> Signals; // coup * counts + count
    std::vector<TCounter> Counters;
    std::vector<long double> Shoe; // per count: the shoe's sums, then its scan
};

// Plays shoe `shoe` as the study does, adding it to study (the bettor's sums
// at threshold 0) and to sums. bettor must be of spec.Study.RuleSet.
void PlayCountShoe(const TCountStudySpec& spec, uint64_t shoe, TBettor& bettor,
                   std::vector<int32_t>& ranks, TStudySums& study, TCountSums& sums,
                   TCountWork& work);

struct TCountRun
{
    TStudySums Study; // the bettor's, at threshold 0
    TCountSums Sums;
    bool Cancelled = false;
};

// Runs the shard's shoes on control.Jobs threads.
[[nodiscard]] TCountRun RunCountStudy(const TCountStudySpec& spec, const TShard& shard,
                                      const TCompiledTally& compiled, const TRunControl& control);

struct TScanPoint
{
    double Trigger = 0;
    double ExpectedUnits = 0; // per shoe
};

struct TCountReport
{
    TCount Count;
    int64_t Coups = 0, Positive = 0;
    double BetsPerShoe = 0;
    double Frequency = 0; // Positive / Coups
    double MeanEdge = 0;  // mean EV of the coups bet; 0 when none
    double ExpectedUnits = 0, ExpectedSe = 0;
    double RealisedUnits = 0, RealisedSe = 0;
    double PerfectUnits = 0, PerfectSe = 0;
    double ShareOfPerfect = 0;     // ExpectedUnits / PerfectUnits; 0 when perfect play wins nothing
    double BettingCorrelation = 0; // 0 when either side never varies
    std::vector<TScanPoint> Scan;
    size_t BestScan = 0; // the point of most expected units, the lowest trigger of equals
};

struct TCountStudyReport
{
    uint64_t Shoes = 0;
    int64_t Coups = 0;
    std::vector<TCountReport> Counts;
};

[[nodiscard]] TCountStudyReport ReportCounts(const TCountStudySpec& spec, const TCountSums& sums);
