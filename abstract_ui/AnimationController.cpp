/*
 * Runs one service thread that, about every 16 ms, reads the steady clock and steps each
 * registered animation under the controller's lock, then drops the finished ones. start()
 * registers an animation under a fresh token, starting at the latest tick time, and stop() erases
 * it. addUser and removeUser count users so the first starts the thread and the last joins it. The
 * thread sleeps on a condition variable, so shutdown wakes it at once rather than after the wait.
 */
#include "abstract_ui/AnimationController.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace AbstractUI
{

namespace
{
    double steadyMilliseconds()
    {
        const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
        // Whole milliseconds only; fractions are truncated.
        return static_cast<double> (std::chrono::duration_cast<std::chrono::milliseconds> (sinceEpoch).count());
    }
} // namespace

std::atomic<std::uint64_t> AnimationController::Action::tokenCounter { 0 };

AnimationController::Action AnimationController::Action::Make (std::function<void (double)> frame,
                                                               double durationMs,
                                                               std::function<void()> done,
                                                               double startMs)
{
    Action a;
    a.fn = std::move (frame);
    a.onDone = std::move (done);
    a.token = ++tokenCounter;
    // The 0.1 ms floor keeps a zero duration from dividing by zero in action.
    a.duration = std::max (durationMs, 0.1);
    a.start = startMs;
    return a;
}

void AnimationController::Action::action (double now)
{
    if (now < start || state == done)
        return;

    // Example: start 1000, duration 500. A step at 1400 reports 0.8; a step at 1600 on a running
    // action reports 1.0 and calls the completion.
    if (now > start + duration && state == running)
    {
        state = done;
        fn (1.0);
        onDone();
        return;
    }

    // A first step past the end reports a progress above 1; the next one finishes.
    state = running;
    // A step at 1600 on a fresh action instead reports 1.2 and only marks it running.
    fn (std::max (0.0, (now - start) / duration));
}

//==============================================================================
AnimationController* AnimationController::instance()
{
    static AnimationController controller;
    return &controller;
}

AnimationController::~AnimationController()
{
    shutdown();
}

void AnimationController::init()
{
    // A second call while running returns, so only one thread is ever started.
    if (running.exchange (true))
        return;

    stopRequested = false;
    startTime = steadyMilliseconds();
    now = startTime;
    thread = std::thread ([this] { run(); });
}

void AnimationController::addUser()
{
    const std::lock_guard<std::mutex> guard (usersLock);

    if (users++ == 0)
        init();
}

void AnimationController::removeUser()
{
    const std::lock_guard<std::mutex> guard (usersLock);

    // The users > 0 check keeps an unmatched removeUser from driving the count negative.
    if (users > 0 && --users == 0)
        shutdown();
}

void AnimationController::shutdown()
{
    {
        // Taking and releasing the lock waits for any tick, start or stop in progress.
        const std::lock_guard<std::mutex> guard (lock);
    }

    {
        // Setting the flag under wakeLock keeps the thread from missing the notify between
        // checking its predicate and sleeping.
        const std::lock_guard<std::mutex> guard (wakeLock);
        stopRequested = true;
    }

    running = false;
    wake.notify_all();

    if (thread.joinable())
        thread.join();
}

void AnimationController::run()
{
    while (! stopRequested)
    {
        now = steadyMilliseconds();
        tick (now);

        std::unique_lock<std::mutex> sleeping (wakeLock);
        // The predicate ends the wait early when a stop is requested and ignores spurious wakeups.
        wake.wait_for (sleeping, std::chrono::milliseconds (16), [this] { return stopRequested.load(); });
    }
}

void AnimationController::tick (double tickTime)
{
    const std::lock_guard<std::mutex> guard (lock);
    std::vector<std::uint64_t> finished;

    for (auto& [token, animation] : actions)
    {
        auto& a = animation;
        mainThreadPerformer ([&a, tickTime] { a.action (tickTime); });

        // The state is read after the step ran, which assumes mainThreadPerformer ran it before
        // returning.
        if (a.state == Action::done)
            finished.push_back (token);
    }

    // Finished tokens are erased after the loop, because erasing inside it would invalidate the
    // iteration.
    for (const auto token : finished)
        actions.erase (token);
}

std::uint64_t AnimationController::start (std::function<void (double)> frame,
                                          double durationSeconds,
                                          std::function<void()> done)
{
    if (! running)
    {
        done();
        return 0;
    }

    // The start time is the last tick's time, so progress counts from the latest tick, not from
    // this call.
    auto a = Action::Make (std::move (frame), durationSeconds * 1000.0, std::move (done), now.load());
    const auto token = a.token;
    const std::lock_guard<std::mutex> guard (lock);
    actions.emplace (token, std::move (a));
    return token;
}

void AnimationController::stop (std::uint64_t token)
{
    const std::lock_guard<std::mutex> guard (lock);
    actions.erase (token);
}

} // namespace AbstractUI
