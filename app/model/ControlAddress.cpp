/*
 * Works out the MIDI channel and controller on which a layer's X, Y and hit outputs send. Each
 * value is taken from the layer itself when its override flag is set and from the common layer
 * otherwise. The layer's shared-channel flags can then move Y and hit onto X's channel, and the
 * result is limited into MIDI's ranges.
 */
#include "app/model/ControlAddress.h"

#include <algorithm>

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

    ControlAddress address (std::uint8_t channel, std::uint8_t controller)
    {
        // The stored bytes are limited rather than rejected: channel 0 becomes 1, channel 20
        // becomes 16, and controller 200 becomes 127.
        return { std::clamp<std::uint8_t> (channel, 1, 16), std::min<std::uint8_t> (controller, 127) };
    }
} // namespace

std::array<ControlAddress, 3> sentAddresses (const Layer& common, const Layer& own)
{
    // When set, a Y or hit output that does not override its own channel takes the common layer's
    // X channel instead of the common layer's Y or hit channel.
    const bool shareXChannel = own.commonChannel.value;

    const auto channelX = channelOf (own.x, common.x);
    auto channelY = own.y.override_channel.value ? own.y.channel.load()
                                                 : (shareXChannel ? common.x.channel.load() : common.y.channel.load());
    auto channelHit = own.hit.override_channel.value
                          ? own.hit.channel.load()
                          : (shareXChannel ? common.x.channel.load() : common.hit.channel.load());

    // With both flags set, Y and hit take X's channel even over their own channel overrides. For
    // example, X on channel 3 and Y overriding to channel 5 both send on channel 3. Controller
    // numbers are never shared this way.
    if (own.override_commonChannel.value && shareXChannel)
        channelY = channelHit = channelX;

    return { address (channelX, controllerOf (own.x, common.x)), address (channelY, controllerOf (own.y, common.y)),
             address (channelHit, controllerOf (own.hit, common.hit)) };
}

} // namespace morvane
