#pragma once

#include "abstract_ui/ButtonViewModel.h"
#include "abstract_ui/ViewBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace AbstractUI::View
{

/** Draws a ViewModel::Button and performs its pressed and released actions. It never
    changes on itself: controllers and bindings do.
*/
class Button : public ViewBase
{
public:
    explicit Button (ViewModel::Button& buttonModel);

    void paint (juce::Graphics& g, int width, int height);

    /** What the tooltip and a screen reader say now: why it does nothing while disabled. */
    std::string tooltipNow() const;
    /** A press and release, as a click or the keyboard gives; nothing while disabled. */
    void click();

    ViewModel::Button& model;
    ActionFunction action_valueChanged;
    ActionFunction action_enabledChanged;

private:
    /** The rounded outline, with the corners of its place in a row of buttons. */
    juce::Path shape (int width, int height, float inset) const;
    std::unique_ptr<juce::AccessibilityHandler> accessibility (juce::Component& c);
    void syncEnabled();
    /** Lets go of a button held from the keyboard once neither key is down or the focus left. */
    void releaseKey();

    juce::Component::SafePointer<juce::Component> component;
    bool keyHeld = false;
};

} // namespace AbstractUI::View
