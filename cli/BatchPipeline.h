// cli/BatchPipeline.h — korvalo-cli --batch: work done on many threads, taken in input order.
//
// Each piece of work becomes a packaged task for the workers and its future
// joins a queue in input order, so the one who takes the results gets them in
// that order by construction, and gets through get() whatever a task threw. At
// most Capacity pieces are between submission and release, so memory stays
// bounded however long the input. Stop ends everything at once: submission
// refuses, work not yet started is dropped, idle workers leave and the taker
// gets nothing more; a task already running finishes first.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

template <class Result> class TOrderedPipeline
{
public:
    explicit TOrderedPipeline(size_t capacity) : FCapacity(capacity < 1 ? 1 : capacity) {}

    TOrderedPipeline(const TOrderedPipeline&) = delete;
    TOrderedPipeline& operator=(const TOrderedPipeline&) = delete;

    ~TOrderedPipeline()
    {
        Stop();
        for (std::thread& worker : FWorkers)
            worker.join();
    }

    // Throws std::system_error when a thread cannot be started; those already
    // started stay, and leave with the pipeline.
    void StartWorkers(size_t count)
    {
        for (size_t k = 0; k < count; ++k)
            FWorkers.emplace_back([this] { Work(); });
    }

    // Waits for room; false once the pipeline is stopped, with work dropped.
    template <class Work> bool Submit(Work&& work)
    {
        std::packaged_task<Result()> task(std::forward<Work>(work));
        std::future<Result> result = task.get_future();
        std::unique_lock lock(FMutex);
        FRoom.wait(lock, [&] { return FInFlight < FCapacity || FStopped; });
        if (FStopped)
            return false;
        ++FInFlight;
        FTasks.push_back(std::move(task));
        FResults.push_back(std::move(result));
        FTaskReady.notify_one();
        FResultReady.notify_one();
        return true;
    }

    // No more work will come.
    void CloseInput()
    {
        std::lock_guard lock(FMutex);
        FInputClosed = true;
        FTaskReady.notify_all();
        FResultReady.notify_all();
    }

    // The future of the oldest work not taken yet, or nothing once the input
    // is closed and every one is taken, or the pipeline is stopped.
    [[nodiscard]] std::optional<std::future<Result>> TakeNext()
    {
        std::unique_lock lock(FMutex);
        FResultReady.wait(lock, [&] { return !FResults.empty() || FInputClosed || FStopped; });
        if (FStopped || FResults.empty())
            return std::nullopt;
        std::future<Result> next = std::move(FResults.front());
        FResults.pop_front();
        return next;
    }

    // Whether the oldest work not taken yet has its result.
    [[nodiscard]] bool NextReady()
    {
        std::lock_guard lock(FMutex);
        return !FResults.empty() &&
               FResults.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // A taken result is done with: its room is free for new work.
    void Release()
    {
        std::lock_guard lock(FMutex);
        --FInFlight;
        FRoom.notify_one();
    }

    void Stop()
    {
        std::deque<std::packaged_task<Result()>> dropped;
        std::lock_guard lock(FMutex);
        FStopped = true;
        dropped.swap(FTasks);
        FRoom.notify_all();
        FTaskReady.notify_all();
        FResultReady.notify_all();
    }

private:
    void Work()
    {
        for (;;) {
            std::packaged_task<Result()> task;
            {
                std::unique_lock lock(FMutex);
                FTaskReady.wait(lock, [&] { return !FTasks.empty() || FInputClosed || FStopped; });
                if (FStopped || FTasks.empty())
                    return;
                task = std::move(FTasks.front());
                FTasks.pop_front();
            }
            task(); // an exception is kept in the future
        }
    }

    const size_t FCapacity;
    std::mutex FMutex;
    std::condition_variable FRoom;
    std::condition_variable FTaskReady;
    std::condition_variable FResultReady;
    std::deque<std::packaged_task<Result()>> FTasks;
    std::deque<std::future<Result>> FResults;
    std::vector<std::thread> FWorkers;
    size_t FInFlight = 0;
    bool FInputClosed = false;
    bool FStopped = false;
};
