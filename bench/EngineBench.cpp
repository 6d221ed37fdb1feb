// The costs a click pays: building the table (once a run), one tally, one report;
// and the compiled evaluator against the tally it replaces for many shoes, in the
// same run so that their ratio is measured under the same load.
#include "Bets.h"
#include "CompiledBets.h"
#include "CompiledTally.h"
#include "CoupPatterns.h"
#include "OddsReport.h"
#include "ShoeTally.h"
#include "Suits.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

const TCoupPatterns& Table()
{
    static const TCoupPatterns table = BuiltPatterns();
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

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(Table());
    return compiled;
}

void BM_CompileTally(benchmark::State& state)
{
    const TCoupPatterns& table = Table();
    for (auto _ : state) {
        const TCompiledTally compiled(table);
        benchmark::DoNotOptimize(compiled.GroupCount());
    }
}
BENCHMARK(BM_CompileTally)->Unit(benchmark::kMillisecond);

void BM_CompiledTallyEightDecks(benchmark::State& state)
{
    const TShoeCounts counts = TShoeCounts::Decks(8);
    const TCompiledTally& compiled = Compiled();
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(compiled.Tally(counts, 416));
    }
}
BENCHMARK(BM_CompiledTallyEightDecks)->Unit(benchmark::kMicrosecond);

// Eight-deck shoes at random points of the deal, a new one each evaluation.
void BM_CompiledTallyDepleted(benchmark::State& state)
{
    std::mt19937 random(8);
    std::vector<std::pair<TShoeCounts, int32_t>> shoes;
    for (int k = 0; k < 1024; ++k) {
        TShoeCounts counts = TShoeCounts::Decks(8);
        const int dealt = std::uniform_int_distribution<int>(0, 300)(random);
        for (int d = 0; d < dealt; ++d) {
            int32_t value = std::uniform_int_distribution<int32_t>(kAce, kTenValue)(random);
            while (counts[value] == 0)
                value = value % kTenValue + 1;
            --counts[value];
        }
        shoes.emplace_back(counts, 416 - dealt);
    }
    const TCompiledTally& compiled = Compiled();
    size_t next = 0;
    for (auto _ : state) {
        const auto& [counts, n] = shoes[next++ % shoes.size()];
        benchmark::DoNotOptimize(compiled.Tally(counts, n));
    }
}
BENCHMARK(BM_CompiledTallyDepleted)->Unit(benchmark::kMicrosecond);

// The whole outcome distribution, to set beside BM_CompiledTallyEightDecks.
void BM_DistributeEightDecks(benchmark::State& state)
{
    const TShoeCounts counts = TShoeCounts::Decks(8);
    const TCompiledTally& compiled = Compiled();
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(compiled.Distribute(counts, 416));
    }
}
BENCHMARK(BM_DistributeEightDecks)->Unit(benchmark::kMicrosecond);

// Every bet of the largest rule set from a distribution and the pair events,
// each way it can end: what the window shows for the next coup.
void BM_EvaluateAllBets(benchmark::State& state)
{
    const TOutcomeDistribution outcomes = Compiled().Distribute(TShoeCounts::Decks(8), 416);
    const TPairTally pairs = TallyPairs(TRankCounts::Decks(8), 416);
    const TRuleSet rules = *PresetRuleSet("all");
    for (auto _ : state) {
        benchmark::DoNotOptimize(outcomes);
        benchmark::DoNotOptimize(EvaluateBets(rules, outcomes, &pairs));
    }
}
BENCHMARK(BM_EvaluateAllBets)->Unit(benchmark::kMicrosecond);

// The same EVs from the counts of only the outcome sets the bets tell apart.
void BM_CompiledBetsAll(benchmark::State& state)
{
    const TCompiledBets bets(Compiled(), *PresetRuleSet("all"));
    const TShoeCounts counts = TShoeCounts::Decks(8);
    const TPairTally pairs = TallyPairs(TRankCounts::Decks(8), 416);
    std::vector<long double> ev(PresetRuleSet("all")->Bets.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(bets.Evaluate(counts, 416, &pairs, ev));
    }
}
BENCHMARK(BM_CompiledBetsAll)->Unit(benchmark::kMicrosecond);

// Eight depleted eight-deck shoes by rank, their values, card totals and pair tallies.
struct TEightShoes
{
    std::vector<TShoeCounts> Counts;
    std::vector<int32_t> N;
    std::vector<TPairTally> Pairs;
    std::vector<const TPairTally*> PairsOf;

    TEightShoes()
    {
        std::mt19937 random(8);
        for (int k = 0; k < 8; ++k) {
            TRankCounts ranks = TRankCounts::Decks(8);
            const int dealt = std::uniform_int_distribution<int>(0, 300)(random);
            for (int d = 0; d < dealt; ++d) {
                int32_t rank = std::uniform_int_distribution<int32_t>(1, kRanks)(random);
                while (ranks[rank] == 0)
                    rank = rank % kRanks + 1;
                --ranks[rank];
            }
            Counts.push_back(ranks.Values());
            N.push_back(416 - dealt);
            Pairs.push_back(TallyPairs(ranks, 416 - dealt));
        }
        for (const TPairTally& p : Pairs)
            PairsOf.push_back(&p);
    }
};

// The kernel of a benchmark's argument, or a skip where this processor lacks it.
bool KernelOf(benchmark::State& state, TLaneKernel& kernel)
{
    kernel = static_cast<TLaneKernel>(state.range(0));
    if (KernelRuns(kernel))
        return true;
    state.SkipWithError((std::string(KernelName(kernel)) + ": not on this processor").c_str());
    return false;
}

void KernelArguments(benchmark::internal::Benchmark* b)
{
    for (const TLaneKernel kernel :
         {TLaneKernel::Best, TLaneKernel::Int64Plain, TLaneKernel::Int64Avx512,
          TLaneKernel::DoubleAvx2, TLaneKernel::DoubleAvx512})
        b->Arg(static_cast<int64_t>(kernel));
    b->ArgName("kernel");
}

// Every bet for eight depleted shoes side by side, per shoe, on each kernel
// (0 the best this processor runs, 1 int64 plain, 2 int64 AVX-512, 3 double
// AVX2, 4 double AVX-512).
void BM_CompiledBetsAllEightShoes(benchmark::State& state)
{
    TLaneKernel kernel;
    if (!KernelOf(state, kernel))
        return;
    const TRuleSet rules = *PresetRuleSet("all");
    const TCompiledBets bets(Compiled(), rules);
    const TEightShoes shoes;
    std::vector<long double> ev(8 * rules.Bets.size());
    std::vector<TShoeTally> tallies(8);
    for (auto _ : state) {
        bets.EvaluateMany(shoes.Counts, shoes.N, shoes.PairsOf, ev, tallies, kernel);
        benchmark::DoNotOptimize(ev.data());
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_CompiledBetsAllEightShoes)->Apply(KernelArguments)->Unit(benchmark::kMicrosecond);

// The counts alone that those EVs are read from: the kernel and its tables,
// per shoe, for the sets of all, of standard and of the whole distribution.
void CountSetsEightShoes(benchmark::State& state, const TOutcomeSets& sets)
{
    TLaneKernel kernel;
    if (!KernelOf(state, kernel))
        return;
    const TEightShoes shoes;
    std::vector<int64_t> count(sets.SetCount() * TCompiledTally::kLanes);
    for (auto _ : state) {
        Compiled().CountOutcomeSetsMany(sets, shoes.Counts, shoes.N, count.data(), kernel);
        benchmark::DoNotOptimize(count.data());
    }
    state.SetItemsProcessed(state.iterations() * 8);
    // Terms of eight lanes each: what a multiply-add per lane and term would cost.
    state.counters["terms"] = static_cast<double>(sets.TermCount());
}

void BM_CountSetsAllEightShoes(benchmark::State& state)
{
    const TCompiledBets bets(Compiled(), *PresetRuleSet("all"));
    CountSetsEightShoes(state, bets.Sets());
}
BENCHMARK(BM_CountSetsAllEightShoes)->Apply(KernelArguments)->Unit(benchmark::kMicrosecond);

void BM_CountSetsStandardEightShoes(benchmark::State& state)
{
    const TCompiledBets bets(Compiled(), *PresetRuleSet("standard"));
    CountSetsEightShoes(state, bets.Sets());
}
BENCHMARK(BM_CountSetsStandardEightShoes)->Apply(KernelArguments)->Unit(benchmark::kMicrosecond);

void BM_CountOutcomesEightShoes(benchmark::State& state)
{
    std::array<uint16_t, kOutcomeCount> identity{};
    for (int32_t e = 0; e < kOutcomeCount; ++e)
        identity[static_cast<size_t>(e)] = static_cast<uint16_t>(e);
    CountSetsEightShoes(state, Compiled().CompileOutcomeSets(identity, kOutcomeCount));
}
BENCHMARK(BM_CountOutcomesEightShoes)->Apply(KernelArguments)->Unit(benchmark::kMicrosecond);

// The EVs of a rule set for one depleted eight-deck shoe, the opening tally
// included: by rank (TallyPairs, or TallyOpening where the rules need it), or
// by card (TallyOpening of the 52 counts, which Perfect Pair needs). Arguments:
// 0 for `all`, 1 for `everything`; 0 by rank, 1 by card.
void BM_ShoeEvsByRankOrCard(benchmark::State& state)
{
    const TRuleSet rules = *PresetRuleSet(state.range(0) == 0 ? "all" : "everything");
    const bool byCard = state.range(1) == 1;
    const TCompiledBets bets(Compiled(), rules);
    // 120 cards out at random, by card.
    TSuitCounts cards = TSuitCounts::Decks(8);
    std::mt19937 random(2026);
    for (int out = 0; out < 120;) {
        int32_t& c = cards.ByCard[random() % kCards];
        if (c > 0) {
            --c;
            ++out;
        }
    }
    const TRankCounts ranks = cards.Ranks();
    const TShoeCounts values = ranks.Values();
    const int32_t n = 416 - 120;
    std::vector<long double> ev(rules.Bets.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(cards);
        const TPairTally pairs = byCard ? TallyOpening(cards, n) : TallyOpeningFor(rules, ranks, n);
        benchmark::DoNotOptimize(bets.Evaluate(values, n, &pairs, ev));
        benchmark::DoNotOptimize(ev.data());
    }
    state.SetLabel(std::string(rules.Name) + (byCard ? ", by card" : ", by rank"));
}
BENCHMARK(BM_ShoeEvsByRankOrCard)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_TallyPairsEightDecks(benchmark::State& state)
{
    const TRankCounts counts = TRankCounts::Decks(8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(TallyPairs(counts, 416));
    }
}
BENCHMARK(BM_TallyPairsEightDecks)->Unit(benchmark::kMicrosecond);

// The opening tally by card, with suits, pairs and faces together.
void BM_TallyOpeningByCardEightDecks(benchmark::State& state)
{
    const TSuitCounts counts = TSuitCounts::Decks(8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(TallyOpening(counts, 416));
    }
}
BENCHMARK(BM_TallyOpeningByCardEightDecks)->Unit(benchmark::kMicrosecond);

// The outcome and the opening together, for a bet a rule file defines on both.
void BM_TallyCoupByCardEightDecks(benchmark::State& state)
{
    const TSuitCounts counts = TSuitCounts::Decks(8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(TallyCoup(counts, 416));
    }
}
BENCHMARK(BM_TallyCoupByCardEightDecks)->Unit(benchmark::kMillisecond);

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
