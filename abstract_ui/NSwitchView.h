#pragma once

#include "abstract_ui/NSwitchViewModel.h"
#include "abstract_ui/ViewBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace AbstractUI::View
{

/** Draws a ViewModel::NSwitch and reports the segment under each hit. */
class NSwitch : public ViewBase
{
public:
    explicit NSwitch (ViewModel::NSwitch& switchModel);

    void paint (juce::Graphics& g, int width, int height);

    /** The segment at a normalised x, or an index past the options for a position outside. */
    std::uint64_t segmentAt (float x) const;
    /** A hit down and up on a segment, as a click or the keyboard gives; nothing while disabled. */
    void pressSegment (std::uint64_t segment);

    ViewModel::NSwitch& model;
    /** The segment the keyboard presses: arrows move it while the switch has the focus. */
    std::uint64_t keyboardSegment = 0;
    ActionFunction action_valueChanged;
    ActionFunction action_enabledChanged;

private:
    bool keyPressed (const juce::KeyPress& key);
    std::unique_ptr<juce::AccessibilityHandler> accessibility (juce::Component& c);
    std::string tooltipOf (std::uint64_t segment) const;
};

} // namespace AbstractUI::View
