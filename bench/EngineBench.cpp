// The costs a click pays: building the table (once a run), one tally, one report.
#include "CoupPatterns.h"
#include "OddsReport.h"
#include "ShoeTally.h"

#include <benchmark/benchmark.h>

namespace {

const TCoupPatterns& Table()
{
    static const TCoupPatterns table = [] {
        TCoupPatterns patterns;
        BuildPatterns(patterns);
        return patterns;
    }();
    return table;
}

void BM_BuildPatterns(benchmark::State& state)
{
    for (auto _ : state) {
        TCoupPatterns patterns;
        BuildPatterns(patterns);
        benchmark::DoNotOptimize(patterns.data());
    }
}
BENCHMARK(BM_BuildPatterns)->Unit(benchmark::kMillisecond);

void BM_TallyShoeEightDecks(benchmark::State& state)
{
    const TShoeCounts counts = TShoeCounts::Decks(8);
    const TCoupPatterns& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(TallyShoe(counts, 416, table));
}
BENCHMARK(BM_TallyShoeEightDecks)->Unit(benchmark::kMicrosecond);

void BM_ReportLines(benchmark::State& state)
{
    const TShoeTally tally = TallyShoe(TShoeCounts::Decks(8), 416, Table());
    for (auto _ : state) {
        size_t bytes = 0;
        ReportLines(tally, ".", [&](std::string_view line) { bytes += line.size(); });
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReportLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
