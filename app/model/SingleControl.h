#pragma once

#include "abstract_ui/Values.h"

#include <atomic>
#include <cstdint>

namespace morvane
{

/** The Control Change address of one output; action is performed once after all four are written. */
struct BaseSingleControl
{
    std::atomic<std::uint8_t> channel { 0 };
    std::atomic<std::uint8_t> cc { 0 };
    std::atomic<std::uint8_t> min { 0 };
    std::atomic<std::uint8_t> max { 127 };
    AbstractUI::Action action;
};

/** A layer's output address with the flags that select its own values over the common ones. */
struct SingleControl : BaseSingleControl
{
    AbstractUI::AtomicBoolValue override_channel;
    AbstractUI::AtomicBoolValue override_cc;
    AbstractUI::AtomicBoolValue override_min;
    AbstractUI::AtomicBoolValue override_max;
};

} // namespace morvane
