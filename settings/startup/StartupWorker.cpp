// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "StartupWorker.h"

namespace startup {

// Feeds one thread from a queue: Post adds a job under FLock and wakes Work, which takes jobs from
// the front until FEnding is set and none remain.
StartupWorker &StartupWorker::instance()
{
    static StartupWorker worker;
    return worker;
}

// FThread is declared last, so the lock, queue and flag exist before Work starts.
StartupWorker::StartupWorker() : FThread([this] { Work(); }) {}

StartupWorker::~StartupWorker()
{
    {
        const std::lock_guard<std::mutex> lock(FLock);
        FEnding = true;
    }
    FWake.notify_one();
    FThread.join();
}

void StartupWorker::Post(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(FLock);
        FJobs.push_back(std::move(job));
    }
    FWake.notify_one();
}

void StartupWorker::Work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(FLock);
            FWake.wait(lock, [this] { return FEnding || !FJobs.empty(); });
            if (FJobs.empty())
                return;
            job = std::move(FJobs.front());
            FJobs.pop_front();
        }
        // Runs with the lock released, so Post never waits for a job to finish.
        job();
    }
}

} // namespace startup
