#pragma once

#include "abstract_ui/NSwitchViewModel.h"
#include "abstract_ui/ViewBase.h"

#include <juce_graphics/juce_graphics.h>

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

    ViewModel::NSwitch& model;
    ActionFunction action_valueChanged;
    ActionFunction action_enabledChanged;
};

} // namespace AbstractUI::View
