// The latest-job runner without a widget: of requests posted in quick
// succession only the newest is delivered and the older ones are stopped;
// progress and results arrive in the thread that posted, never from a
// superseded request; Stop ends a job and still delivers what it returns;
// destroying the runner mid-job stops and joins it promptly; a job's exception
// comes back as an error.
#include "LatestJobRunner.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the handlers saw, in the order they saw it.
struct TDelivered
{
    std::vector<std::pair<uint64_t, int>> Results; // generation, value
    std::vector<std::pair<uint64_t, QString>> Errors;
    std::vector<std::pair<uint64_t, uint64_t>> Progress; // generation, done
    bool OffThread = false;                              // a handler ran outside the posting thread
};

// What a job saw on its own thread.
struct TJobLog
{
    std::atomic<bool> Started = false;
    std::atomic<bool> SawStop = false;
    std::atomic<bool> Finished = false;
    std::atomic<QThread*> Thread = nullptr;
};

using TRunner = TLatestJobRunner<int>;

std::unique_ptr<TRunner> MakeRunner(TDelivered& seen)
{
    QThread* const gui = QThread::currentThread();
    auto offThread = [&seen, gui] {
        seen.OffThread = seen.OffThread || QThread::currentThread() != gui;
    };
    return std::make_unique<TRunner>(
        TRunner::THandlers{[&seen, offThread](uint64_t generation, uint64_t done, uint64_t) {
                               offThread();
                               seen.Progress.emplace_back(generation, done);
                           },
                           [&seen, offThread](uint64_t generation, int&& value) {
                               offThread();
                               seen.Results.emplace_back(generation, value);
                           },
                           [&seen, offThread](uint64_t generation, const QString& error) {
                               offThread();
                               seen.Errors.emplace_back(generation, error);
                           }});
}

// Runs until asked to stop (at most a minute, so a broken runner fails
// instead of hanging), then returns value.
TRunner::TJob UntilStopped(TJobLog& log, int value)
{
    return [&log, value](std::stop_token stop, const TRunner::TProgress&) {
        log.Thread = QThread::currentThread();
        log.Started = true;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        log.SawStop = stop.stop_requested();
        log.Finished = true;
        return value;
    };
}

TRunner::TJob Returns(TJobLog& log, int value)
{
    return [&log, value](std::stop_token stop, const TRunner::TProgress&) {
        log.Thread = QThread::currentThread();
        log.Started = true;
        log.SawStop = stop.stop_requested();
        log.Finished = true;
        return value;
    };
}

bool WaitFor(const std::atomic<bool>& flag)
{
    // Not QTest::qWaitFor: that would run the queued calls too.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return flag;
}

} // namespace

class TLatestJobRunnerTest : public QObject
{
    Q_OBJECT

private slots:
    // A job, and a thread it starts, run nicer than the window's thread, so a
    // key's repaint is not kept waiting behind a study or the outlook.
    void JobsGiveWayToTheWindow()
    {
        TDelivered seen;
        auto runner = MakeRunner(seen);
        const int window = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        std::atomic<int> job = -100;
        std::atomic<int> started = -100;
        runner->Post([&](std::stop_token, const TRunner::TProgress&) {
            job = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
            std::thread([&] { started = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); })
                .join();
            return 1;
        });
        QVERIFY(QTest::qWaitFor([&] { return !seen.Results.empty(); }, 30000));
        QCOMPARE(job.load(), std::min(window + TJobRunner::kJobNiceness, 19));
        QCOMPARE(started.load(), job.load());
        QVERIFY(job.load() > window || window == 19);
    }

    // Three requests, the second and third posted while the first runs: the
    // first stops, the second never runs or stops, and only the third's
    // result arrives, even after time for the others to come.
    void NewestRequestWins()
    {
        TDelivered seen;
        auto runner = MakeRunner(seen);
        TJobLog first, second, third;
        const uint64_t g1 = runner->Post(UntilStopped(first, 1));
        QVERIFY(WaitFor(first.Started));
        const uint64_t g2 = runner->Post(UntilStopped(second, 2));
        const uint64_t g3 = runner->Post(Returns(third, 3));
        QVERIFY(g1 < g2 && g2 < g3);
        QCOMPARE(runner->Generation(), g3);
        QVERIFY(QTest::qWaitFor([&] { return !seen.Results.empty(); }, 30000));
        QTest::qWait(100);
        QCOMPARE(seen.Results, (std::vector<std::pair<uint64_t, int>>{{g3, 3}}));
        QVERIFY(seen.Errors.empty());
        QVERIFY(first.Finished && first.SawStop);
        QVERIFY(!second.Started || (second.Finished && second.SawStop));
        QVERIFY(third.Finished && !third.SawStop);
        QVERIFY(!seen.OffThread);
        QVERIFY(third.Thread != QThread::currentThread());
    }

    // Drop supersedes the running job with nothing: it stops, nothing arrives.
    void DropDeliversNothing()
    {
        TDelivered seen;
        auto runner = MakeRunner(seen);
        TJobLog job;
        const uint64_t posted = runner->Post(UntilStopped(job, 1));
        QVERIFY(WaitFor(job.Started));
        QCOMPARE(runner->Drop(), posted + 1);
        QVERIFY(WaitFor(job.Finished));
        QVERIFY(job.SawStop);
        QTest::qWait(100);
        QVERIFY(seen.Results.empty());
        QVERIFY(seen.Errors.empty());
    }

    // Stop, as a Cancel button asks it: the job ends early and what it
    // returns is still delivered, the runner takes the next job after it.
    void StopStillDelivers()
    {
        TDelivered seen;
        auto runner = MakeRunner(seen);
        TJobLog job, next;
        const uint64_t posted = runner->Post(UntilStopped(job, 7));
        QVERIFY(WaitFor(job.Started));
        runner->Stop();
        QVERIFY(QTest::qWaitFor([&] { return !seen.Results.empty(); }, 30000));
        QVERIFY(job.SawStop);
        QCOMPARE(seen.Results, (std::vector<std::pair<uint64_t, int>>{{posted, 7}}));
        const uint64_t again = runner->Post(Returns(next, 8));
        QVERIFY(QTest::qWaitFor([&] { return seen.Results.size() == 2; }, 30000));
        QCOMPARE(seen.Results.back(), (std::pair<uint64_t, int>{again, 8}));
        QVERIFY(!next.SawStop);
    }

    // Progress arrives in order in the posting thread; what a superseded job
    // reported, even queued before the newer request, is never shown.
    void ProgressOnTheGuiThread()
    {
        TDelivered seen;
        auto runner = MakeRunner(seen);
        std::atomic<bool> reported = false;
        TJobLog old;
        const uint64_t superseded =
            runner->Post([&](std::stop_token stop, const TRunner::TProgress& progress) {
                progress(1, 10);
                reported = true;
                while (!stop.stop_requested())
                    std::this_thread::sleep_for(1ms);
                progress(2, 10);
                old.Finished = true;
                return 0;
            });
        QVERIFY(WaitFor(reported));
        QThread* worker = nullptr;
        const uint64_t newest =
            runner->Post([&](std::stop_token, const TRunner::TProgress& progress) {
                worker = QThread::currentThread();
                for (uint64_t done = 1; done <= 5; ++done)
                    progress(done, 5);
                return 5;
            });
        QVERIFY(QTest::qWaitFor([&] { return !seen.Results.empty(); }, 30000));
        QVERIFY(old.Finished);
        QTest::qWait(50);
        QVERIFY(superseded != newest);
        const std::vector<std::pair<uint64_t, uint64_t>> expected = {
            {newest, 1}, {newest, 2}, {newest, 3}, {newest, 4}, {newest, 5}};
        QCOMPARE(seen.Progress, expected);
        QVERIFY(!seen.OffThread);
        QVERIFY(worker != nullptr && worker != QThread::currentThread());
    }

    // Destroying the runner in the middle of a job asks it to stop and waits
    // for it, in far less time than the job would take; nothing arrives after.
    void DestroyedMidJob()
    {
        TDelivered seen;
        auto runner = MakeRunner(seen);
        TJobLog job;
        runner->Post(UntilStopped(job, 1));
        QVERIFY(WaitFor(job.Started));
        const auto before = std::chrono::steady_clock::now();
        runner.reset();
        QVERIFY(std::chrono::steady_clock::now() - before < 5s);
        QVERIFY(job.Finished);
        QVERIFY(job.SawStop);
        QTest::qWait(100);
        QVERIFY(seen.Results.empty());
    }

    // An exception a job throws comes back as an error of that request; the
    // program goes on and the runner takes the next job.
    void ExceptionComesBackAsError_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("runtime_error") << 0 << QStringLiteral("the shoe is empty");
        QTest::newRow("bad_alloc") << 1 << QString::fromUtf8(std::bad_alloc().what());
        QTest::newRow("not a std::exception") << 2 << TJobRunner::UnknownError();
    }
    void ExceptionComesBackAsError()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        TDelivered seen;
        auto runner = MakeRunner(seen);
        const uint64_t failing = runner->Post([kind](std::stop_token, const TRunner::TProgress&) {
            if (kind == 0)
                throw std::runtime_error("the shoe is empty");
            if (kind == 1)
                throw std::bad_alloc();
            throw 42;
            return 0;
        });
        QVERIFY(QTest::qWaitFor([&] { return !seen.Errors.empty(); }, 30000));
        QCOMPARE(seen.Errors, (std::vector<std::pair<uint64_t, QString>>{{failing, message}}));
        QVERIFY(seen.Results.empty());
        TJobLog next;
        const uint64_t after = runner->Post(Returns(next, 4));
        QVERIFY(QTest::qWaitFor([&] { return !seen.Results.empty(); }, 30000));
        QCOMPARE(seen.Results, (std::vector<std::pair<uint64_t, int>>{{after, 4}}));
        QVERIFY(!seen.OffThread);
    }
};

QTEST_GUILESS_MAIN(TLatestJobRunnerTest)
#include "LatestJobRunnerTest.moc"
