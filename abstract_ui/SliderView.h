#pragma once

#include "abstract_ui/SliderViewModel.h"
#include "abstract_ui/ViewBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace AbstractUI::View
{

/** Draws a ViewModel::Slider, horizontal when wider than high, and sets its position
    where the pointer is: there is no relative dragging.
*/
class Slider : public ViewBase
{
public:
    explicit Slider (ViewModel::Slider& sliderModel);

    void paint (juce::Graphics& g, int width, int height);

    /** Sets the position as a user's change does (clamped to 0..1); nothing while disabled. */
    void setPosition (float position);
    /** The value the position stands for, between min and max. */
    double value() const;

    ViewModel::Slider& model;
    ActionFunction action_valueUpdate;

private:
    void moveTo (const Hit& hit);
    void release();
    void restoreDefault();
    juce::Rectangle<float> barRectangle (float width, float height) const;
    /** The title, noted for a TextBoxLog unless noted is false (the same title drawn again). */
    void drawTitle (juce::Graphics& g, int width, int height, bool noted) const;
    bool keyPressed (const juce::KeyPress& key);
    std::unique_ptr<juce::AccessibilityHandler> accessibility (juce::Component& c);

    juce::Component::SafePointer<juce::Component> component;
};

} // namespace AbstractUI::View
