// What a player at the table waits for: a key pressed, the card written to
// the journal, the odds of the next and the current coup computed, and the
// window repainted; and the program's own start, from the pattern table to a
// shown window. An eight-deck shoe with every bet (the "all" rule set) is
// dealt in a shuffled order, so the coup in progress is caught at every stage.
// The window is offscreen, on a screen of 1366x768 unless KORVALO_BENCH_SCREEN
// names another (1920x1080): the figures leave out the X server but hold every
// paint. Each press is timed on its own; the median, the 99th percentile and
// the slowest press of the run are reported as counters, and the median and
// 99th percentile again of the presses within a coup and of those that end one.
#include "BenchShoes.h"
#include "CompiledTally.h"
#include "FrmTable.h"
#include "Journal.h"
#include "TableSession.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr Qt::Key kKeys[] = {Qt::Key_A, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                             Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_T,
                             Qt::Key_J, Qt::Key_Q, Qt::Key_K};

struct TTable
{
    QTemporaryDir Dir;
    TJournal Journal{Dir.filePath(QStringLiteral("bench.sqlite"))};
    std::unique_ptr<TTableSession> Session;
    std::unique_ptr<TFormTable> Window;

    TTable()
    {
        (void)Journal.Open();
        Session = std::make_unique<TTableSession>(Compiled(), &Journal);
        Session->NewShoe(TShoeSetup{}, QStringLiteral("all"));
        Window = std::make_unique<TFormTable>(*Session);
        Window->resize(1000, 760);
        Window->show();
        (void)QTest::qWaitForWindowExposed(Window.get());
    }
};

// A card key to the repainted window, in the full layout (compact 0) with
// each tab of the lower area shown in turn, and in the compact one (compact
// 1); the cut card ends a shoe, and the next one starts. The outlook tab's
// run goes on behind, as it does at the table.
void BM_CardKeyToRepaint(benchmark::State& state)
{
    TTable table;
    table.Window->SetCompact(state.range(0) == 1);
    const int tab = static_cast<int>(state.range(1));
    if (tab >= table.Window->Panels()->count()) {
        state.SkipWithError("no such tab");
        return;
    }
    table.Window->Panels()->setCurrentIndex(tab);
    state.SetLabel(table.Window->Compact() ? std::string("compact")
                                           : table.Window->Panels()->tabText(tab).toStdString());
    QCoreApplication::processEvents();
    std::vector<int32_t> shoe = ShuffledShoe(1);
    size_t next = 0;
    uint64_t seed = 1;
    std::vector<double> ms, withinCoup, coupEnd;
    for (auto _ : state) {
        if (next == shoe.size() - 14) {
            state.PauseTiming();
            table.Session->NewShoe(TShoeSetup{}, QStringLiteral("all"));
            shoe = ShuffledShoe(++seed);
            next = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(table.Window.get(), kKeys[shoe[next++] - 1]);
        // What the event loop does next: lay out and paint what changed, and flush it.
        QCoreApplication::processEvents();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        (table.Session->Shoe().CurrentCoup() ? withinCoup : coupEnd).push_back(ms.back());
    }
    Report(state, ms);
    Report(state, withinCoup, "coup_");
    Report(state, coupEnd, "end_");
}
BENCHMARK(BM_CardKeyToRepaint)
    ->ArgNames({"compact", "tab"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({0, 4})
    ->Args({0, 5})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

// Backspace and the card again: an undo and a new card, both repainted.
void BM_UndoKeyToRepaint(benchmark::State& state)
{
    TTable table;
    const std::vector<int32_t> shoe = ShuffledShoe(7);
    for (size_t i = 0; i < 200; ++i)
        QTest::keyClick(table.Window.get(), kKeys[shoe[i] - 1]);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(table.Window.get(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        state.PauseTiming();
        QTest::keyClick(table.Window.get(), kKeys[shoe[199] - 1]);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(BM_UndoKeyToRepaint)->Unit(benchmark::kMillisecond)->Iterations(300);

// The program's start after the application object: the pattern table and its
// compiled form, the journal opened, the shoe taken up, the window shown.
void BM_StartToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const auto start = std::chrono::steady_clock::now();
        {
            const TCompiledTally tally(BuiltPatterns());
            TJournal journal(dir.filePath(QStringLiteral("start.sqlite")));
            (void)journal.Open();
            TTableSession session(tally, &journal);
            session.Resume();
            TFormTable window(session);
            window.show();
            (void)QTest::qWaitForWindowExposed(&window);
            benchmark::DoNotOptimize(start);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The offscreen platform's screen, as a configuration file it reads.
void UseScreen(const QTemporaryDir& dir)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    QByteArray size = qgetenv("KORVALO_BENCH_SCREEN");
    if (size.isEmpty())
        size = "1366x768";
    const QList<QByteArray> sides = size.split('x');
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (sides.size() != 2 || !file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": )" + sides[0] +
               R"(, "height": )" + sides[1] + R"(, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir screenDir;
    UseScreen(screenDir);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KorvaloBench"));
    QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
