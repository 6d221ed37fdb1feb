// engine/CompiledTally.h — the pattern table folded for shoes by the thousand.
//
// How often a shoe deals a pattern depends only on the card values the pattern
// uses, with their multiplicities, and on how many third-card slots it leaves
// empty; the order of its cards does not matter. So the table folds into a few
// thousand groups keyed by the pattern's sorted cards, each carrying the summed
// weights of its Banker, Player and Tie entries. A group's frequency is a
// product of six factors, one per sorted slot: the count of the value less the
// copies of it already taken, or n - 4 and n - 5 for a free fifth and sixth slot.
//
// Groups that share their first four sorted cards share those four factors: a
// trie over the sorted cards multiplies each such prefix out once, from the root
// down. Below a prefix the factors of the fifth and sixth slot come as one of a
// few hundred pairs, multiplied once per shoe, so each group costs one lookup
// and two multiply-adds (Banker and Player share a word, ties take the other).
// The result is exact int64 and equal to TallyShoe's for every shoe CheckShoe
// accepts.
//
// The whole outcome of the coup (Outcome.h) folds the same way: each group also
// carries its weight in each outcome it can end in. A distribution then sums,
// outcome by outcome, one term per group that can end in it: the group's prefix
// of four cards times its pair of fifth and sixth factors times its weight.
// The terms of an outcome are read in order and only the small per-shoe tables
// of prefixes and pairs are read at random, so nothing is written but the sum.
//
// Eight shoes side by side sum in IEEE double where that is exact, up to
// kMaxDoubleCards cards (DoubleLanes.h), and in int64 beyond.
#pragma once

#include "CoupPatterns.h"
#include "DoubleLanes.h"
#include "Outcome.h"
#include "ShoeTally.h"

#include <cstdint>
#include <span>
#include <vector>

// A partition of the outcomes into sets whose counts a caller wants, with the
// terms that sum them: one per group and set it can end in, the group's
// weights in the set's outcomes added up. Fewer sets make fewer terms, so a
// caller that needs only what its bets settle on pays only for that.
class TOutcomeSets
{
public:
    [[nodiscard]] size_t SetCount() const { return FBegin.size() - 1; }
    [[nodiscard]] size_t TermCount() const { return FTerms.size(); }

private:
    friend class TCompiledTally;
    // Set k sums FTerms[FBegin[k]] up to FBegin[k + 1]: the group's node in
    // FFourth (bits 0-9), its pair in FPairs (10-19) and its weight (20-29).
    std::vector<uint32_t> FBegin{0};
    std::vector<uint32_t> FTerms;
    // The same terms by run of one set and prefix, for the double sums.
    TLaneRuns FRuns;
};

// The sums CountOutcomeSetsMany runs on. Best is the fastest this processor
// runs exactly for the shoes given: double sums while every shoe has at most
// kMaxDoubleCards cards, else int64; the environment variable KORVALO_KERNEL
// set to int64 keeps Best to the int64 sums. The others name one kernel, for
// tests and benchmarks that hold them to each other in one process.
enum class TLaneKernel : uint8_t
{
    Best,
    Int64Plain,
    Int64Avx512,
    DoubleAvx2, // AVX2 and FMA
    DoubleAvx512,
};

// Whether this processor has the instructions of a kernel.
[[nodiscard]] bool KernelRuns(TLaneKernel kernel);
[[nodiscard]] const char* KernelName(TLaneKernel kernel);

class TCompiledTally
{
public:
    // Folds a built table (all kPatternCount entries, in any order).
    explicit TCompiledTally(const TCoupPatterns& patterns);

    // The tally of an accepted shoe: counts and card total as CheckShoe passed them.
    // Allocates nothing and changes nothing, so any number of threads may share one.
    [[nodiscard]] TShoeTally Tally(const TShoeCounts& counts, int32_t n) const;

    // The distribution of the next coup's outcome, under the same terms; equal to
    // DistributeShoe's.
    [[nodiscard]] TOutcomeDistribution Distribute(const TShoeCounts& counts, int32_t n) const;

    // The sets of a partition: setOf[o] names the set of outcome o, 0 to sets - 1
    // (outcomes the rules cannot deal may name any).
    [[nodiscard]] TOutcomeSets CompileOutcomeSets(std::span<const uint16_t, kOutcomeCount> setOf,
                                                  uint16_t sets) const;

    // The counts of an accepted shoe by set, into count[0] to count[SetCount() - 1];
    // they sum to SequenceCount(n).
    void CountOutcomeSets(const TOutcomeSets& sets, const TShoeCounts& counts, int32_t n,
                          int64_t* count) const;

    // The same for up to kLanes shoes at once, side by side: count[k * kLanes + s]
    // for set k of shoe s. Each term is read once for all of them, and the
    // shoes' sums run in vectors, so a study or a batch that has many shoes pays
    // far less per shoe. kernel names the sums to run; one that cannot run them
    // exactly (a double kernel for a shoe over kMaxDoubleCards cards, or one
    // this processor lacks) gives way to the one ChooseKernel names.
    static constexpr size_t kLanes = 8;
    void CountOutcomeSetsMany(const TOutcomeSets& sets, std::span<const TShoeCounts> counts,
                              std::span<const int32_t> n, int64_t* count,
                              TLaneKernel kernel = TLaneKernel::Best) const;
    // The kernel CountOutcomeSetsMany runs for shoes of these card totals.
    [[nodiscard]] static TLaneKernel ChooseKernel(std::span<const int32_t> n,
                                                  TLaneKernel kernel = TLaneKernel::Best);

    // The distinct sorted card multisets of the table, each one group.
    [[nodiscard]] size_t GroupCount() const { return FGroups.size(); }
    // Pairs of a group and an outcome it ends in: the work of one distribution.
    [[nodiscard]] size_t GroupOutcomeCount() const { return FOutcomes.TermCount(); }

private:
    using TNode = TTrieNode;
    using TPair = TFactorPair;
    struct TGroup
    {
        uint64_t Decided; // Banker weight | Player weight << 32
        uint32_t Ties;
        uint32_t Pair; // index in FPairs
    };
    // Prefixes of four cards with the same number of groups below them, stored
    // together so that the loop over their groups runs the same length again and
    // again.
    struct TRun
    {
        uint32_t GroupsEach;
        uint32_t NodeBegin; // in FFourth
        uint32_t NodeEnd;
        uint32_t GroupBegin; // in FGroups
    };

    // The factor tables of one shoe, shared by Tally and Distribute.
    struct TShoeFactors;
    void FillFactors(const TShoeCounts& counts, int32_t n, TShoeFactors& f) const;

    [[nodiscard]] TTrieView Trie() const;

    // Adds a run's groups to the tally; GroupsEach is the run's count, or 0 to read it.
    template <uint32_t GroupsEach>
    void AddRun(const TRun& run, const int64_t* factors, const uint64_t* pairs,
                const int64_t* prefix3, TShoeTally& tally) const;

    // Prefixes of one to four cards, the first three levels in key order.
    std::vector<uint8_t> FFirst;
    std::vector<TNode> FSecond;
    std::vector<TNode> FThird;
    std::vector<TNode> FFourth; // by run
    std::vector<TRun> FRuns;
    std::vector<TPair> FPairs;
    std::vector<TGroup> FGroups; // by run, then prefix
    // Every outcome a set of its own: the whole distribution.
    TOutcomeSets FOutcomes;
};
