#include "app/engine/OutputShaping.h"

#include <algorithm>
#include <cmath>

namespace morvane::OutputShaping
{

namespace
{
    /** How steep the curve's ends are: at 1, half the way in takes 5% of the range. */
    constexpr float steepness = 6.0f;

    float scaleOf (OutputType type)
    {
        return isFourteenBit (type) ? 16384.0f : 128.0f;
    }
} // namespace

float curved (float v, float curve)
{
    const auto x = std::isnan (v) ? 0.0f : std::clamp (v, 0.0f, 1.0f);
    const auto k = steepness * std::clamp (std::isnan (curve) ? 0.0f : curve, -1.0f, 1.0f);

    if (std::fabs (k) < 1.0e-4f)
        return x;

    // (e^(kx) - 1) / (e^k - 1): a negative k mirrors a positive one.
    return std::clamp (std::expm1 (k * x) / std::expm1 (k), 0.0f, 1.0f);
}

float position (float v, const OutputSettings& settings)
{
    const auto lo = (float) std::min (settings.min, settings.max);
    const auto hi = (float) std::max (settings.min, settings.max);
    const auto s = std::clamp ((float) settings.min + ((float) settings.max - (float) settings.min) * curved (v, settings.curve), lo, hi);

    // A 7-bit value is the range's number itself; a 14-bit one the same fraction of 0..16384.
    return isFourteenBit (settings.type) ? s / 127.0f * 16384.0f : s;
}

std::uint16_t sentValue (float position, OutputType type)
{
    const auto top = scaleOf (type) - 1.0f;
    return (std::uint16_t) std::clamp (std::floor (position), 0.0f, top);
}

float glideStep (float tickSeconds, float smoothingMs, OutputType type)
{
    if (! (smoothingMs > 0.0f))
        return 1.0f;

    // After smoothingMs the distance left is at most the whole scale times e^-ln(2 scale): half a step.
    const auto rate = std::log (2.0f * scaleOf (type)) / (smoothingMs / 1000.0f);
    return std::clamp (-std::expm1 (-rate * tickSeconds), 0.0f, 1.0f);
}

} // namespace morvane::OutputShaping
