// engine/DoubleLanes.h — the sums of outcome sets for eight shoes in IEEE double.
//
// Every product and every partial sum of the compiled tally is a whole number
// of ordered draws, at most the shoe's n(n-1)...(n-5) sequences. For n up to
// kMaxDoubleCards that is below 2^53, so double arithmetic holds each of them
// exactly, whatever the order of the additions, and a fused multiply-add of
// doubles runs far faster than a product of 64-bit integers.
//
// The terms of one set that share a prefix of four cards form a run; a run's
// groups differ only in their pair of fifth and sixth factors and their
// weight. A pair times a weight, and their sum over a run, stay below 2^31
// (see DoubleLanes.cpp), so a run sums 32-bit integers, eight shoes in one
// 256-bit vector: per term the shoes' pairs times the weight, read from a
// per-shoe table of the products the terms use, filled once. Only then does
// the run go to double, for one multiply-add by its prefix. The runs of a set are stored by length,
// so that each length's loop has a fixed trip count and nothing is decided per term.
#pragma once

#include "ShoeTally.h"

#include <cstdint>
#include <span>
#include <vector>

// The largest card total whose sequence count n(n-1)...(n-5) is below 2^53.
inline constexpr int32_t kMaxDoubleCards = 458;
static_assert(SequenceCount(kMaxDoubleCards) < int64_t{1} << 53 &&
              SequenceCount(kMaxDoubleCards + 1) >= int64_t{1} << 53);

// The factor table of one shoe: a value v taken for the (m + 1)-th time reads
// (v - 1) * kFactorCopies + m; a free fifth and sixth slot read kFreeFifthFactor
// and kFreeSixthFactor.
inline constexpr int32_t kFactorCopies = 6;
inline constexpr int32_t kFreeFifthFactor = kTenValue * kFactorCopies;
inline constexpr int32_t kFreeSixthFactor = kFreeFifthFactor + 1;
inline constexpr int32_t kFactorCount = kFreeSixthFactor + 1;

// A prefix of one to four sorted cards: the prefix one card shorter, and the
// factor of its last card.
struct TTrieNode
{
    uint16_t Parent; // index in the level above
    uint8_t Factor;  // index in the shoe's factor table
};

// The factors of a group's fifth and sixth sorted slot.
struct TFactorPair
{
    uint8_t Fifth; // indices in the shoe's factor table
    uint8_t Sixth;
};

// The trie of the compiled tally, as the kernels read it.
struct TTrieView
{
    std::span<const uint8_t> First;
    std::span<const TTrieNode> Second;
    std::span<const TTrieNode> Third;
    std::span<const TTrieNode> Fourth;
    std::span<const TFactorPair> Pairs;
};

// The terms of a partition laid out for the double kernels.
struct TLaneRuns
{
    // The runs of one set that have one length, consecutive in Prefixes.
    struct TGroup
    {
        uint16_t Set;
        uint16_t Length;    // terms in each run
        uint32_t RunEnd;    // the runs from the previous group's end up to here
        uint32_t TermBegin; // in Pairs and Weights: the first run's first term
    };
    std::vector<TGroup> Groups; // by set, then by length
    // Per run: its prefix's row in the per-shoe table of prefixes, times the lanes.
    std::vector<uint16_t> Prefixes;
    // A pair of fifth and sixth factors times a weight: the terms use a few
    // thousand of these, so a shoe multiplies each out once and a term only adds.
    struct TProduct
    {
        uint16_t Pair; // index in TTrieView::Pairs
        uint16_t Weight;
    };
    std::vector<TProduct> Products;
    // Per term: its product's row in the per-shoe table of products, times the lanes.
    std::vector<uint16_t> Terms;
    size_t Sets = 0;
    // The set with the most terms has none here: the sets part every sequence
    // of the shoe among them, so it is the sequence count less the others.
    size_t Rest = 0;
};

// Lays out the terms of a partition, each one (fourth-level node, pair, weight)
// (TOutcomeSets' encoding) in the order of its set: begin[k] to begin[k + 1]
// are set k's.
[[nodiscard]] TLaneRuns LayOutRuns(std::span<const uint32_t> begin,
                                   std::span<const uint32_t> terms);

// Whether this processor has the instructions of each kernel.
[[nodiscard]] bool HasAvx2Fma();
[[nodiscard]] bool HasAvx512();

// The counts of every set for eight shoes of at most kMaxDoubleCards cards each,
// count[k * 8 + s] for set k of shoe s; lanes without a shoe repeat the first.
// avx512 chooses the 512-bit form; either needs its instructions (above).
void CountLanesDouble(const TTrieView& trie, const TLaneRuns& runs,
                      std::span<const TShoeCounts> counts, std::span<const int32_t> n,
                      int64_t* count, bool avx512);
