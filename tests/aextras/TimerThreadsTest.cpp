/*
 * Threaded tests of Timer's setInterval, setTimeout and stop, each observed through Calls. Calls
 * timestamps every call under a lock and lets the test block until a count is reached. Interval
 * checks allow 5 ms below the requested time for clock granularity. Every wait is capped at 10 s,
 * so a broken timer fails the test instead of hanging it.
 */
#include "aextras/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <stdexcept>
#include <thread>
#include <vector>

namespace AExtras
{
namespace
{

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/** Counts a timer's calls and lets the test wait for a number of them, with a generous limit. */
struct Calls
{
    void add()
    {
        const std::lock_guard<std::mutex> guard (lock);
        times.push_back (Clock::now());
        changed.notify_all();
    }

    // Returns false if the count is not reached within 10 s, which makes the ASSERT fail.
    bool waitFor (size_t count)
    {
        std::unique_lock<std::mutex> guard (lock);
        return changed.wait_for (guard, 10s, [&] { return times.size() >= count; });
    }

    size_t count()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return times.size();
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<Clock::time_point> times;
};

TEST (TimerThreads, IntervalCallsAfterAFirstDelayAndThenAtEachInterval)
{
    Calls calls;
    Timer timer;
    const auto start = Clock::now();
    timer.setInterval ([&] { calls.add(); }, 100);

    ASSERT_TRUE (calls.waitFor (4));
    timer.stop();

    // Time from setInterval to the first call must be about a full interval, not zero.
    EXPECT_GE (calls.times[0] - start, 95ms) << "the first call waits one interval";

    for (size_t i = 1; i < calls.times.size(); ++i)
        EXPECT_GE (calls.times[i] - calls.times[i - 1], 95ms) << i;

    // The count is taken after stop returns. Sleeping 250 ms, more than two intervals, would
    // reveal any further call.
    const auto stopped = calls.count();
    std::this_thread::sleep_for (250ms);
    EXPECT_EQ (calls.count(), stopped) << "no call after stop()";
}

TEST (TimerThreads, TimeoutCallsOnceAndNotAtAllWhenStoppedFirst)
{
    Calls fired;
    Calls cancelled;
    Timer once;
    Timer stopped;
    once.setTimeout ([&] { fired.add(); }, 20);
    stopped.setTimeout ([&] { cancelled.add(); }, 150);
    // Stopped before its 150 ms delay, so the 300 ms sleep below outlasts both timers.
    stopped.stop();

    ASSERT_TRUE (fired.waitFor (1));
    std::this_thread::sleep_for (300ms);

    EXPECT_EQ (fired.count(), 1u);
    EXPECT_EQ (cancelled.count(), 0u);
}

TEST (TimerThreads, StartingAgainReplacesTheRunner)
{
    Calls first;
    Calls second;
    Timer timer;
    timer.setInterval ([&] { first.add(); }, 5);
    ASSERT_TRUE (first.waitFor (1));

    // Starting again on the same Timer replaces the first function. Its count, read after the
    // replacement, must not grow while the second function runs three times.
    timer.setInterval ([&] { second.add(); }, 5);
    const auto firstCalls = first.count();
    ASSERT_TRUE (second.waitFor (3));

    EXPECT_EQ (first.count(), firstCalls);
}

TEST (TimerThreads, DestructionWaitsForACallInProgress)
{
    std::atomic<bool> inside { false };
    std::atomic<bool> finished { false };
    {
        Timer timer;
        // A 1 ms interval whose call sleeps 200 ms. The scope ends while that call is running, so
        // finished being true shows that destruction waited for it.
        timer.setInterval ([&]
                           {
                               inside = true;
                               std::this_thread::sleep_for (200ms);
                               finished = true;
                           },
                           1);

        while (! inside)
            std::this_thread::sleep_for (1ms);
    }

    EXPECT_TRUE (finished);
}

TEST (TimerThreads, StoppingFromItsOwnFunctionEndsTheRunner)
{
    Calls calls;
    Timer timer;
    timer.setInterval ([&]
                       {
                           // stop is called from inside the running call. The single call counted
                           // afterwards shows that no further interval runs.
                           timer.stop();
                           calls.add();
                       },
                       5);

    ASSERT_TRUE (calls.waitFor (1));
    std::this_thread::sleep_for (100ms);
    EXPECT_EQ (calls.count(), 1u);
}

TEST (TimerThreads, AThrowingFunctionPrintsTheErrorAndEndsTheRunner)
{
    Calls calls;
    testing::internal::CaptureStdout();
    {
        Timer timer;
        timer.setInterval ([&]
                           {
                               calls.add();
                               throw std::runtime_error ("boom");
                           },
                           5);

        ASSERT_TRUE (calls.waitFor (1));
        std::this_thread::sleep_for (100ms);
    }

    // The exception's message is printed once with this prefix, and the runner is not restarted.
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Timer Error: boom\n");
    EXPECT_EQ (calls.count(), 1u) << "the runner does not restart";
}

} // namespace
} // namespace AExtras
