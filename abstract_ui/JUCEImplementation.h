#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace AbstractUI
{

/** How a view configures and draws its JUCE component. */
struct JUCEImplementation
{
    /** Called once when the view's component is made. */
    std::function<void (juce::Component&)> fnInit = [] (juce::Component&) {};
    /** Draws the view into its component; message thread. */
    std::function<void (juce::Component&, juce::Graphics&)> fnPaint = [] (juce::Component&, juce::Graphics&) {};
    /** Describes the view to screen readers; empty for views that only hold others. */
    std::function<std::unique_ptr<juce::AccessibilityHandler> (juce::Component&)> fnAccessibility;
    /** Handles a key while the view has the keyboard focus, returning whether it used it;
        a view with one takes part in the focus order. Message thread.
    */
    std::function<bool (const juce::KeyPress&)> fnKey;
    /** Called when a key goes up or down while the view has the focus, and when it loses the
        focus (a key held then counts as let go). Message thread.
    */
    std::function<void()> fnKeyState = [] {};
};

} // namespace AbstractUI
