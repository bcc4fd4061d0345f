#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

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

} // namespace morvane::test
