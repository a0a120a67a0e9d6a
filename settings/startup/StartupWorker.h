// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace startup {

// The thread that the program's start hands work off its GUI thread to: the photograph's
// decode, which needs neither the display nor the GUI thread, runs there beside the window's
// build. Jobs run one after another in the order given; the thread ends with the program, once
// the jobs given have run.
class StartupWorker
{
public:
    // The program's worker, its thread started on first use.
    static StartupWorker &instance();

    StartupWorker();
    // Runs the jobs still waiting, then ends the thread.
    ~StartupWorker();

    StartupWorker(const StartupWorker &) = delete;
    StartupWorker &operator=(const StartupWorker &) = delete;

    // Runs `job` on the worker's thread after the jobs given before it; its result, or the
    // exception it threw, comes through the future.
    template <typename Job> auto run(Job job) -> std::future<std::invoke_result_t<Job>>
    {
        using Result = std::invoke_result_t<Job>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        Post([task] { (*task)(); });
        return result;
    }

private:
    void Post(std::function<void()> job);
    void Work();

    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FJobs;
    bool FEnding = false;
    std::thread FThread;
};

} // namespace startup
