// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "StartupWorker.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using startup::StartupWorker;
using namespace std::chrono_literals;

class tst_StartupWorker : public QObject
{
    Q_OBJECT

private slots:
    void jobsRunInOrderOnOneOtherThread();
    void resultsAndExceptionsComeThroughTheFuture();
    void jobsGivenRunBeforeTheWorkerEnds();
};

// The start-up jobs share one thread: every job runs there, not on the caller's
// thread, one after another in the order given.
void tst_StartupWorker::jobsRunInOrderOnOneOtherThread()
{
    StartupWorker worker;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::vector<std::future<void>> done;
    done.reserve(20);
    for (int job = 0; job < 20; ++job) {
        done.push_back(worker.run([&order, &threads, job] {
            // The first job takes a while, so that later ones are queued behind it.
            if (job == 0)
                std::this_thread::sleep_for(20ms);
            order.push_back(job);
            threads.push_back(std::this_thread::get_id());
        }));
    }
    for (std::future<void> &future : done)
        QCOMPARE(future.wait_for(5s), std::future_status::ready);
    QCOMPARE(order.size(), std::size_t(20));
    for (int job = 0; job < 20; ++job)
        QCOMPARE(order[std::size_t(job)], job);
    for (const std::thread::id &thread : threads) {
        QCOMPARE(thread, threads.front());
        QVERIFY(thread != std::this_thread::get_id());
    }
}

void tst_StartupWorker::resultsAndExceptionsComeThroughTheFuture()
{
    StartupWorker worker;
    std::future<int> answer = worker.run([] { return 42; });
    std::future<int> failure = worker.run([]() -> int { throw std::runtime_error("no photograph"); });
    std::future<QString> text = worker.run([] { return QStringLiteral("after the failure"); });
    QCOMPARE(answer.wait_for(5s), std::future_status::ready);
    QCOMPARE(answer.get(), 42);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, failure.get());
    // A job that threw does not stop the worker.
    QCOMPARE(text.wait_for(5s), std::future_status::ready);
    QCOMPARE(text.get(), QStringLiteral("after the failure"));
}

// A job whose result nobody takes (a photograph decoded for a window never built) still runs
// to its end before the worker, and with it the program, ends.
void tst_StartupWorker::jobsGivenRunBeforeTheWorkerEnds()
{
    std::atomic<int> ran = 0;
    {
        StartupWorker worker;
        for (int job = 0; job < 5; ++job) {
            worker.run([&ran] {
                std::this_thread::sleep_for(5ms);
                ++ran;
            });
        }
    }
    QCOMPARE(ran.load(), 5);
}

QTEST_GUILESS_MAIN(tst_StartupWorker)
#include "tst_startupworker.moc"
