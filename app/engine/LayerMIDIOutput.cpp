#include "app/engine/LayerMIDIOutput.h"

#include "app/model/ControlAddress.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    AExtras::TimedRawMIDIData message (std::uint64_t time, ControlAddress address, std::uint8_t value, size_t output)
    {
        return { time, { static_cast<std::uint8_t> (0xAF + address.channel), address.controller, value },
                 static_cast<std::uint8_t> (output), false };
    }
} // namespace

std::uint8_t controlValueByte (float v, std::uint8_t min, std::uint8_t max)
{
    const auto lo = static_cast<float> (std::min (min, max));
    const auto hi = static_cast<float> (std::max (min, max));
    const auto s = static_cast<float> (min) + (static_cast<float> (max) - static_cast<float> (min)) * v;

    // A NaN value counts as the bottom of the range.
    const auto limited = std::isnan (s) ? lo : std::clamp (s, lo, hi);
    return std::min<std::uint8_t> (static_cast<std::uint8_t> (limited), 127);
}

LayerMIDIOutput::LayerMIDIOutput (std::shared_ptr<Layer> common, std::shared_ptr<Layer> sentLayer)
    : commonLayer (std::move (common)), layer (std::move (sentLayer))
{
    midiX.value = layer->outputX.value.load();
    midiY.value = layer->outputY.value.load();
    midiHit.value = layer->outputHit.value.load();
    messages.reserve (reservedMessages);
}

void LayerMIDIOutput::continueFrom (const LayerMIDIOutput& previous)
{
    lastX = previous.lastX;
    lastY = previous.lastY;
    lastHit = previous.lastHit;
}

void LayerMIDIOutput::generate (std::uint64_t sampleIndex)
{
    const auto& own = *layer;
    const auto sendTo = sentAddresses (*commonLayer, own);
    const SingleControl* controls[] = { &own.x, &own.y, &own.hit };
    const float values[] = { midiX.value, midiY.value, midiHit.value };
    std::uint8_t* lastBytes[] = { &lastX, &lastY, &lastHit };

    for (size_t k = 0; k < 3; ++k)
    {
        const auto byte = controlValueByte (values[k], controls[k]->min, controls[k]->max);

        if (byte != *lastBytes[k])
            messages.push_back (message (sampleIndex, sendTo[k], byte, k));

        *lastBytes[k] = byte;
    }
}

void LayerMIDIOutput::resend (size_t output, std::uint64_t sampleIndex)
{
    const std::uint8_t lastBytes[] = { lastX, lastY, lastHit };

    if (output >= 3 || lastBytes[output] == 0xFF)
        return;

    messages.push_back (message (sampleIndex, sentAddresses (*commonLayer, *layer)[output], lastBytes[output], output));
    messages.back().resent = true;
}

} // namespace morvane
