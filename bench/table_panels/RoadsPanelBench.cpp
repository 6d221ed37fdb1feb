// What the table waits for after every coup: the roads of a whole shoe (about
// 80 coups) handed to the panel and all five roads and the ask-road painted
// again, offscreen, into an image of a usual window size. The figures leave
// out the display server but hold every paint and layout the panel does.
#include "RoadsPanel.h"
#include "RoadView.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <random>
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

struct TShownPanel
{
    TRoadsPanel Panel;
    QImage Image;

    TShownPanel(int width, int height)
    {
        Panel.resize(width, height);
        Panel.SetNextCoupOdds(0.458597, 0.446247, 0.095156);
        Panel.show();
        QCoreApplication::processEvents();
        Image = QImage(Panel.size(), QImage::Format_ARGB32_Premultiplied);
    }
};

// A new coup: the roads of the shoe so far given to the panel, and the panel painted.
void BM_NewCoupRedraw(benchmark::State& state)
{
    TShownPanel shown(static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 2 / 5);
    const std::vector<TCoup> coups = RandomCoups(static_cast<size_t>(state.range(0)));
    const TRoads roads = RoadsOf(coups);
    for (auto _ : state) {
        shown.Panel.SetRoads(roads);
        shown.Panel.render(&shown.Image);
        benchmark::DoNotOptimize(shown.Image.constBits());
    }
}
BENCHMARK(BM_NewCoupRedraw)
    ->ArgNames({"coups", "width"})
    ->Args({80, 1200})
    ->Args({80, 1920})
    ->Args({200, 1200})
    ->Unit(benchmark::kMicrosecond);

// The roads alone, without the ask-road and the panel's layout.
void BM_RoadViewsRedraw(benchmark::State& state)
{
    TShownPanel shown(static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 2 / 5);
    shown.Panel.SetCoups(RandomCoups(static_cast<size_t>(state.range(0))));
    constexpr TRoadId kIds[] = {TRoadId::BeadPlate, TRoadId::BigRoad, TRoadId::BigEyeBoy,
                                TRoadId::SmallRoad, TRoadId::CockroachPig};
    for (auto _ : state) {
        for (const TRoadId id : kIds) {
            TRoadView* view = shown.Panel.RoadWidget(id);
            view->render(&shown.Image, view->pos());
        }
        benchmark::DoNotOptimize(shown.Image.constBits());
    }
}
BENCHMARK(BM_RoadViewsRedraw)
    ->ArgNames({"coups", "width"})
    ->Args({80, 1200})
    ->Args({80, 1920})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
