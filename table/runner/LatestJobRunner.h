// table/runner/LatestJobRunner.h — one worker thread that runs the newest job asked of it.
//
// A window posts a job from the GUI thread and returns at once. The job runs on
// the runner's own thread with a std::stop_token and a progress callback; its
// progress, its result, or the message of an exception it threw come back as
// queued calls to an object that lives in the posting thread, so the handlers
// always run there. Every post bumps the generation: the job of an older one is
// asked to stop (or, not started yet, never runs) and whatever it still sends
// is dropped on arrival, so only the newest request is ever delivered. Stop()
// asks the newest job to end early and still delivers what it returns, for a
// run the user cancels. Destroying the runner stops the job in progress, waits
// for it, and discards what it had not delivered.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

class QObject;

// The untyped part: the thread, the one waiting request, the stop sources and
// the way back. Used from one thread, the one it was made in.
class TJobRunner
{
    Q_DECLARE_TR_FUNCTIONS(TJobRunner)

public:
    // How much nicer than the thread that made it the runner's thread is.
    static constexpr int kJobNiceness = 10;

    // A job's way back: runs a call in the runner's thread unless a newer
    // request came first. Copies may be used from any thread while the job runs.
    class TChannel
    {
    public:
        void Post(std::function<void()> call) const;
        [[nodiscard]] uint64_t Generation() const { return FGeneration; }

    private:
        friend class TJobRunner;
        TChannel(TJobRunner* runner, uint64_t generation) : FRunner(runner), FGeneration(generation)
        {
        }
        TJobRunner* FRunner;
        uint64_t FGeneration;
    };
    using TWork = std::function<void(std::stop_token stop, const TChannel& back)>;

    TJobRunner();
    ~TJobRunner();
    TJobRunner(const TJobRunner&) = delete;
    TJobRunner& operator=(const TJobRunner&) = delete;

    // Supersedes every earlier request with this one; returns its generation.
    uint64_t Post(TWork work);
    // Supersedes every earlier request with none; returns the new generation.
    uint64_t Drop();
    // Asks the newest job to stop; what it returns is still delivered.
    void Stop();

    // Bumped by every Post and Drop.
    [[nodiscard]] uint64_t Generation() const { return FGeneration; }

    // Text for an exception that is not a std::exception.
    [[nodiscard]] static QString UnknownError();

private:
    struct TRequest
    {
        uint64_t Generation = 0;
        TWork Work;
        std::stop_source Stop;
    };
    void Supersede();
    void WorkerLoop(std::stop_token quit);

    // The generation, like the calls that check it, belongs to the runner's thread.
    uint64_t FGeneration = 0;
    // Lives in the runner's thread: the queued calls are sent to it, and go
    // with it when the runner is destroyed.
    std::unique_ptr<QObject> FContext;

    // Shared with the worker under FMutex.
    std::mutex FMutex;
    std::condition_variable_any FWake;
    std::optional<TRequest> FPending;
    std::stop_source FRunning;
    std::jthread FWorker;
};

// Jobs that compute a TResult, with handlers for what they send back.
template <class TResult> class TLatestJobRunner
{
public:
    // done of total, as the job counts them.
    using TProgress = std::function<void(uint64_t done, uint64_t total)>;
    using TJob = std::function<TResult(std::stop_token stop, const TProgress& progress)>;

    // Each runs in the runner's thread, only for the newest request; generation
    // is what Post returned for it. Any may be empty.
    struct THandlers
    {
        std::function<void(uint64_t generation, uint64_t done, uint64_t total)> Progress;
        std::function<void(uint64_t generation, TResult&& result)> Result;
        std::function<void(uint64_t generation, const QString& error)> Error;
    };

    explicit TLatestJobRunner(THandlers handlers)
        : FHandlers(std::make_shared<const THandlers>(std::move(handlers)))
    {
    }

    // As TJobRunner's: the newest request, or none, supersedes the rest; Stop
    // ends the newest early and still delivers its result.
    uint64_t Post(TJob job)
    {
        return FRunner.Post([handlers = FHandlers, job = std::move(job)](
                                std::stop_token stop, const TJobRunner::TChannel& back) {
            const uint64_t generation = back.Generation();
            const TProgress progress = [handlers, back, generation](uint64_t done, uint64_t total) {
                if (handlers->Progress)
                    back.Post([handlers, generation, done, total] {
                        handlers->Progress(generation, done, total);
                    });
            };
            std::function<void()> outcome;
            try {
                // Shared, since a std::function must be copyable and a result need not be.
                auto result = std::make_shared<TResult>(job(stop, progress));
                outcome = [handlers, generation, result] {
                    if (handlers->Result)
                        handlers->Result(generation, std::move(*result));
                };
            } catch (const std::exception& e) {
                outcome = ErrorCall(handlers, generation, QString::fromUtf8(e.what()));
            } catch (...) {
                outcome = ErrorCall(handlers, generation, TJobRunner::UnknownError());
            }
            back.Post(std::move(outcome));
        });
    }
    uint64_t Drop() { return FRunner.Drop(); }
    void Stop() { FRunner.Stop(); }
    [[nodiscard]] uint64_t Generation() const { return FRunner.Generation(); }

private:
    static std::function<void()> ErrorCall(const std::shared_ptr<const THandlers>& handlers,
                                           uint64_t generation, QString error)
    {
        return [handlers, generation, error = std::move(error)] {
            if (handlers->Error)
                handlers->Error(generation, error);
        };
    }

    std::shared_ptr<const THandlers> FHandlers;
    TJobRunner FRunner;
};
