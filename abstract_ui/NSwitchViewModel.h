#pragma once

#include "abstract_ui/Action.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AbstractUI::ViewModel
{

/** A segmented switch: one segment per option, left to right. The view reports hits;
    the switch's controller decides what becomes selected.
*/
struct NSwitch
{
    explicit NSwitch (std::vector<std::string> optionTexts) : options (std::move (optionTexts)) {}

    std::vector<std::string> options;
    float fontSize = 14.0f;
    std::uint64_t selected = 0;
    bool innerFrame = false;
    bool enabled = true;
    Action selectedChanged;  // whoever changes selected or enabled performs it
    Action valueChanged;     // the view repaints
    Action hitDown;          // the view, after storing hitIndex
    Action hitUp;            // the view, after storing hitIndex
    Action doubleHit;
    /** Segment under the last hit; out of range when the hit lay outside the switch. */
    std::uint64_t hitIndex = 0;
    std::string tooltip;                       // what the switch chooses: its accessible name
    std::vector<std::string> segmentTooltips;  // what each segment does, one per option
};

} // namespace AbstractUI::ViewModel
