#pragma once

#include "abstract_ui/Action.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace AbstractUI::ViewModel
{

/** What a slider view shows and the actions it performs; the view owns no state. */
struct Slider
{
    float min = 0.0f;
    float max = 0.0f;
    float defaultValue = 0.0f;
    std::string title;
    bool shortTravel = false;
    std::uint64_t fontSize = 12;
    float position = 0.0f;  // normalised 0..1 between min and max
    bool customColour = false;
    std::string colour;
    std::function<std::string (float)> fnStringValue = [] (float v) { return std::to_string (v); };
    bool dimmed = false;
    bool bipolar = false;
    Action valueSet;      // the view: the user changed position
    Action valueChanged;  // the view: just before valueSet
    Action valueUpdate;   // a binding: position was set from the value
    bool enabled = true;
    Action appearanceChanged;
    std::atomic<bool> touched { false };
    Action touchChanged;
    std::string tooltip;  // what it changes and over which range: its tooltip and accessible name
    std::string disabledTooltip;  // said instead while disabled: why it does nothing now
    /** What the slider says now: its tooltip, or while disabled why it does nothing (if known). */
    const std::string& tooltipNow() const { return enabled || disabledTooltip.empty() ? tooltip : disabledTooltip; }
};

} // namespace AbstractUI::ViewModel
