#pragma once

#include "abstract_ui/ViewBase.h"

#include <juce_graphics/juce_graphics.h>

namespace AbstractUI::View
{

/** A vertical divider line through the middle of its frame. */
class VLine : public ViewBase
{
public:
    VLine();

    static void paint (juce::Graphics& g, int width, int height);
};

} // namespace AbstractUI::View
