#pragma once

#include "abstract_ui/AbstractUIComponent.h"

#include <gtest/gtest.h>

namespace AbstractUI::test
{

/** A view attached to a component of its own at a size, to render and to click. */
struct AttachedView
{
    AttachedView (ViewBase& view, int width, int height) : component (&view)
    {
        component.setBounds (0, 0, width, height);
    }

    juce::Image render()
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    /** A click of the first pointer source at a pixel, optionally held down. */
    void press (int x, int y) { component.hitDown (1, { x, y }); }
    void release (int x, int y) { component.hitUp (1, { x, y }); }

    AbstractUIComponent component;
};

inline int channelDistance (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()),
                       std::abs (a.getAlpha() - b.getAlpha()) });
}

/** The pixel at (x, y) matches expected within a small rounding tolerance. */
inline testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                         int tolerance = 3)
{
    const auto actual = image.getPixelAt (x, y);

    if (channelDistance (actual, expected) <= tolerance)
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                       << ", expected " << expected.toDisplayString (true);
}

} // namespace AbstractUI::test
