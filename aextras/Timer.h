#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace AExtras
{

/** Runs a function on a background thread of its own, repeatedly or once.

    Starting again replaces the runner. Stopping, which destruction does, ends the runner and
    joins its thread, so no code of the timer's owner runs afterwards; a runner that is sleeping
    ends at once. A function that throws ends its runner after the line "Timer Error: <message>".
*/
class Timer
{
public:
    Timer() = default;
    ~Timer();

    Timer (const Timer&) = delete;
    Timer& operator= (const Timer&) = delete;

    /** Calls fn every ms milliseconds, the first time ms milliseconds from now. */
    void setInterval (std::function<void()> fn, int ms);
    /** Calls fn once, ms milliseconds from now, unless stopped first. */
    void setTimeout (std::function<void()> fn, int ms);
    /** Ends the runner and joins its thread, waiting for a call in progress; called from the
        timer's own function it only ends the runner, which finishes when that call returns.
        Any thread.
    */
    void stop();

    std::atomic<int> intervalMs { 0 };

private:
    struct Runner;

    void start (std::function<void()> fn, int firstDelayMs, int repeatDelayMs, bool repeat);
    static void end (std::shared_ptr<Runner> runner, std::thread thread);

    std::mutex lock;  // guards runner and thread
    std::shared_ptr<Runner> runner;
    std::thread thread;
};

} // namespace AExtras
