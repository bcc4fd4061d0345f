#pragma once

#include "app/model/Layer.h"

#include <array>
#include <cstdint>

namespace morvane
{

/** Where one output's Control Changes go: a channel 1..16 and a controller number 0..127. */
struct ControlAddress
{
    std::uint8_t channel = 1;
    std::uint8_t controller = 0;

    bool operator== (const ControlAddress& other) const
    {
        return channel == other.channel && controller == other.controller;
    }
};

/** The addresses of a layer's X, Y and hit outputs: its own channels and controller numbers
    where it overrides them, the common (first) layer's elsewhere. A stored channel outside
    1..16 counts as the nearest one, a controller above 127 as 127. Any thread; allocates nothing.
*/
std::array<ControlAddress, 3> sentAddresses (const Layer& common, const Layer& layer);

} // namespace morvane
