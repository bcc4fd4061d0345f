#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace morvane::test
{

/** The ids of this process's threads as the kernel lists them (Linux). */
inline std::set<std::string> runningThreadIds()
{
    std::set<std::string> ids;

    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/task"))
        ids.insert (entry.path().filename().string());

    return ids;
}

inline std::size_t runningThreads()
{
    return runningThreadIds().size();
}

/** The threads running now that did not run at the time of earlier. */
inline std::size_t threadsStartedSince (const std::set<std::string>& earlier)
{
    const auto now = runningThreadIds();
    return static_cast<std::size_t> (std::count_if (now.begin(), now.end(), [&] (const auto& id) { return earlier.count (id) == 0; }));
}

/** Waits up to timeout for done() to hold. */
template <typename Condition>
void waitUntil (Condition done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    while (! done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
}

/** Waits up to timeout for the threads started since earlier to end, and returns how many still
    run. JUCE's threads are detached: stopping one returns when its work is done, and the thread
    itself leaves the kernel's list a moment later (slower still under the sanitizers). */
inline std::size_t threadsStillRunningAfter (const std::set<std::string>& earlier, std::chrono::milliseconds timeout)
{
    waitUntil ([&] { return threadsStartedSince (earlier) == 0; }, timeout);
    return threadsStartedSince (earlier);
}

/** Waits up to timeout for no more than limit threads to run, and returns how many run then:
    a thread being replaced may still be leaving while its successor has started.
*/
inline std::size_t runningThreadsSettledTo (std::size_t limit, std::chrono::milliseconds timeout)
{
    waitUntil ([&] { return runningThreads() <= limit; }, timeout);
    return runningThreads();
}

} // namespace morvane::test
