#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace AbstractUI::WidgetDrawing
{

/** The alpha byte of translucent overlays and dimmed tracks. */
constexpr juce::uint8 overlayAlpha = 0x54;

/** (inset, inset, width − 2 × inset, height − 2 × inset), sizes clamped at zero. */
juce::Rectangle<float> inset (int width, int height, float inset);

/** The colour darkened by amount while disabled, unchanged otherwise. */
juce::Colour darkenedUnless (juce::Colour colour, bool enabled, float amount);

/** Fills a rounded rectangle; empty or inverted rectangles draw nothing. */
void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

/** The smallest a title shrinks to fit its frame. */
inline constexpr float minimumTextHeight = 11.0f;

/** Text centred in area without ellipsis; a line too wide for area is drawn smaller. */
void drawCentred (juce::Graphics& g, const std::string& text, juce::Rectangle<float> area);

/** The ring around the control that has the keyboard focus: 2 pixels inside area, in a
    colour that stands out against the accent and the background.
*/
void drawFocusRing (juce::Graphics& g, juce::Rectangle<int> area);

} // namespace AbstractUI::WidgetDrawing
