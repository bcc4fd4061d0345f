#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace AbstractUI
{

/** Steps running interface animations every 16 ms on a thread of its own, with their
    progress from 0 to 1, and calls each one's completion once at the end.

    Frame and completion callables run with the lock held: they must not call start or
    stop, and change view models rather than views.
*/
class AnimationController
{
public:
    /** One animation; times are milliseconds of the steady clock. */
    struct Action
    {
        enum State
        {
            fresh = 0,
            running = 1,
            done = 2
        };

        /** A new action with the next token; the duration is at least 0.1 ms. */
        static Action Make (std::function<void (double)> frame, double durationMs, std::function<void()> done,
                            double startMs);

        /** One step at now: progress while running, then 1.0 and the completion once;
            a finished action ignores further steps.
        */
        void action (double now);

        std::function<void (double)> fn = [] (double) {};
        std::function<void()> onDone = [] {};
        std::uint64_t token = 0;
        double duration = 0.1;
        double start = 0.0;
        int state = fresh;

        static std::atomic<std::uint64_t> tokenCounter;
    };

    /** Made on first use, destroyed at process exit. */
    static AnimationController* instance();

    ~AnimationController();

    /** Starts the service thread unless it runs already. */
    void init();
    /** Users share the one service: the first user starts it, the last one to leave stops
        it, so several editors of a process can open and close in any order.
    */
    void addUser();
    void removeUser();
    /** Ends and joins the service thread; running animations stay in place, unfinished. */
    void shutdown();
    /** Returns the animation's token; while the service is not running, calls done at
        once and returns 0.
    */
    std::uint64_t start (std::function<void (double)> frame, double durationSeconds, std::function<void()> done);
    /** Forgets the animation without calling its completion; unknown tokens change nothing. */
    void stop (std::uint64_t token);
    /** Steps every animation at now and forgets the finished ones. */
    void tick (double now);

    std::map<std::uint64_t, Action> actions;
    std::mutex lock;
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> running { false };
    double startTime = 0.0;
    std::atomic<double> now { 0.0 };
    /** Runs one step; the default runs it at once on the service thread. A replacement must
        also run it before returning: the step refers to the animation in the map.
    */
    std::function<void (std::function<void()>)> mainThreadPerformer = [] (std::function<void()> step) { step(); };

private:
    AnimationController() = default;
    void run();

    std::thread thread;
    std::mutex usersLock;
    int users = 0;  // guarded by usersLock
    std::mutex wakeLock;
    std::condition_variable wake;
};

} // namespace AbstractUI
