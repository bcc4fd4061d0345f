#include "aextras/Timer.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

namespace AExtras
{

/** The state one runner thread shares with its timer: the thread never touches the Timer
    itself, so it may finish after a timer that stopped it from inside its own function.
*/
struct Timer::Runner
{
    /** Sleeps ms milliseconds or until stopped; returns whether the runner is still running. */
    bool sleep (int ms)
    {
        std::unique_lock<std::mutex> guard (stopLock);

        if (ms > 0)
            wake.wait_for (guard, std::chrono::milliseconds (ms), [this] { return ! running; });

        return running;
    }

    void run (std::function<void()> fn, int firstDelayMs, int repeatDelayMs, bool repeat)
    {
        {
            const std::lock_guard<std::mutex> guard (stopLock);
            threadId = std::this_thread::get_id();
        }

        try
        {
            for (auto go = sleep (firstDelayMs); go; go = repeat && sleep (repeatDelayMs))
                fn();
        }
        catch (const std::exception& e)
        {
            std::printf ("Timer Error: %s\n", e.what());
        }
        catch (...)
        {
            std::printf ("Timer Error: %s\n", "unknown exception");
        }

        fn = nullptr;  // what it holds is released before a waiting stop() returns
        finish();
    }

    void finish()
    {
        const std::lock_guard<std::mutex> guard (stopLock);
        finished = true;
        wake.notify_all();
    }

    void stopAndWait()
    {
        std::unique_lock<std::mutex> guard (stopLock);
        running = false;
        wake.notify_all();

        if (threadId != std::this_thread::get_id())
            wake.wait (guard, [this] { return finished; });
    }

    std::mutex stopLock;
    std::condition_variable wake;
    bool running = true;  // guarded by stopLock
    bool finished = false;
    std::thread::id threadId;
};

Timer::~Timer()
{
    stop();
}

void Timer::setInterval (std::function<void()> fn, int ms)
{
    intervalMs = ms;
    start (std::move (fn), ms, ms, true);
}

void Timer::setTimeout (std::function<void()> fn, int ms)
{
    start (std::move (fn), ms, 0, false);
}

void Timer::stop()
{
    std::shared_ptr<Runner> stopped;
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopped = std::move (runner);
        runner = nullptr;
    }

    if (stopped != nullptr)
        stopped->stopAndWait();
}

void Timer::start (std::function<void()> fn, int firstDelayMs, int repeatDelayMs, bool repeat)
{
    auto next = std::make_shared<Runner>();
    std::shared_ptr<Runner> previous;
    {
        const std::lock_guard<std::mutex> guard (lock);
        previous = std::exchange (runner, next);
    }

    if (previous != nullptr)
        previous->stopAndWait();

    try
    {
        std::thread ([next, fn = std::move (fn), firstDelayMs, repeatDelayMs, repeat]() mutable
                     { next->run (std::move (fn), firstDelayMs, repeatDelayMs, repeat); })
            .detach();
    }
    catch (...)
    {
        next->finish();
        throw;
    }
}

} // namespace AExtras
