/*
 * Builds what each of a layer's three outputs sends by taking, field by field, the layer's own
 * value when its override flag is set and the common layer's otherwise, then limiting each value
 * into its range.
 */
#include "app/model/OutputSettings.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    template <typename Value>
    Value pick (const AbstractUI::AtomicBoolValue& override, const std::atomic<Value>& own, const std::atomic<Value>& common)
    {
        return override.value ? own.load() : common.load();
    }

    float limited (float v, float lo, float hi)
    {
        // std::clamp passes NaN through because every comparison with it fails, so NaN reads as 0:
        // a linear curve or no smoothing.
        return std::isnan (v) ? 0.0f : std::clamp (v, lo, hi);
    }

    OutputSettings settingsOf (const SingleControl& own, const SingleControl& common, ControlAddress address, size_t output)
    {
        OutputSettings s;
        s.address = address;
        s.type = limitedOutputType (pick (own.override_type, own.type, common.type), output);
        s.parameter = std::min (pick (own.override_cc, own.parameter, common.parameter), maxParameter);
        // The range has no override flag, so the layer's own bounds are used, capped at 127: a
        // stored 200 becomes 127.
        s.min = std::min<std::uint8_t> (own.min, 127);
        s.max = std::min<std::uint8_t> (own.max, 127);
        s.curve = limited (pick (own.override_curve, own.curve, common.curve), -maxCurve, maxCurve);
        s.smoothingMs = limited (pick (own.override_smoothing, own.smoothing, common.smoothing), 0.0f, maxSmoothingMs);

        // A 14-bit controller n sends its LSB on n + 32, so n is capped at 31: 40 becomes 31.
        if (s.type == OutputType::cc14)
            s.address.controller = std::min (s.address.controller, maxFourteenBitController);

        return s;
    }
} // namespace

std::array<OutputSettings, 3> sentSettings (const Layer& common, const Layer& layer)
{
    const auto addresses = sentAddresses (common, layer);
    return { settingsOf (layer.x, common.x, addresses[0], 0), settingsOf (layer.y, common.y, addresses[1], 1),
             settingsOf (layer.hit, common.hit, addresses[2], 2) };
}

} // namespace morvane
