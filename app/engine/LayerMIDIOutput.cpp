#include "app/engine/LayerMIDIOutput.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    std::uint8_t channelOf (const SingleControl& own, const SingleControl& common)
    {
        return own.override_channel.value ? own.channel.load() : common.channel.load();
    }

    std::uint8_t controllerOf (const SingleControl& own, const SingleControl& common)
    {
        return own.override_cc.value ? own.cc.load() : common.cc.load();
    }

    /** Channels outside 1..16 would turn the status byte into another message: 0 counts as 1,
        anything above 16 as 16.
    */
    std::uint8_t statusByte (std::uint8_t channel)
    {
        return static_cast<std::uint8_t> (0xAF + std::clamp<std::uint8_t> (channel, 1, 16));
    }

    AExtras::TimedRawMIDIData message (std::uint64_t time, std::uint8_t channel, std::uint8_t controller,
                                       std::uint8_t value, size_t output)
    {
        return { time, { statusByte (channel), std::min<std::uint8_t> (controller, 127), value }, (std::uint8_t) output, false };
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

std::array<LayerMIDIOutput::Address, 3> LayerMIDIOutput::addresses() const
{
    const auto& own = *layer;
    const auto& common = *commonLayer;
    const bool shareXChannel = own.commonChannel.value;

    const auto channelX = channelOf (own.x, common.x);
    auto channelY = own.y.override_channel.value ? own.y.channel.load()
                                                 : (shareXChannel ? common.x.channel.load() : common.y.channel.load());
    auto channelHit = own.hit.override_channel.value
                          ? own.hit.channel.load()
                          : (shareXChannel ? common.x.channel.load() : common.hit.channel.load());

    if (own.override_commonChannel.value && shareXChannel)
        channelY = channelHit = channelX;

    return { { { channelX, controllerOf (own.x, common.x) },
               { channelY, controllerOf (own.y, common.y) },
               { channelHit, controllerOf (own.hit, common.hit) } } };
}

void LayerMIDIOutput::generate (std::uint64_t sampleIndex)
{
    const auto& own = *layer;
    const auto sendTo = addresses();
    const SingleControl* controls[] = { &own.x, &own.y, &own.hit };
    const float values[] = { midiX.value, midiY.value, midiHit.value };
    std::uint8_t* lastBytes[] = { &lastX, &lastY, &lastHit };

    for (size_t k = 0; k < 3; ++k)
    {
        const auto byte = controlValueByte (values[k], controls[k]->min, controls[k]->max);

        if (byte != *lastBytes[k])
            messages.push_back (message (sampleIndex, sendTo[k].channel, sendTo[k].controller, byte, k));

        *lastBytes[k] = byte;
    }
}

void LayerMIDIOutput::resend (size_t output, std::uint64_t sampleIndex)
{
    const std::uint8_t lastBytes[] = { lastX, lastY, lastHit };

    if (output >= 3 || lastBytes[output] == 0xFF)
        return;

    const auto sendTo = addresses()[output];
    messages.push_back (message (sampleIndex, sendTo.channel, sendTo.controller, lastBytes[output], output));
    messages.back().resent = true;
}

} // namespace morvane
