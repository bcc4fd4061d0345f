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

/** Text centred in area without ellipsis. */
void drawCentred (juce::Graphics& g, const std::string& text, juce::Rectangle<float> area);

} // namespace AbstractUI::WidgetDrawing
