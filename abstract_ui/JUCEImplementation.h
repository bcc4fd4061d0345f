#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace AbstractUI
{

/** How a view configures and draws its JUCE component. */
struct JUCEImplementation
{
    /** Called once when the view's component is made. */
    std::function<void (juce::Component&)> fnInit = [] (juce::Component&) {};
    /** Draws the view into its component; message thread. */
    std::function<void (juce::Component&, juce::Graphics&)> fnPaint = [] (juce::Component&, juce::Graphics&) {};
};

} // namespace AbstractUI
