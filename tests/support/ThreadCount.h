#pragma once

#include <cstddef>
#include <filesystem>

namespace morvane::test
{

/** The threads of this process as the kernel lists them (Linux). */
inline std::size_t runningThreads()
{
    std::size_t count = 0;

    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator ("/proc/self/task"))
        ++count;

    return count;
}

} // namespace morvane::test
