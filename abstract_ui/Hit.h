#pragma once

#include <cstdint>
#include <limits>

namespace AbstractUI
{

/** One pointer contact; positions are normalised to the view's size (0 left or top,
    1 right or bottom) and are not clamped, so a drag beyond the view leaves 0..1.
*/
struct Hit
{
    static constexpr std::uint64_t unassigned = std::numeric_limits<std::uint64_t>::max();

    float x = 0.0f;
    float y = 0.0f;
    std::uint64_t id = unassigned;  // the pointer source's index plus one
    float startX = 0.0f;
    float startY = 0.0f;
};

} // namespace AbstractUI
