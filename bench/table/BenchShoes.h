// What the table's benchmarks share: the tally built once, the shuffled
// eight-deck shoes they deal, and the counters their timings are reported as.
#pragma once

#include "CompiledTally.h"
#include "Ranks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

inline const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// The 416 cards of eight decks by rank, in an order the seed fixes.
inline std::vector<int32_t> ShuffledShoe(uint64_t seed)
{
    std::vector<int32_t> ranks;
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        ranks.insert(ranks.end(), 32, rank);
    std::mt19937_64 random(seed);
    std::shuffle(ranks.begin(), ranks.end(), random);
    return ranks;
}

// The median and the 99th percentile of the timings, and the slowest when prefix is empty.
inline void Report(benchmark::State& state, std::vector<double>& ms, const std::string& prefix = "")
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
    state.counters[prefix + "p99_ms"] = ms[ms.size() * 99 / 100];
    if (prefix.empty())
        state.counters["max_ms"] = ms.back();
}
