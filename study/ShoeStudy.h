// study/ShoeStudy.h — what perfect knowledge of the cards is worth, over many shoes.
//
// A study deals shoes by the dealing model (Dealer.h) and follows a bettor who
// knows every card it has seen but not the burned ones: before every coup its
// shoe is the full shoe less the cards seen, each bet's exact EV comes from
// that shoe (one outcome distribution and one pair tally per coup), and it
// stakes one unit on every bet whose EV is above the threshold.
//
// Each worker adds its shoes into raw sums (TStudySums): counts, sums of EVs
// and of per-shoe totals and their squares. Every long double a shoe adds is
// computed from that shoe alone and added exactly (ExactSum.h), so sums of
// disjoint sets of shoes add to the same bits in any order: a run over J
// threads, a shard, or the merge of every shard give the very same sums, and
// a study's output is the same bytes however it was run. Everything reported
// (TStudyReport) is formed from the sums at the end. Memory is the sums and a
// shoe per worker, whatever the number of shoes.
#pragma once

#include "Bets.h"
#include "CompiledBets.h"
#include "CompiledTally.h"
#include "Dealer.h"
#include "ExactSum.h"
#include "FunctionRef.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

// Everything that decides a study's figures; shards of one study share it.
struct TStudySpec
{
    TShoeShape Shape;
    std::string Rules = "all"; // the preset name or rule file, as given
    TRuleSet RuleSet;
    long double Threshold = 0; // EV per unit staked a bet must beat
    uint64_t Seed = 0;
    uint64_t Shoes = 10000; // numbered 0 to Shoes - 1
};

// Shard Index of Count runs the shoes i with i mod Count = Index - 1.
struct TShard
{
    uint64_t Index = 1;
    uint64_t Count = 1;

    // Shoes of a study of `shoes` that fall to this shard.
    [[nodiscard]] uint64_t ShoesOf(uint64_t shoes) const
    {
        return shoes / Count + (shoes % Count >= Index ? 1 : 0);
    }
    // The study's number of this shard's j-th shoe.
    [[nodiscard]] uint64_t Shoe(uint64_t j) const { return Index - 1 + j * Count; }
};

// Cards left per row of the by-depth figures: half a deck.
inline constexpr int32_t kDepthCards = 26;

// The real sums are exact: each term is a long double of one shoe (or, by
// depth, of one coup), rounded to 2^-64 and added as an integer.
struct TBetSums
{
    int64_t Positive = 0; // coups bet on
    TExactSum Expected;   // the EVs of those coups
    TExactSum Flat;       // the EVs of every coup
    TExactSum Realised;   // what the bets made won
    TExactSum Expected2;  // squares of each shoe's Expected
    TExactSum Realised2;  // squares of each shoe's Realised
    TExactSum Gap2;       // squares of each shoe's Realised - Expected
    TExactSum Flat2;      // squares of each shoe's Flat
    TExactSum FlatCoups;  // each shoe's Flat times its coups

    bool operator==(const TBetSums&) const = default;
};

struct TStudySums
{
    uint64_t Shoes = 0;
    int64_t Coups = 0;
    int64_t Coups2 = 0; // squares of each shoe's coups
    std::vector<TBetSums> Bets;
    // Row d counts coups dealt with d * kDepthCards to (d + 1) * kDepthCards - 1
    // cards left in the shoe (the burned ones not counted: they are gone).
    std::vector<int64_t> DepthCoups;
    std::vector<int64_t> DepthPositive; // row * bets + bet
    std::vector<TExactSum> DepthExpected;

    // Empty sums for a rule set of `bets` bets and a shoe of `cards` cards.
    TStudySums(size_t bets, int32_t cards);
    TStudySums() = default;

    // Throws std::invalid_argument for the sums of another shape, and
    // std::overflow_error where a count would pass int64 (the coups of some
    // 10^16 shoes, the squares of 10^13), rather than wrap.
    void Add(const TStudySums& other);
    [[nodiscard]] size_t DepthRows() const { return DepthCoups.size(); }

    bool operator==(const TStudySums&) const = default;
};

struct TBetReport
{
    std::string Id;
    std::string Name;
    int64_t Coups = 0;
    int64_t Positive = 0;
    double Frequency = 0;                     // Positive / Coups
    double MeanEdge = 0;                      // mean EV of the coups bet on; 0 when there are none
    double ExpectedUnits = 0, ExpectedSe = 0; // per shoe
    double RealisedUnits = 0, RealisedSe = 0;
    double GapSe = 0;      // standard error of Realised - Expected per shoe
    bool Disagree = false; // |Realised - Expected| beyond kAgreeErrors of GapSe
    double FlatEv = 0, FlatEvSe = 0;
    double FullShoeEdge = 0; // the bet's EV off the full shoe
    bool FlatOff = false;    // |FlatEv - FullShoeEdge| beyond kAgreeErrors of FlatEvSe
};

// How many standard errors apart two figures that should agree may lie.
inline constexpr double kAgreeErrors = 3.5;

struct TDepthRow
{
    int32_t CardsFrom = 0, CardsTo = 0; // cards left, inclusive
    int64_t Coups = 0;
    std::vector<double> Frequency; // by bet
    std::vector<double> MeanEdge;  // by bet; 0 when no coup was bet on
};

struct TStudyReport
{
    uint64_t Shoes = 0;
    int64_t Coups = 0;
    std::vector<TBetReport> Bets; // in the rule set's order
    std::vector<TDepthRow> Depth; // rows with at least one coup, fewest cards left first
};

// The standard error of the mean of `count` values from their sum and sum of
// squares; 0 for fewer than two values.
[[nodiscard]] double StandardError(long double sum, long double squares, long double count);

[[nodiscard]] TStudyReport ReportStudy(const TStudySpec& spec, const TStudySums& sums,
                                       const TCompiledTally& compiled);

// The bettor: each bet's EV off the shoe it believes is left, and what a bet
// on a dealt coup won. One per thread; it holds the EVs of the last evaluation.
// The compiled bets may be shared by the bettors of every thread: compiling
// them takes longer than many shoes, and a live table's outlook starts anew on
// every card.
class TBettor
{
public:
    TBettor(const TRuleSet& rules, const TCompiledTally& compiled, long double threshold);
    // bets, compiled for rules, must outlive the bettor.
    TBettor(const TRuleSet& rules, const TCompiledBets& bets, long double threshold);
    TBettor(const TBettor&) = delete;
    TBettor& operator=(const TBettor&) = delete;

    // shoe holds n cards by rank, or by card for the bets that need suits.
    void Evaluate(const TRankCounts& shoe, int32_t n);
    void Evaluate(const TSuitCounts& shoe, int32_t n);
    [[nodiscard]] std::span<const long double> Ev() const { return FEv; }
    [[nodiscard]] bool Bets(size_t bet) const { return BetsOn(FEv[bet]); }
    [[nodiscard]] bool BetsOn(long double ev) const { return ev > FThreshold; }
    [[nodiscard]] size_t BetCount() const { return FEv.size(); }

    // The same for many shoes at once, which the evaluator takes side by side;
    // EvOf(i) then holds the EVs of shoes[i]. byCard, when not empty, holds
    // the same shoes by card, which a bet on suits reads.
    void EvaluateMany(std::span<const TRankCounts> shoes, std::span<const int32_t> n,
                      std::span<const TSuitCounts> byCard = {});
    [[nodiscard]] std::span<const long double> EvOf(size_t shoe) const
    {
        return std::span(FEvMany).subspan(shoe * FEv.size(), FEv.size());
    }

    // What bet won per unit staked on the coup that ended in outcome (an
    // OutcomeIndex) and opened so.
    [[nodiscard]] long double Won(size_t bet, int32_t outcome, const TOpening& opening) const;

    // Whether a bet needs the shoe's suits dealt, and the space they are dealt into.
    [[nodiscard]] bool NeedsSuits() const { return FNeedsSuits; }
    [[nodiscard]] std::vector<int32_t>& Suits() { return FSuits; }

private:
    const TRuleSet& FRules;
    std::optional<TCompiledBets> FOwnBets; // when not shared
    const TCompiledBets& FBets;
    long double FThreshold;
    bool FNeedsRanks;
    bool FNeedsSuits;
    std::vector<int32_t> FSuits;
    std::vector<long double> FEv;
    // Working space of EvaluateMany, kept so that a shoe allocates nothing new.
    std::vector<long double> FEvMany;
    std::vector<TShoeCounts> FValues;
    std::vector<TPairTally> FPairs;
    std::vector<const TPairTally*> FPairsOf;
    std::vector<TShoeTally> FTallies;
};

// What the bettor believes before a coup: the shoe less the cards it has seen,
// with `unseen` cards; and the coup then dealt.
using TCoupObserver =
    TFunctionRef<void(const TDealtCoup& coup, const TRankCounts& believed, int32_t unseen)>;

// Adds the coups of shoe `shoe` of the study to sums; ranks is working space
// of the study's cards. observe, when set, sees every coup.
void PlayStudyShoe(const TStudySpec& spec, uint64_t shoe, TBettor& bettor,
                   std::vector<int32_t>& ranks, TStudySums& sums, TCoupObserver observe = {});

// progress(done, total) in shoes, from the thread that called the run.
using TProgressRef = TFunctionRef<void(uint64_t, uint64_t)>;

struct TRunControl
{
    int32_t Jobs = 0;     // threads; 0 for every core
    std::stop_token Stop; // checked before every shoe
    TProgressRef Progress;
    // How often Progress runs while the workers deal.
    int32_t ProgressMilliseconds = 200;
    // Workers that take only time no one else wants, for a run beside a window
    // that must answer every key at once.
    bool Background = false;
};

struct TStudyRun
{
    TStudySums Sums;
    bool Cancelled = false; // then Sums hold the shoes finished before the stop
};

// The threads a run of `jobs` uses: every core for 0.
[[nodiscard]] int32_t JobsOf(int32_t jobs);

// Runs the shard's shoes of the study. spec.Shape must pass Check.
[[nodiscard]] TStudyRun RunStudy(const TStudySpec& spec, const TShard& shard,
                                 const TCompiledTally& compiled, const TRunControl& control);

// Runs work(worker) on `jobs` threads while the calling thread reports
// progress(done(), total) until all have returned: the runner of the study and
// the outlook alike. When the system will not start them all, no work is begun
// and std::runtime_error says so; an exception from work comes back the same way.
void RunWorkers(int32_t jobs, uint64_t total, const TRunControl& control,
                TFunctionRef<uint64_t()> done, TFunctionRef<void(int32_t)> work);
