// What the roads cost: a table redraws a whole shoe's roads after every coup
// (about 80 coups, with the screen reader's sentences), and --roads reads, lays
// out and writes long runs, which must grow linearly: the same work at 10 000
// and 100 000 results, with the fitted complexity.
#include "Roads.h"
#include "RoadText.h"
#include "ShoeRoads.h"

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Results in about the proportions of an eight-deck shoe, pairs about one coup in thirteen.
std::vector<TCoup> RandomCoups(size_t count)
{
    std::mt19937 random(80);
    std::discrete_distribution<int> result({45.86, 44.62, 9.52});
    std::bernoulli_distribution pair(0.075);
    std::vector<TCoup> coups(count);
    for (TCoup& coup : coups)
        coup = {static_cast<TCoupResult>(result(random)), pair(random), pair(random)};
    return coups;
}

std::string Tokens(const std::vector<TCoup>& coups)
{
    std::string text;
    for (const TCoup& coup : coups) {
        text += "BPT"[static_cast<int>(coup.Result)];
        if (coup.BankerPair || coup.PlayerPair)
            text += '.';
        if (coup.BankerPair)
            text += 'b';
        if (coup.PlayerPair)
            text += 'p';
        text += ' ';
    }
    return text;
}

constexpr size_t kShoeCoups = 80;

void BM_ShoeRoads(benchmark::State& state)
{
    const std::vector<TCoup> coups = RandomCoups(kShoeCoups);
    for (auto _ : state) {
        const TRoads roads = RoadsOf(coups);
        benchmark::DoNotOptimize(roads.Ask());
        benchmark::DoNotOptimize(roads.BigRoad().Marks.data());
    }
}
BENCHMARK(BM_ShoeRoads)->Unit(benchmark::kMicrosecond);

void BM_ShoeRoadsWithText(benchmark::State& state)
{
    const std::vector<TCoup> coups = RandomCoups(kShoeCoups);
    for (auto _ : state) {
        const TRoads roads = RoadsOf(coups);
        for (const TRoadId id : {TRoadId::BeadPlate, TRoadId::BigRoad, TRoadId::BigEyeBoy,
                                 TRoadId::SmallRoad, TRoadId::CockroachPig})
            benchmark::DoNotOptimize(RoadTexts(roads, id));
        benchmark::DoNotOptimize(AskRoadText(roads.Ask()));
    }
}
BENCHMARK(BM_ShoeRoadsWithText)->Unit(benchmark::kMicrosecond);

void BM_RoadsOfResults(benchmark::State& state)
{
    const std::vector<TCoup> coups = RandomCoups(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const TRoads roads = RoadsOf(coups);
        benchmark::DoNotOptimize(roads.Ask());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoadsOfResults)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The whole of --roads: tokens read, roads computed, JSON written.
void BM_RunRoads(benchmark::State& state)
{
    const std::string input = Tokens(RandomCoups(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(RunRoads(in, out, err, kDefaultRoadRows));
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RunRoads)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
