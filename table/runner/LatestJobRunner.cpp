#include "LatestJobRunner.h"

#include <QObject>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

void TJobRunner::TChannel::Post(std::function<void()> call) const
{
    TJobRunner* runner = FRunner;
    const uint64_t generation = FGeneration;
    // Checked on arrival, in the runner's thread, where the generation is
    // bumped: a call posted just before a newer request is dropped all the same.
    QMetaObject::invokeMethod(
        runner->FContext.get(),
        [runner, generation, call = std::move(call)] {
            if (generation == runner->FGeneration && call)
                call();
        },
        Qt::QueuedConnection);
}

TJobRunner::TJobRunner() : FContext(std::make_unique<QObject>())
{
    FWorker = std::jthread([this](std::stop_token quit) {
        // A key's repaint comes before a job: the thread, and the workers a job
        // starts from it, which inherit it, run at a lower priority than the
        // window. On Linux the nice value is each thread's own; where it cannot
        // be set the job runs at the window's priority, as it did.
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()),
                          std::min(nice + kJobNiceness, 19));
        WorkerLoop(std::move(quit));
    });
}

TJobRunner::~TJobRunner()
{
    {
        const std::lock_guard lock(FMutex);
        FRunning.request_stop();
        FPending.reset();
    }
    FWorker.request_stop();
    FWake.notify_all();
    FWorker.join();
    // Only now that nothing can post any more: the calls still queued go with it.
    FContext.reset();
}

uint64_t TJobRunner::Post(TWork work)
{
    ++FGeneration;
    {
        const std::lock_guard lock(FMutex);
        Supersede();
        FPending = TRequest{FGeneration, std::move(work), std::stop_source()};
    }
    FWake.notify_one();
    return FGeneration;
}

uint64_t TJobRunner::Drop()
{
    ++FGeneration;
    const std::lock_guard lock(FMutex);
    Supersede();
    return FGeneration;
}

void TJobRunner::Stop()
{
    const std::lock_guard lock(FMutex);
    // Not started yet, it starts stopped and returns at once.
    if (FPending)
        FPending->Stop.request_stop();
    FRunning.request_stop();
}

void TJobRunner::Supersede()
{
    // A job waiting its turn never runs; the one running stops at its next check.
    FPending.reset();
    FRunning.request_stop();
}

QString TJobRunner::UnknownError()
{
    return tr("an unknown error");
}

void TJobRunner::WorkerLoop(std::stop_token quit)
{
    while (true) {
        TRequest request;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, quit, [this] { return FPending.has_value(); });
            if (quit.stop_requested())
                return;
            request = std::move(*FPending);
            FPending.reset();
            FRunning = request.Stop;
        }
        try {
            request.Work(request.Stop.get_token(), TChannel(this, request.Generation));
        } catch (...) {
            // The typed runner turns a job's exception into its error; only a
            // failure to post that comes here, and the request is lost with it.
        }
    }
}
