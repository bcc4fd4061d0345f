#pragma once

#include "abstract_ui/Values.h"

namespace morvane
{

/** State of the setup page. */
struct Setup
{
    Setup()
    {
        midiOutput.value = "morvane-ff";
        controlFrequency.value = 200;
        editorWidth.value = 932;
        editorHeight.value = 430;
    }

    AbstractUI::AtomicSizeTValue localGroup;                // output group selection
    AbstractUI::StringValue midiOutput;                     // name of the standalone MIDI output port
    AbstractUI::AtomicSizeTValue controlFrequency;          // control-rate selection
    AbstractUI::AtomicSizeTValue layerControlSelection;     // which layer control the main page shows
    AbstractUI::AtomicSizeTValue layerEditSliderSelection;  // which value the layer editor's slider edits
    AbstractUI::AtomicSizeTValue editorWidth;               // the editor's size when it was last open, pixels
    AbstractUI::AtomicSizeTValue editorHeight;
};

} // namespace morvane
