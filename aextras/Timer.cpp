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
    itself, so it may finish after a timer that was stopped from inside its own function.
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

        fn = nullptr;  // what it holds is released before the thread ends
    }

    void stopRunning()
    {
        const std::lock_guard<std::mutex> guard (stopLock);
        running = false;
        wake.notify_all();
    }

    std::mutex stopLock;
    std::condition_variable wake;
    bool running = true;  // guarded by stopLock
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

void Timer::end (std::shared_ptr<Runner> stopped, std::thread stoppedThread)
{
    if (stopped != nullptr)
        stopped->stopRunning();

    if (! stoppedThread.joinable())
        return;

    // The runner's own function cannot wait for itself: its thread ends when the call returns.
    if (stoppedThread.get_id() == std::this_thread::get_id())
        stoppedThread.detach();
    else
        stoppedThread.join();
}

void Timer::stop()
{
    std::shared_ptr<Runner> stopped;
    std::thread stoppedThread;
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopped = std::exchange (runner, nullptr);
        stoppedThread = std::move (thread);
    }

    end (std::move (stopped), std::move (stoppedThread));
}

void Timer::start (std::function<void()> fn, int firstDelayMs, int repeatDelayMs, bool repeat)
{
    stop();

    auto next = std::make_shared<Runner>();
    auto body = [next, fn = std::move (fn), firstDelayMs, repeatDelayMs, repeat]() mutable
    { next->run (std::move (fn), firstDelayMs, repeatDelayMs, repeat); };
    std::shared_ptr<Runner> previous;
    std::thread previousThread;
    {
        // Published before the runner can call fn, so that a stop() from inside fn finds it;
        // another start that slipped in since stop() is replaced.
        const std::lock_guard<std::mutex> guard (lock);
        previous = std::exchange (runner, next);
        previousThread = std::exchange (thread, std::thread (std::move (body)));
    }

    end (std::move (previous), std::move (previousThread));
}

} // namespace AExtras
