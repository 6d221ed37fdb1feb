// What a user of the window waits for: the window appearing, the first
// Calculate (the pattern table built on the way) and every later one. The
// window is offscreen, so no display is needed and the figures leave out the
// X server, but every paint the handler forces is in them.
#include "FrmKorvalo.h"
#include "KorvaloApplication.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TFormKorvalo> ShownWindow()
{
    auto form = std::make_unique<TFormKorvalo>();
    form->show();
    QCoreApplication::processEvents();
    return form;
}

void Calculate(TFormKorvalo& form)
{
    form.findChild<QPushButton*>(QStringLiteral("BtnCal"))->click();
}

void BM_CreateWindow(benchmark::State& state)
{
    for (auto _ : state) {
        // Created, shown and painted once.
        std::unique_ptr<TFormKorvalo> form = ShownWindow();
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWindow)->Unit(benchmark::kMillisecond);

void BM_FirstCalculate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TFormKorvalo> form = ShownWindow();
        state.ResumeTiming();
        Calculate(*form);
        state.PauseTiming();
        benchmark::DoNotOptimize(form->Patterns().data());
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstCalculate)->Unit(benchmark::kMillisecond);

void BM_LaterCalculate(benchmark::State& state)
{
    std::unique_ptr<TFormKorvalo> form = ShownWindow();
    Calculate(*form);
    for (auto _ : state) {
        Calculate(*form);
        // The repaint after the handler, as the event loop would do it.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterCalculate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TKorvaloApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
