#pragma once

#include "abstract_ui/Values.h"

#include <atomic>
#include <cstdint>

namespace morvane
{

/** What one output sends: its address and range, and how its values are shaped and sent.
    action is performed once after any of them was written.
*/
struct BaseSingleControl
{
    std::atomic<std::uint8_t> channel { 0 };
    std::atomic<std::uint8_t> cc { 0 };  // the controller number; for "note" the note number
    std::atomic<std::uint8_t> min { 0 };
    std::atomic<std::uint8_t> max { 127 };
    std::atomic<std::uint8_t> type { 0 };           // an OutputType
    std::atomic<float> curve { 0.0f };              // -1..1, 0 linear
    std::atomic<float> smoothing { 0.0f };          // milliseconds, 0 off
    std::atomic<std::uint16_t> parameter { 0 };     // the NRPN parameter number, 0..16383
    AbstractUI::Action action;
};

/** A layer's output address with the flags that select its own values over the common ones. */
struct SingleControl : BaseSingleControl
{
    AbstractUI::AtomicBoolValue override_channel;
    AbstractUI::AtomicBoolValue override_cc;
    AbstractUI::AtomicBoolValue override_min;
    AbstractUI::AtomicBoolValue override_max;
    AbstractUI::AtomicBoolValue override_type;
    AbstractUI::AtomicBoolValue override_curve;
    AbstractUI::AtomicBoolValue override_smoothing;
};

} // namespace morvane
