#pragma once

#include "abstract_ui/Values.h"

#include <cstdint>
#include <string>

namespace AbstractUI::ViewModel
{

/** What a push or toggle button shows and the actions its view performs. */
struct Button
{
    std::string title;
    float fontSize = 18.0f;
    bool highlight = false;   // drawn like on
    bool innerFrame = false;  // a second, inner outline while off
    bool enabled = true;
    Action enabledChanged;    // whoever changes enabled performs it
    bool customColours = false;
    std::string colour;         // fill and frame while customColours, e.g. "0xFF202020"
    std::string onTextColour;   // text while on or pressed; empty keeps the scheme's
    std::string offTextColour;  // text while off; empty keeps the scheme's
    Action titleChanged;        // whoever changes title performs it
    Action pressed;             // the view: a hit went down on the enabled button
    Action released;            // the view: that hit went up (the click)
    BoolValue on;               // the toggle state shown; written by controllers and bindings
    std::int32_t cornerStyle = 0;  // 0 alone, 1 first of a row, 2 middle, 3 last
    float disabledDarkening = 1.0f;  // colours are darkened by 3 × this while disabled
    bool symbolFont = false;         // draw title in the symbol font at height 18
    std::string tooltip;             // what it does, in a few words: its tooltip and accessible name
    std::string disabledTooltip;     // said instead while disabled: why it does nothing now
    bool toggles = false;            // on is a setting it switches, not the state of a press
};

} // namespace AbstractUI::ViewModel
