#pragma once

#include "abstract_ui/Values.h"

#include <cstdint>

namespace AbstractUI
{

/** Playback settings of one recorded motion. */
struct AutomationChannelSettings
{
    AutomationChannelSettings()
    {
        end.value = 1.0f;
        speed.value = 1.0f;
        mix.value = 1.0f;
        loop.value = true;
    }

    AtomicBoolValue play;
    AtomicFloatValue start;   // fraction 0..1 of the motion's length
    AtomicFloatValue end;
    AtomicFloatValue speed;   // points advanced per playback step
    AtomicBoolValue reverse;
    AtomicBoolValue ping;     // turn back at each end of the range
    AtomicBoolValue trigger;  // performing its action restarts the motion
    AtomicFloatValue mix;     // weight of the motion in the output
    AtomicBoolValue loop;

    // Kept only so that a document's "cc", "min" and "max" survive a read and a write.
    std::uint8_t cc = 0;
    std::uint8_t min = 0;
    std::uint8_t max = 0;
};

} // namespace AbstractUI
