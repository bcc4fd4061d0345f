#pragma once

#include "app/model/ControlAddress.h"
#include "app/model/OutputType.h"

#include <array>

namespace morvane
{

/** Everything that decides what one output sends, as it is in force: the address of
    sentAddresses(), the type, curve and smoothing of the common (first) layer unless the layer
    overrides them, and the layer's own range. Every value is within its range: a 14-bit
    controller is at most 31. Any thread; allocates nothing.
*/
struct OutputSettings
{
    ControlAddress address;
    OutputType type = OutputType::cc;
    std::uint16_t parameter = 0;
    std::uint8_t min = 0;
    std::uint8_t max = 127;
    float curve = 0.0f;
    float smoothingMs = 0.0f;
};

/** The settings of a layer's X, Y and hit outputs. */
std::array<OutputSettings, 3> sentSettings (const Layer& common, const Layer& layer);

} // namespace morvane
