#pragma once

#include "app/model/OutputSettings.h"

#include <cstdint>

namespace morvane
{

/** How an output's value (0..1) becomes the number it sends: the curve, then the range, then the
    output's resolution. Values live on a continuous scale of steps (0..128 for 7-bit types,
    0..16384 for 14-bit ones) where smoothing glides; the value sent is that position made whole.
*/
namespace OutputShaping
{
    /** v limited to 0..1 (NaN counts as 0) and bent: 0 is linear, towards -1 logarithmic (a fast
        start), towards 1 exponential (a slow start). Keeps 0 and 1 where they are.
    */
    float curved (float v, float curve);

    /** The position on the output's scale of v: curved, then between min and max (min above max
        runs downwards).
    */
    float position (float v, const OutputSettings& settings);

    /** The whole value sent for a position: 0..127, or 0..16383 for 14-bit types. */
    std::uint16_t sentValue (float position, OutputType type);

    /** The fraction of the way to its target that a smoothed value covers in one control tick:
        a one-pole glide that arrives within half a step of any target in smoothingMs.
    */
    float glideStep (float tickSeconds, float smoothingMs, OutputType type);

    /** Positions this close to their target have arrived. */
    constexpr float arrival = 0.5f;
} // namespace OutputShaping

} // namespace morvane
