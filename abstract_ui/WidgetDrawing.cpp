#include "abstract_ui/WidgetDrawing.h"

#include <algorithm>

namespace AbstractUI::WidgetDrawing
{

juce::Rectangle<float> inset (int width, int height, float inset)
{
    return { inset,
             inset,
             std::max (static_cast<float> (width) - 2.0f * inset, 0.0f),
             std::max (static_cast<float> (height) - 2.0f * inset, 0.0f) };
}

juce::Colour darkenedUnless (juce::Colour colour, bool enabled, float amount)
{
    return enabled ? colour : colour.darker (amount);
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
        g.fillRoundedRectangle (area, cornerSize);
}

void drawCentred (juce::Graphics& g, const std::string& text, juce::Rectangle<float> area)
{
    const auto line = juce::String::fromUTF8 (text.c_str());
    const auto font = g.getCurrentFont();
    const auto width = font.getStringWidthFloat (line);

    // A title wider than its frame gets smaller rather than clipped, down to a size still read.
    if (width > area.getWidth() && ! line.containsChar ('\n'))
        g.setFont (font.withHeight (std::max (font.getHeight() * area.getWidth() / width, minimumTextHeight)));

    g.drawText (line, area, juce::Justification::centred, false);
    g.setFont (font);
}

void drawFocusRing (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (juce::Colour (0xFFFFC857));
    g.drawRoundedRectangle (area.toFloat().reduced (1.0f), 5.0f, 2.0f);
}

} // namespace AbstractUI::WidgetDrawing
