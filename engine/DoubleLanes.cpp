#include "DoubleLanes.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace {

constexpr uint32_t kLanes = 8;

} // namespace

TLaneRuns LayOutRuns(std::span<const uint32_t> begin, std::span<const uint32_t> terms)
{
    if (begin.empty() || begin.size() - 1 > UINT16_MAX)
        throw std::length_error("more outcome sets than a run can name");
    TLaneRuns runs;
    runs.Sets = begin.size() - 1;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> productOf;
    const auto product = [&](uint32_t term) {
        const uint32_t pair = term >> 10 & 0x3ff, weight = term >> 20;
        const auto [it, added] =
            productOf.emplace(std::pair(pair, weight), static_cast<uint32_t>(runs.Products.size()));
        if (added)
            runs.Products.push_back({static_cast<uint16_t>(pair), static_cast<uint16_t>(weight)});
        if (it->second * kLanes > UINT16_MAX)
            throw std::length_error("more products of pairs and weights than a term can name");
        return static_cast<uint16_t>(it->second * kLanes);
    };
    for (size_t k = 1; k < runs.Sets; ++k)
        if (begin[k + 1] - begin[k] > begin[runs.Rest + 1] - begin[runs.Rest])
            runs.Rest = k;
    for (size_t k = 0; k < runs.Sets; ++k) {
        if (k == runs.Rest)
            continue;
        // The set's runs by length; within a length, in the order of their prefixes.
        std::map<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>> byLength;
        for (uint32_t t = begin[k]; t < begin[k + 1];) {
            const uint32_t node = terms[t] & 0x3ff;
            uint32_t end = t;
            std::set<uint32_t> pairs;
            for (; end < begin[k + 1] && (terms[end] & 0x3ff) == node; ++end)
                // The bound on a run's sum holds for distinct groups below one prefix.
                if (!pairs.insert(terms[end] >> 10 & 0x3ff).second)
                    throw std::invalid_argument("a group twice in one outcome set");
            byLength[end - t].emplace_back(t, node);
            t = end;
        }
        for (const auto& [length, list] : byLength) {
            if (length > UINT16_MAX)
                throw std::length_error("a run longer than its group can say");
            TLaneRuns::TGroup group{static_cast<uint16_t>(k), static_cast<uint16_t>(length), 0,
                                    static_cast<uint32_t>(runs.Terms.size())};
            for (const auto& [first, node] : list) {
                runs.Prefixes.push_back(static_cast<uint16_t>(node * kLanes));
                for (uint32_t t = first; t < first + length; ++t)
                    runs.Terms.push_back(product(terms[t]));
            }
            group.RunEnd = static_cast<uint32_t>(runs.Prefixes.size());
            runs.Groups.push_back(group);
        }
    }
    return runs;
}

// Why the sums are exact for eight shoes of at most kMaxDoubleCards cards.
//
// A factor is at most n and a pair of them at most n^2. The pairs of the groups
// below one prefix of four cards add up to less than 3 n^2 (CompiledTally.cpp),
// and a run holds each of those groups at most once, with a weight below 2^10:
// a run's sum of pairs times weights is below 3 * 458^2 * 2^10 < 2^30, a 32-bit
// integer whatever order it is added in. A prefix is at most n^4, exact in
// double; a prefix times a run's sum is a sum of frequencies of outcomes of one
// set, at most the shoe's sequence count, and so is every running sum of a set:
// each below 2^53, so each product and each sum, and the fused multiply-add
// that forms them in one rounding, is exact.

namespace {

// One row of a per-shoe table: a value for each lane, aligned as a vector.
struct alignas(32) TIntRow
{
    int32_t Lane[kLanes];
};
struct alignas(64) TDoubleRow
{
    double Lane[kLanes];
};

// The per-shoe tables of one call, kept by the thread so that a call allocates
// only when a partition needs more rows than any before it.
struct TLaneTables
{
    std::array<TIntRow, kFactorCount> IntFactors;
    std::array<TDoubleRow, kFactorCount> Factors;
    std::vector<TIntRow> Pairs, Products;
    std::vector<TDoubleRow> Prefix1, Prefix2, Prefix3, Prefix4;
    std::vector<double> Sums; // by set, then lane
};

[[maybe_unused]] TLaneTables& ThreadTables()
{
    static thread_local TLaneTables tables;
    return tables;
}

} // namespace

#if (defined(__x86_64__) || defined(__i386__)) && __has_include(<immintrin.h>)
#include <immintrin.h>

#define KORVALO_AVX2 __attribute__((target("avx2,fma")))
#define KORVALO_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma")))
// The small steps of the loops, inlined into them whatever the compiler's estimate.
#define KORVALO_STEP __attribute__((always_inline)) inline

bool HasAvx2Fma()
{
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

bool HasAvx512()
{
    static const bool has = HasAvx2Fma() && __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512vl");
    return has;
}

namespace {

KORVALO_AVX2 inline __m256i LoadInts(const TIntRow& row)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(row.Lane));
}

KORVALO_AVX2 inline void StoreInts(TIntRow& row, __m256i value)
{
    _mm256_store_si256(reinterpret_cast<__m256i*>(row.Lane), value);
}

// row = a * b, lane by lane, in halves of four.
KORVALO_AVX2 KORVALO_STEP void Multiply(TDoubleRow& row, const TDoubleRow& a, const TDoubleRow& b)
{
    for (size_t half = 0; half < kLanes; half += 4)
        _mm256_store_pd(row.Lane + half, _mm256_mul_pd(_mm256_load_pd(a.Lane + half),
                                                       _mm256_load_pd(b.Lane + half)));
}

template <class T> void Fit(std::vector<T>& rows, size_t size)
{
    if (rows.size() < size)
        rows.resize(size);
}

// The prefixes of one level of the trie from those of the level above.
KORVALO_AVX2 KORVALO_STEP void FillLevel(TDoubleRow* rows, const TDoubleRow* above,
                                         std::span<const TTrieNode> nodes,
                                         const TDoubleRow* factors)
{
    const TTrieNode* node = nodes.data();
    for (size_t i = 0, count = nodes.size(); i < count; ++i)
        Multiply(rows[i], above[node[i].Parent], factors[node[i].Factor]);
}

// The tables of eight shoes: factors and pairs in 32-bit integers, factors and
// prefixes in double.
KORVALO_AVX2 void FillTables(const TTrieView& trie, const TLaneRuns& runs,
                             std::span<const TShoeCounts> counts, std::span<const int32_t> n,
                             TLaneTables& t)
{
    for (size_t lane = 0; lane < kLanes; ++lane) {
        const size_t shoe = lane < counts.size() ? lane : 0;
        for (int32_t value = kAce; value <= kTenValue; ++value)
            for (int32_t m = 0; m < kFactorCopies; ++m)
                t.IntFactors[static_cast<size_t>((value - 1) * kFactorCopies + m)].Lane[lane] =
                    std::max(counts[shoe][value] - m, 0);
        t.IntFactors[kFreeFifthFactor].Lane[lane] = n[shoe] - 4;
        t.IntFactors[kFreeSixthFactor].Lane[lane] = n[shoe] - 5;
    }
    for (size_t i = 0; i < kFactorCount; ++i) {
        const __m256i factors = LoadInts(t.IntFactors[i]);
        _mm256_store_pd(t.Factors[i].Lane, _mm256_cvtepi32_pd(_mm256_castsi256_si128(factors)));
        _mm256_store_pd(t.Factors[i].Lane + 4,
                        _mm256_cvtepi32_pd(_mm256_extracti128_si256(factors, 1)));
    }

    // Vector stores may alias anything, so the loops read their tables through
    // locals that no store can change.
    Fit(t.Pairs, trie.Pairs.size());
    Fit(t.Products, runs.Products.size());
    Fit(t.Prefix1, trie.First.size());
    Fit(t.Prefix2, trie.Second.size());
    Fit(t.Prefix3, trie.Third.size());
    Fit(t.Prefix4, trie.Fourth.size());
    const TIntRow* intFactors = t.IntFactors.data();
    const TDoubleRow* factors = t.Factors.data();
    TIntRow* pairs = t.Pairs.data();
    TDoubleRow* prefix1 = t.Prefix1.data();
    TDoubleRow* prefix2 = t.Prefix2.data();
    TDoubleRow* prefix3 = t.Prefix3.data();
    TDoubleRow* prefix4 = t.Prefix4.data();
    const TFactorPair* pairOf = trie.Pairs.data();
    const size_t pairCount = trie.Pairs.size();
    for (size_t i = 0; i < pairCount; ++i)
        StoreInts(pairs[i], _mm256_mullo_epi32(LoadInts(intFactors[pairOf[i].Fifth]),
                                               LoadInts(intFactors[pairOf[i].Sixth])));
    TIntRow* products = t.Products.data();
    const TLaneRuns::TProduct* productOf = runs.Products.data();
    for (size_t i = 0, count = runs.Products.size(); i < count; ++i)
        StoreInts(products[i], _mm256_mullo_epi32(LoadInts(pairs[productOf[i].Pair]),
                                                  _mm256_set1_epi32(productOf[i].Weight)));
    const uint8_t* first = trie.First.data();
    for (size_t i = 0, count = trie.First.size(); i < count; ++i)
        prefix1[i] = factors[first[i]];
    FillLevel(prefix2, prefix1, trie.Second, factors);
    FillLevel(prefix3, prefix2, trie.Third, factors);
    FillLevel(prefix4, prefix3, trie.Fourth, factors);
}

// One term for the eight lanes: their pairs times the weight, as the table holds it.
KORVALO_AVX2 KORVALO_STEP __m256i Term(const int32_t* products, uint32_t term)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(products + term));
}

// A run's pairs times weights, added as 32-bit integers for the eight lanes;
// Length is the run's, or 0 to take length.
template <uint32_t Length>
KORVALO_AVX2 KORVALO_STEP __m256i RunSum(const uint16_t* term, uint32_t length,
                                         const int32_t* products)
{
    const uint32_t terms = Length != 0 ? Length : length;
    __m256i sum = Term(products, term[0]);
    for (uint32_t j = 1; j < terms; ++j)
        sum = _mm256_add_epi32(sum, Term(products, term[j]));
    return sum;
}

// Four 16-bit indices in one read: the loads, not the arithmetic, bound the
// sums, and an index costs a load as dear as a whole row of eight lanes.
KORVALO_STEP uint64_t FourIndices(const uint16_t* index)
{
    uint64_t four;
    std::memcpy(&four, index, sizeof four);
    return four;
}

KORVALO_STEP uint32_t IndexOf(uint64_t four, uint32_t k)
{
    return static_cast<uint32_t>(four >> (16 * k) & 0xffff);
}

// The sums of four consecutive runs of Length terms each, their 4 * Length
// indices read four at a time.
template <uint32_t Length>
KORVALO_AVX2 KORVALO_STEP void FourRunSums(const uint16_t* term, const int32_t* products,
                                           __m256i (&sum)[4])
{
#pragma GCC unroll 16
    for (uint32_t w = 0; w < Length; ++w) {
        const uint64_t four = FourIndices(term + 4 * w);
#pragma GCC unroll 4
        for (uint32_t k = 0; k < 4; ++k) {
            const uint32_t t = 4 * w + k;
            const __m256i row = Term(products, IndexOf(four, k));
            sum[t / Length] = t % Length == 0 ? row : _mm256_add_epi32(sum[t / Length], row);
        }
    }
}

// The running sums of a set for eight lanes: two halves of four on AVX2, one
// vector on AVX-512. Each adds a run: its prefix times its sum.
struct TSums256
{
    __m256d Low, High;
    KORVALO_AVX2 KORVALO_STEP void Zero()
    {
        Low = _mm256_setzero_pd();
        High = _mm256_setzero_pd();
    }
    KORVALO_AVX2 KORVALO_STEP void AddRun(const double* prefix, __m256i sum)
    {
        Low = _mm256_fmadd_pd(_mm256_load_pd(prefix),
                              _mm256_cvtepi32_pd(_mm256_castsi256_si128(sum)), Low);
        High = _mm256_fmadd_pd(_mm256_load_pd(prefix + 4),
                               _mm256_cvtepi32_pd(_mm256_extracti128_si256(sum, 1)), High);
    }
    KORVALO_AVX2 KORVALO_STEP void Add(const TSums256& other)
    {
        Low = _mm256_add_pd(Low, other.Low);
        High = _mm256_add_pd(High, other.High);
    }
    KORVALO_AVX2 KORVALO_STEP void Store(double* to) const
    {
        _mm256_storeu_pd(to, Low);
        _mm256_storeu_pd(to + 4, High);
    }
};

struct TSums512
{
    __m512d All;
    KORVALO_AVX512 KORVALO_STEP void Zero() { All = _mm512_setzero_pd(); }
    KORVALO_AVX512 KORVALO_STEP void AddRun(const double* prefix, __m256i sum)
    {
        // The zero-masked form, all lanes kept: the plain one leaves GCC 12 warning
        // of the undefined vector it starts from.
        All = _mm512_fmadd_pd(_mm512_load_pd(prefix), _mm512_maskz_cvtepi32_pd(0xff, sum), All);
    }
    KORVALO_AVX512 KORVALO_STEP void Add(const TSums512& other)
    {
        All = _mm512_add_pd(All, other.All);
    }
    KORVALO_AVX512 KORVALO_STEP void Store(double* to) const { _mm512_storeu_pd(to, All); }
};

} // namespace

// The sums of every set, once for each instruction set: the body is compiled
// under each target in turn, which a template cannot take from its argument.
#define KORVALO_LANES_TARGET KORVALO_AVX2
#define KORVALO_LANES_SUMS TSums256
#define KORVALO_LANES_NAMESPACE avx2
#include "DoubleLanesSums.inc"
#undef KORVALO_LANES_TARGET
#undef KORVALO_LANES_SUMS
#undef KORVALO_LANES_NAMESPACE

#define KORVALO_LANES_TARGET KORVALO_AVX512
#define KORVALO_LANES_SUMS TSums512
#define KORVALO_LANES_NAMESPACE avx512
#include "DoubleLanesSums.inc"
#undef KORVALO_LANES_TARGET
#undef KORVALO_LANES_SUMS
#undef KORVALO_LANES_NAMESPACE

void CountLanesDouble(const TTrieView& trie, const TLaneRuns& runs,
                      std::span<const TShoeCounts> counts, std::span<const int32_t> n,
                      int64_t* count, bool avx512)
{
    if (counts.empty() || counts.size() > kLanes || counts.size() != n.size())
        throw std::invalid_argument(
            "no shoes, more shoes than lanes, or counts without card totals");
    for (size_t s = 0; s < n.size(); ++s) {
        if (n[s] > kMaxDoubleCards)
            throw std::invalid_argument("a shoe too large for exact double sums");
        // The exactness argument holds for accepted shoes only.
        assert(CheckShoe(counts[s]).Accepted() && CheckShoe(counts[s]).CardTotal == n[s]);
    }
    if (avx512 ? !HasAvx512() : !HasAvx2Fma())
        throw std::logic_error("double sums on a processor without their instructions");
    TLaneTables& tables = ThreadTables();
    FillTables(trie, runs, counts, n, tables);
    // A set without terms counts 0, the others are written whole, and the rest
    // is what they leave of the sequences.
    std::vector<double>& sums = tables.Sums;
    sums.assign(runs.Sets * kLanes, 0.0);
    const int32_t* products = tables.Products.empty() ? nullptr : tables.Products.front().Lane;
    const double* prefix4 = tables.Prefix4.front().Lane;
    (avx512 ? avx512::SumSets : avx2::SumSets)(runs, products, prefix4, sums.data());
    // Whole numbers below 2^53 convert exactly.
    for (size_t i = 0; i < sums.size(); ++i)
        count[i] = static_cast<int64_t>(sums[i]);
    for (size_t lane = 0; lane < kLanes; ++lane) {
        int64_t rest = SequenceCount(n[lane < n.size() ? lane : 0]);
        for (size_t k = 0; k < runs.Sets; ++k)
            if (k != runs.Rest)
                rest -= count[k * kLanes + lane];
        count[runs.Rest * kLanes + lane] = rest;
    }
}

#else

bool HasAvx2Fma()
{
    return false;
}

bool HasAvx512()
{
    return false;
}

void CountLanesDouble(const TTrieView&, const TLaneRuns&, std::span<const TShoeCounts>,
                      std::span<const int32_t>, int64_t*, bool)
{
    throw std::logic_error("double sums on a processor without their instructions");
}

#endif
