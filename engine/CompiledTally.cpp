#include "CompiledTally.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

// The vector units are an x86 extension; elsewhere the plain sums serve alone.
#if (defined(__x86_64__) || defined(__i386__)) && __has_include(<immintrin.h>)
#include <immintrin.h>
#define KORVALO_HAVE_AVX512 1
#else
#define KORVALO_HAVE_AVX512 0
#endif

// Why the arithmetic is exact for every shoe of n <= kMaxCards cards.
//
// A factor is max(c - m, 0) for the (m + 1)-th copy of a value the shoe holds c
// times. Without the clamp, c - m < 0 needs m > c, and the copy taken with m = c
// put the factor 0 on the same path, so the clamp changes no group's product; it
// only keeps the sums below a prefix non-negative. A product of the factors of
// d sorted slots counts ordered draws of d distinct cards, at most
// n(n-1)...(n-5) = Total, which fits int64 by the card limit; a prefix's product
// times the sums below it is a sum of exact frequencies of one outcome, at most
// Total as well, and so is every running sum.
//
// The sums below a prefix of four cards are bounded from the other side: the
// pairs of fifth and sixth factors of its groups add up to at most
// n^2 (both slots cards) + n (n - 5) (a free sixth) + (n - 4)(n - 5) (both free)
// < 3 n^2, since factors of distinct values add up to at most n. Times the
// largest group weight that stays below 2^32, so Banker's and Player's sums share
// one 64-bit word without carrying into each other.

namespace {

constexpr int32_t kSlots = 6;
constexpr uint8_t kFree = kTenValue + 1; // an empty third-card slot, sorted after the values
constexpr int32_t kPrefixCards = 4;      // every coup deals at least these

// The factor table of one shoe (DoubleLanes.h).
constexpr int32_t kCopies = kFactorCopies;
static_assert(kCopies == kSlots);
constexpr int32_t kFreeFifth = kFreeFifthFactor;
constexpr int32_t kFreeSixth = kFreeSixthFactor;

constexpr uint64_t kHalfMask = 0xffffffff;
constexpr int64_t kMaxGroupWeight =
    static_cast<int64_t>(kHalfMask) / (3 * int64_t{kMaxCards} * kMaxCards);
static_assert(kMaxGroupWeight >= 1);

// Sorted sequences of d of the ten values, C(9 + d, d), bound each level. The
// table needs a few hundred distinct pairs of fifth and sixth factors.
constexpr std::array<size_t, kPrefixCards> kLevelCapacity = {10, 55, 220, 715};
constexpr size_t kPairCapacity = 1024;

using TSlots = std::array<uint8_t, kSlots>;

struct TSortedPattern
{
    uint32_t Key; // the sorted slots as hexadecimal digits, so that keys order as the slots do
    TSlots Slots;
    char Outcome;
    int32_t Weight;
    uint16_t Class; // the outcome index
};

uint8_t SymbolOf(int32_t card)
{
    if (card < kNoCard || card > kTenValue)
        throw std::invalid_argument("a pattern card out of range");
    return static_cast<uint8_t>(card == kNoCard ? kFree : card);
}

uint8_t FactorIndex(const TSlots& slots, int32_t position)
{
    const uint8_t value = slots[static_cast<size_t>(position)];
    if (value == kFree) {
        if (position < kPrefixCards)
            throw std::invalid_argument("a pattern without its four first cards");
        return position == 4 ? kFreeFifth : kFreeSixth;
    }
    int32_t copiesBefore = 0;
    while (copiesBefore < position &&
           slots[static_cast<size_t>(position - copiesBefore - 1)] == value)
        ++copiesBefore;
    return static_cast<uint8_t>((value - 1) * kCopies + copiesBefore);
}

uint32_t Term(uint32_t node, uint32_t pair, uint32_t weight)
{
    return node | pair << 10 | weight << 20;
}

int64_t CheckedWeight(int64_t weight)
{
    if (weight < 0 || weight > kMaxGroupWeight)
        throw std::length_error("a group weight too large for the shared word");
    return weight;
}

} // namespace

TCompiledTally::TCompiledTally(const TCoupPatterns& patterns)
{
    std::vector<TSortedPattern> sorted;
    sorted.reserve(patterns.size());
    for (const TCoupPattern& p : patterns) {
        TSlots slots = {SymbolOf(p.Player1), SymbolOf(p.Banker1), SymbolOf(p.Player2),
                        SymbolOf(p.Banker2), SymbolOf(p.Player3), SymbolOf(p.Banker3)};
        std::sort(slots.begin(), slots.end());
        uint32_t key = 0;
        for (const uint8_t symbol : slots)
            key = key << 4 | symbol;
        sorted.push_back({key, slots, p.Outcome, p.Weight,
                          static_cast<uint16_t>(OutcomeIndex(PatternOutcome(p)))});
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const TSortedPattern& a, const TSortedPattern& b) { return a.Key < b.Key; });

    // In key order the groups under one prefix are contiguous, so a group opens
    // nodes from its first card that differs from the previous group's and shares
    // every node above that.
    std::array<std::vector<TNode>, kPrefixCards> levels;
    std::vector<std::vector<TGroup>> groupsBelow; // by node of the fourth level
    using TClassWeights = std::map<uint16_t, int64_t>;
    std::vector<std::vector<TClassWeights>> classesBelow; // likewise, by group
    std::map<std::pair<uint8_t, uint8_t>, uint32_t> pairIndex;
    const TSlots* previous = nullptr;
    for (size_t first = 0; first < sorted.size();) {
        const TSlots& slots = sorted[first].Slots;
        int64_t banker = 0, player = 0, ties = 0;
        TClassWeights classes;
        size_t last = first;
        for (; last < sorted.size() && sorted[last].Key == sorted[first].Key; ++last) {
            const TSortedPattern& p = sorted[last];
            (p.Outcome == 'B' ? banker : p.Outcome == 'P' ? player : ties) += p.Weight;
            classes[p.Class] += p.Weight;
        }

        int32_t shared = 0;
        while (previous && shared < kPrefixCards &&
               (*previous)[static_cast<size_t>(shared)] == slots[static_cast<size_t>(shared)])
            ++shared;
        for (int32_t level = shared; level < kPrefixCards; ++level) {
            std::vector<TNode>& nodes = levels[static_cast<size_t>(level)];
            if (nodes.size() >= kLevelCapacity[static_cast<size_t>(level)])
                throw std::length_error("more prefixes than sorted cards can make");
            const size_t parent =
                level == 0 ? 0 : levels[static_cast<size_t>(level - 1)].size() - 1;
            nodes.push_back({static_cast<uint16_t>(parent), FactorIndex(slots, level)});
        }
        if (shared < kPrefixCards) {
            groupsBelow.emplace_back();
            classesBelow.emplace_back();
        }

        const std::pair<uint8_t, uint8_t> pair(FactorIndex(slots, 4), FactorIndex(slots, 5));
        const auto [it, added] = pairIndex.emplace(pair, static_cast<uint32_t>(FPairs.size()));
        if (added)
            FPairs.push_back({pair.first, pair.second});
        groupsBelow.back().push_back({static_cast<uint64_t>(CheckedWeight(banker)) |
                                          static_cast<uint64_t>(CheckedWeight(player)) << 32,
                                      static_cast<uint32_t>(CheckedWeight(ties)), it->second});
        classesBelow.back().push_back(std::move(classes));

        previous = &slots;
        first = last;
    }
    if (FPairs.size() > kPairCapacity)
        throw std::length_error("more pairs of fifth and sixth factors than foreseen");

    for (const TNode& node : levels[0])
        FFirst.push_back(node.Factor);
    FSecond = levels[1];
    FThird = levels[2];

    // The fourth level by how many groups hang below each node; within a run, key order.
    const std::vector<TNode>& fourth = levels[3];
    std::vector<uint32_t> order(fourth.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return groupsBelow[a].size() < groupsBelow[b].size();
    });
    struct TTerm
    {
        uint16_t Outcome;
        uint16_t Node; // in FFourth
        uint32_t Pair; // in FPairs
        uint16_t Weight;
    };
    std::vector<TTerm> terms;
    for (size_t position = 0; position < order.size();) {
        const size_t groupsEach = groupsBelow[order[position]].size();
        TRun run{static_cast<uint32_t>(groupsEach), static_cast<uint32_t>(position), 0,
                 static_cast<uint32_t>(FGroups.size())};
        for (; position < order.size() && groupsBelow[order[position]].size() == groupsEach;
             ++position) {
            FFourth.push_back(fourth[order[position]]);
            const std::vector<TGroup>& groups = groupsBelow[order[position]];
            FGroups.insert(FGroups.end(), groups.begin(), groups.end());
            const std::vector<TClassWeights>& below = classesBelow[order[position]];
            for (size_t g = 0; g < below.size(); ++g)
                for (const auto& [outcome, weight] : below[g])
                    terms.push_back({outcome, static_cast<uint16_t>(FFourth.size() - 1),
                                     groups[g].Pair, static_cast<uint16_t>(CheckedWeight(weight))});
        }
        run.NodeEnd = static_cast<uint32_t>(position);
        FRuns.push_back(run);
    }
    if (FFourth.size() > kLevelCapacity[3])
        throw std::length_error("more prefixes than sorted cards can make");

    // Outcome by outcome, prefix by prefix: each outcome's sum then reads its
    // terms forwards, and only the small tables of pairs and prefixes at random.
    std::stable_sort(terms.begin(), terms.end(), [](const TTerm& a, const TTerm& b) {
        return a.Outcome != b.Outcome ? a.Outcome < b.Outcome : a.Node < b.Node;
    });
    static_assert(kLevelCapacity[3] <= 1024 && kPairCapacity <= 1024);
    size_t t = 0;
    for (uint16_t outcome = 0; outcome < kOutcomeCount; ++outcome) {
        for (; t < terms.size() && terms[t].Outcome == outcome; ++t)
            FOutcomes.FTerms.push_back(Term(terms[t].Node, terms[t].Pair, terms[t].Weight));
        FOutcomes.FBegin.push_back(static_cast<uint32_t>(FOutcomes.FTerms.size()));
    }
    FOutcomes.FRuns = LayOutRuns(FOutcomes.FBegin, FOutcomes.FTerms);
}

TTrieView TCompiledTally::Trie() const
{
    return {FFirst, FSecond, FThird, FFourth, FPairs};
}

TOutcomeSets TCompiledTally::CompileOutcomeSets(std::span<const uint16_t, kOutcomeCount> setOf,
                                                uint16_t sets) const
{
    // The weights of one group in the outcomes of one set add up; the group is
    // its node and its pair, which no other group shares.
    std::map<std::tuple<uint16_t, uint32_t, uint32_t>, uint32_t> weights;
    for (size_t outcome = 0; outcome < kOutcomeCount; ++outcome) {
        if (setOf[outcome] >= sets)
            throw std::invalid_argument("an outcome set out of range");
        for (uint32_t t = FOutcomes.FBegin[outcome]; t < FOutcomes.FBegin[outcome + 1]; ++t) {
            const uint32_t term = FOutcomes.FTerms[t];
            weights[{setOf[outcome], term & 0x3ff, term >> 10 & 0x3ff}] += term >> 20;
        }
    }
    TOutcomeSets result;
    auto it = weights.begin();
    for (uint16_t set = 0; set < sets; ++set) {
        for (; it != weights.end() && std::get<0>(it->first) == set; ++it) {
            // A group's weight is at most its orderings, six cards' 720.
            if (it->second >= 1024)
                throw std::length_error("a group weight too large for its term");
            result.FTerms.push_back(
                Term(std::get<1>(it->first), std::get<2>(it->first), it->second));
        }
        result.FBegin.push_back(static_cast<uint32_t>(result.FTerms.size()));
    }
    result.FRuns = LayOutRuns(result.FBegin, result.FTerms);
    return result;
}

template <uint32_t GroupsEach>
void TCompiledTally::AddRun(const TRun& run, const int64_t* factors, const uint64_t* pairs,
                            const int64_t* prefix3, TShoeTally& tally) const
{
    const uint32_t groupsEach = GroupsEach != 0 ? GroupsEach : run.GroupsEach;
    const TGroup* group = FGroups.data() + run.GroupBegin;
    int64_t banker = tally.BankerWins, player = tally.PlayerWins, ties = tally.Ties;
    for (uint32_t i = run.NodeBegin; i < run.NodeEnd; ++i, group += groupsEach) {
        uint64_t decided = 0, tied = 0;
        for (uint32_t k = 0; k < groupsEach; ++k) {
            const uint64_t pair = pairs[group[k].Pair];
            decided += pair * group[k].Decided;
            tied += pair * group[k].Ties;
        }
        const TNode node = FFourth[i];
        const int64_t prefix = prefix3[node.Parent] * factors[node.Factor];
        banker += prefix * static_cast<int64_t>(decided & kHalfMask);
        player += prefix * static_cast<int64_t>(decided >> 32);
        ties += prefix * static_cast<int64_t>(tied);
    }
    tally.BankerWins = banker;
    tally.PlayerWins = player;
    tally.Ties = ties;
}

struct TCompiledTally::TShoeFactors
{
    std::array<int64_t, kFactorCount> Factors;
    std::array<uint64_t, kPairCapacity> Pairs;
    std::array<int64_t, kLevelCapacity[2]> Prefix3;
};

void TCompiledTally::FillFactors(const TShoeCounts& counts, int32_t n, TShoeFactors& f) const
{
    // The exactness argument above holds for accepted shoes only.
    assert(CheckShoe(counts).Accepted() && CheckShoe(counts).CardTotal == n);
    std::array<int64_t, kFactorCount>& factors = f.Factors;
    for (int32_t value = kAce; value <= kTenValue; ++value)
        for (int32_t m = 0; m < kCopies; ++m)
            factors[static_cast<size_t>((value - 1) * kCopies + m)] =
                std::max<int64_t>(int64_t{counts[value]} - m, 0);
    factors[kFreeFifth] = int64_t{n} - 4;
    factors[kFreeSixth] = int64_t{n} - 5;

    for (size_t i = 0; i < FPairs.size(); ++i)
        f.Pairs[i] = static_cast<uint64_t>(factors[FPairs[i].Fifth] * factors[FPairs[i].Sixth]);

    std::array<int64_t, kLevelCapacity[0]> prefix1;
    std::array<int64_t, kLevelCapacity[1]> prefix2;
    for (size_t i = 0; i < FFirst.size(); ++i)
        prefix1[i] = factors[FFirst[i]];
    for (size_t i = 0; i < FSecond.size(); ++i)
        prefix2[i] = prefix1[FSecond[i].Parent] * factors[FSecond[i].Factor];
    for (size_t i = 0; i < FThird.size(); ++i)
        f.Prefix3[i] = prefix2[FThird[i].Parent] * factors[FThird[i].Factor];
}

TShoeTally TCompiledTally::Tally(const TShoeCounts& counts, int32_t n) const
{
    TShoeFactors f;
    FillFactors(counts, n, f);
    const int64_t* factors = f.Factors.data();
    const uint64_t* pairsData = f.Pairs.data();
    const int64_t* prefix3Data = f.Prefix3.data();

    // A fixed count of groups lets the compiler unroll their loop and spares the
    // branch predictor its exit; the few longer runs read the count from the run.
    TShoeTally tally{SequenceCount(n), 0, 0, 0};
    for (const TRun& run : FRuns) {
        // clang-format off
        switch (run.GroupsEach) {
        case 1: AddRun<1>(run, factors, pairsData, prefix3Data, tally); break;
        case 2: AddRun<2>(run, factors, pairsData, prefix3Data, tally); break;
        case 3: AddRun<3>(run, factors, pairsData, prefix3Data, tally); break;
        case 4: AddRun<4>(run, factors, pairsData, prefix3Data, tally); break;
        case 5: AddRun<5>(run, factors, pairsData, prefix3Data, tally); break;
        case 6: AddRun<6>(run, factors, pairsData, prefix3Data, tally); break;
        case 7: AddRun<7>(run, factors, pairsData, prefix3Data, tally); break;
        case 8: AddRun<8>(run, factors, pairsData, prefix3Data, tally); break;
        case 9: AddRun<9>(run, factors, pairsData, prefix3Data, tally); break;
        case 10: AddRun<10>(run, factors, pairsData, prefix3Data, tally); break;
        case 11: AddRun<11>(run, factors, pairsData, prefix3Data, tally); break;
        case 12: AddRun<12>(run, factors, pairsData, prefix3Data, tally); break;
        case 13: AddRun<13>(run, factors, pairsData, prefix3Data, tally); break;
        case 14: AddRun<14>(run, factors, pairsData, prefix3Data, tally); break;
        case 15: AddRun<15>(run, factors, pairsData, prefix3Data, tally); break;
        case 16: AddRun<16>(run, factors, pairsData, prefix3Data, tally); break;
        default: AddRun<0>(run, factors, pairsData, prefix3Data, tally); break;
        }
        // clang-format on
    }
    return tally;
}

void TCompiledTally::CountOutcomeSets(const TOutcomeSets& sets, const TShoeCounts& counts,
                                      int32_t n, int64_t* count) const
{
    TShoeFactors f;
    FillFactors(counts, n, f);
    std::array<uint32_t, kPairCapacity> pairs;
    for (size_t i = 0; i < FPairs.size(); ++i)
        pairs[i] = static_cast<uint32_t>(f.Pairs[i]);
    std::array<int64_t, kLevelCapacity[3]> prefix4;
    for (size_t i = 0; i < FFourth.size(); ++i)
        prefix4[i] = f.Prefix3[FFourth[i].Parent] * f.Factors[FFourth[i].Factor];

    const uint32_t* terms = sets.FTerms.data();
    for (size_t k = 0; k + 1 < sets.FBegin.size(); ++k) {
        // A group's frequency is its prefix times its pair (below n^2 < 2^21, so
        // times a weight below 2^10 it stays in 32 bits); times the weight it
        // is at most Total, and so is the sum.
        int64_t sum = 0;
        for (uint32_t t = sets.FBegin[k]; t < sets.FBegin[k + 1]; ++t) {
            const uint32_t term = terms[t];
            sum += prefix4[term & 0x3ff] *
                   static_cast<int64_t>(pairs[term >> 10 & 0x3ff] * (term >> 20));
        }
        count[k] = sum;
    }
}

namespace {

// The sums of every set for kLanes shoes: per term the shoes' prefixes and
// pairs lie side by side, so the lanes read whole lines and never gather.
// Written plainly so that the compiler makes vectors of the lanes; the integers
// are the same either way.
template <size_t Lanes>
inline void SumLanes(const uint32_t* terms, const uint32_t* begin, size_t sets,
                     const int64_t* prefix4, const uint32_t* pairs, int64_t* count)
{
    for (size_t k = 0; k < sets; ++k) {
        int64_t sum[Lanes] = {};
        for (uint32_t t = begin[k]; t < begin[k + 1]; ++t) {
            const uint32_t term = terms[t];
            const int64_t* prefix = prefix4 + (term & 0x3ff) * Lanes;
            const uint32_t* pair = pairs + (term >> 10 & 0x3ff) * Lanes;
            const uint32_t weight = term >> 20;
            for (size_t lane = 0; lane < Lanes; ++lane)
                sum[lane] += prefix[lane] * static_cast<int64_t>(pair[lane] * weight);
        }
        for (size_t lane = 0; lane < Lanes; ++lane)
            count[k * Lanes + lane] = sum[lane];
    }
}

void SumLanesPlain(const uint32_t* terms, const uint32_t* begin, size_t sets,
                   const int64_t* prefix4, const uint32_t* pairs, int64_t* count)
{
    SumLanes<TCompiledTally::kLanes>(terms, begin, sets, prefix4, pairs, count);
}

#if KORVALO_HAVE_AVX512
// One term for the eight shoes: their prefixes times their pairs times the weight.
__attribute__((target("avx512f,avx512dq,avx512vl"))) inline __m512i
LaneProduct(uint32_t term, const int64_t* prefix4, const uint32_t* pairs)
{
    const __m512i prefix = _mm512_load_si512(prefix4 + (term & 0x3ff) * 8);
    const __m256i pair =
        _mm256_load_si256(reinterpret_cast<const __m256i*>(pairs + (term >> 10 & 0x3ff) * 8));
    const __m256i below = _mm256_mullo_epi32(pair, _mm256_set1_epi32(int(term >> 20)));
    // The zero-masked widening, all lanes kept: the plain one leaves GCC 12
    // warning of the undefined vector it starts from.
    return _mm512_mullo_epi64(prefix, _mm512_maskz_cvtepu32_epi64(0xff, below));
}

// The lanes as one vector of eight sums: per term one load of the shoes'
// prefixes and one of their pairs, side by side, and no gather at all.
__attribute__((target("avx512f,avx512dq,avx512vl"))) void
SumLanesAvx512(const uint32_t* terms, const uint32_t* begin, size_t sets, const int64_t* prefix4,
               const uint32_t* pairs, int64_t* count)
{
    static_assert(TCompiledTally::kLanes == 8);
    for (size_t k = 0; k < sets; ++k) {
        // Two sums in flight, so that the multiplier never waits on an addition.
        __m512i even = _mm512_setzero_si512();
        __m512i odd = _mm512_setzero_si512();
        uint32_t t = begin[k];
        for (; t + 1 < begin[k + 1]; t += 2) {
            even = _mm512_add_epi64(even, LaneProduct(terms[t], prefix4, pairs));
            odd = _mm512_add_epi64(odd, LaneProduct(terms[t + 1], prefix4, pairs));
        }
        if (t < begin[k + 1])
            even = _mm512_add_epi64(even, LaneProduct(terms[t], prefix4, pairs));
        _mm512_storeu_si512(count + k * 8, _mm512_add_epi64(even, odd));
    }
}

bool HasInt64Avx512()
{
    return HasAvx512();
}
#else
constexpr auto SumLanesAvx512 = SumLanesPlain;

bool HasInt64Avx512()
{
    return false;
}
#endif

// KORVALO_KERNEL=int64 keeps Best to the int64 sums, read once.
bool Int64Only()
{
    static const bool only = [] {
        const char* kernel = std::getenv("KORVALO_KERNEL");
        return kernel != nullptr && std::strcmp(kernel, "int64") == 0;
    }();
    return only;
}

} // namespace

bool KernelRuns(TLaneKernel kernel)
{
    switch (kernel) {
    case TLaneKernel::Best:
    case TLaneKernel::Int64Plain:
        return true;
    case TLaneKernel::Int64Avx512:
        return HasInt64Avx512();
    case TLaneKernel::DoubleAvx2:
        return HasAvx2Fma();
    case TLaneKernel::DoubleAvx512:
        return HasAvx512();
    }
    return false;
}

const char* KernelName(TLaneKernel kernel)
{
    switch (kernel) {
    case TLaneKernel::Best:
        return "best";
    case TLaneKernel::Int64Plain:
        return "int64 plain";
    case TLaneKernel::Int64Avx512:
        return "int64 AVX-512";
    case TLaneKernel::DoubleAvx2:
        return "double AVX2";
    case TLaneKernel::DoubleAvx512:
        return "double AVX-512";
    }
    return "unknown";
}

TLaneKernel TCompiledTally::ChooseKernel(std::span<const int32_t> n, TLaneKernel kernel)
{
    const bool fitsDouble =
        std::all_of(n.begin(), n.end(), [](int32_t cards) { return cards <= kMaxDoubleCards; });
    const bool isDouble = kernel == TLaneKernel::DoubleAvx2 || kernel == TLaneKernel::DoubleAvx512;
    if (kernel != TLaneKernel::Best && KernelRuns(kernel) && (fitsDouble || !isDouble))
        return kernel;
    if (kernel == TLaneKernel::Best && fitsDouble && !Int64Only()) {
        if (HasAvx512())
            return TLaneKernel::DoubleAvx512;
        if (HasAvx2Fma())
            return TLaneKernel::DoubleAvx2;
    }
    return HasInt64Avx512() ? TLaneKernel::Int64Avx512 : TLaneKernel::Int64Plain;
}

void TCompiledTally::CountOutcomeSetsMany(const TOutcomeSets& sets,
                                          std::span<const TShoeCounts> counts,
                                          std::span<const int32_t> n, int64_t* count,
                                          TLaneKernel kernel) const
{
    if (counts.size() > kLanes || counts.size() != n.size())
        throw std::invalid_argument("more shoes than lanes, or counts without card totals");
    const TLaneKernel chosen = ChooseKernel(n, kernel);
    if (counts.empty())
        return;
    if (chosen == TLaneKernel::DoubleAvx2 || chosen == TLaneKernel::DoubleAvx512) {
        CountLanesDouble(Trie(), sets.FRuns, counts, n, count, chosen == TLaneKernel::DoubleAvx512);
        return;
    }
    // Lanes without a shoe repeat the first, and their sums are dropped with it.
    alignas(64) std::array<int64_t, kLevelCapacity[3] * kLanes> prefix4;
    alignas(64) std::array<uint32_t, kPairCapacity * kLanes> pairs;
    for (size_t lane = 0; lane < kLanes; ++lane) {
        const size_t shoe = lane < counts.size() ? lane : 0;
        TShoeFactors f;
        FillFactors(counts[shoe], n[shoe], f);
        for (size_t i = 0; i < FPairs.size(); ++i)
            pairs[i * kLanes + lane] = static_cast<uint32_t>(f.Pairs[i]);
        for (size_t i = 0; i < FFourth.size(); ++i)
            prefix4[i * kLanes + lane] =
                f.Prefix3[FFourth[i].Parent] * f.Factors[FFourth[i].Factor];
    }
    (chosen == TLaneKernel::Int64Avx512 ? SumLanesAvx512 : SumLanesPlain)(
        sets.FTerms.data(), sets.FBegin.data(), sets.SetCount(), prefix4.data(), pairs.data(),
        count);
}

TOutcomeDistribution TCompiledTally::Distribute(const TShoeCounts& counts, int32_t n) const
{
    TOutcomeDistribution distribution;
    distribution.Total = SequenceCount(n);
    CountOutcomeSets(FOutcomes, counts, n, distribution.Count.data());
    return distribution;
}
