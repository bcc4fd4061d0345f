#pragma once

#include "abstract_ui/ButtonViewModel.h"
#include "abstract_ui/ViewBase.h"

#include <juce_graphics/juce_graphics.h>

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

    ViewModel::Button& model;
    ActionFunction action_valueChanged;
    ActionFunction action_enabledChanged;

private:
    /** The rounded outline, with the corners of its place in a row of buttons. */
    juce::Path shape (int width, int height, float inset) const;
};

} // namespace AbstractUI::View
