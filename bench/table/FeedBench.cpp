// What an adapter's card waits for: a line written to korvalo-table's feed,
// read, applied to its table's session (journalled, the odds of the next and
// the current coup computed), and the window repainted, with eight tables
// open (and with 64, as many as an adapter watches). A client per table deals
// an eight-deck shoe with every bet (the "all" rule set) in a shuffled order,
// the clients taking turns: one card in eight (in 64) goes to the table in
// front, whose every panel then paints; the others change a tab, and the
// banner when a bet turns. Each card is timed on
// its own from the write to the end of the paints it caused; the median, the
// 99th percentile and the slowest are reported as counters, and the median
// and 99th percentile again of the cards of the front table. The window is
// offscreen (as in the key benchmark): the X server is left out, every paint
// is in.
#include "BenchShoes.h"
#include "CompiledTally.h"
#include "FrmTable.h"
#include "Journal.h"
#include "TableFeed.h"
#include "TableSession.h"
#include "TableSet.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A client as an adapter is one: a plain socket, nothing of Qt's.
class TClient
{
public:
    explicit TClient(const QString& path)
    {
        FFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::copy_n(bytes.constData(), std::min<size_t>(bytes.size(), sizeof address.sun_path - 1),
                    address.sun_path);
        FConnected =
            ::connect(FFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~TClient() { ::close(FFd); }
    TClient(const TClient&) = delete;
    TClient& operator=(const TClient&) = delete;

    [[nodiscard]] bool Connected() const { return FConnected; }
    bool Send(const std::string& line) const
    {
        const std::string whole = line + '\n';
        return ::write(FFd, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
    }
    // The answers so far, read without waiting, so the socket never fills.
    void Drain() const
    {
        char buffer[4096];
        while (::recv(FFd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
    }

private:
    int FFd = -1;
    bool FConnected = false;
};

std::string CardText(int32_t rank)
{
    static const char* const names[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    return names[rank - 1];
}

void BM_FeedEventToRepaint(benchmark::State& state)
{
    const int tableCount = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    TJournal journal(dir.filePath(QStringLiteral("bench.sqlite")));
    (void)journal.Open();
    TTableSet tables(Compiled(), &journal);
    tables.Resume();
    for (int k = 1; k < tableCount; ++k)
        (void)tables.Open(QStringLiteral("Table %1").arg(k + 1));
    for (int k = 0; k < tableCount; ++k)
        tables.At(k).NewShoe(TShoeSetup{}, QStringLiteral("all"));
    TFormTable window(tables.At(0));
    window.SetTables(tables);
    window.resize(1000, 760);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    TTableFeed feed([&](const QString& name, QString* why) { return tables.Open(name, why); },
                    dir.filePath(QStringLiteral("feed")));
    if (!feed.Listen()) {
        state.SkipWithError("the feed does not listen");
        return;
    }
    std::vector<std::unique_ptr<TClient>> clients;
    for (int k = 0; k < tableCount; ++k) {
        clients.push_back(std::make_unique<TClient>(feed.Path()));
        if (!clients.back()->Connected()) {
            state.SkipWithError("a client cannot connect");
            return;
        }
        clients.back()->Send("table " + tables.At(k).Table().Name.toStdString());
        // Accepted as they come: past the listen backlog a connect would wait for ever.
        QCoreApplication::processEvents();
    }
    while (feed.FedTables().size() < static_cast<qsizetype>(tableCount))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    std::vector<std::vector<int32_t>> shoes;
    std::vector<size_t> next(tableCount, 0);
    uint64_t seed = 1;
    for (int k = 0; k < tableCount; ++k)
        shoes.push_back(ShuffledShoe(seed++));
    int turn = 0;
    std::vector<double> ms, front;
    for (auto _ : state) {
        const int k = turn++ % tableCount;
        TTableSession& session = tables.At(k);
        if (next[k] == shoes[k].size() - 14) {
            state.PauseTiming();
            session.NewShoe(TShoeSetup{}, QStringLiteral("all"));
            shoes[k] = ShuffledShoe(seed++);
            next[k] = 0;
            state.ResumeTiming();
        }
        const size_t steps = session.Shoe().Steps().size();
        const auto start = std::chrono::steady_clock::now();
        clients[static_cast<size_t>(k)]->Send(CardText(shoes[k][next[k]++]));
        // The loop's turns until the card is the session's, then the paints it asked for.
        while (session.Shoe().Steps().size() == steps)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (k == 0)
            front.push_back(ms.back());
        clients[static_cast<size_t>(k)]->Drain();
    }
    Report(state, ms);
    Report(state, front, "front_");
}
BENCHMARK(BM_FeedEventToRepaint)
    ->ArgName("tables")
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise, as the key benchmark runs.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KorvaloBench"));
    QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-feed-bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
