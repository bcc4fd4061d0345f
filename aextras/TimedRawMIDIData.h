#pragma once

#include <array>
#include <cstdint>

namespace AExtras
{

/** One short MIDI message and the sample of the block at which it was generated.
    The bytes are held in place, so building or copying a message never allocates.
*/
struct TimedRawMIDIData
{
    std::uint64_t time = 0;
    std::array<std::uint8_t, 3> bytes {};
    std::uint8_t output = 0;  // which output of its layer made it: 0 X, 1 Y, 2 hit
    bool resent = false;      // sent again on request, which a muted output lets through

    /** How many of the bytes the message has: two for a program change and channel pressure. */
    int size() const
    {
        const auto kind = bytes[0] & 0xF0;
        return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
    }
};

/** A Control Change as a port's queue holds it. */
struct ControlChange
{
    std::uint8_t channel = 1;  // 1..16
    std::uint8_t controller = 0;
    std::uint8_t value = 0;
    /** When it leaves, on juce::Time::getMillisecondCounterHiRes(); 0 (or any past time): at once. */
    double time = 0.0;
};

} // namespace AExtras
