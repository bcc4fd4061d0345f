#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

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

/** How much the outlines of a widget's glyphs are thickened: the typeface's extra-light
    strokes alone, a pixel or less wide, keep thin letters such as "x" and "T" under the
    contrast that text needs.
*/
inline constexpr float textStroke = 0.6f;

/** One line of text in the current font and colour, fitted into area (an ellipsis ends a line
    too wide for it), its glyphs thickened by textStroke.
*/
void drawLine (juce::Graphics& g, const juce::String& line, juce::Rectangle<float> area, juce::Justification justification);

/** Text centred in area without ellipsis; a line too wide for area is drawn smaller.
    placed maps area to the component's coordinates where g is transformed (for TextBoxLog);
    a text drawn a second time, in another colour under another clip, is not noted again.
*/
void drawCentred (juce::Graphics& g, const std::string& text, juce::Rectangle<float> area,
                  const juce::AffineTransform& placed = {}, bool noted = true);

/** One line of text as drawn: the box its glyphs take and the cell it was laid into, in the
    painting component's coordinates.
*/
struct TextBox
{
    juce::String line;
    juce::Rectangle<float> text;
    juce::Rectangle<float> cell;
};

/** While one exists, the texts painted on its thread are noted in it: a check of a page's
    layout paints the page and finds texts cut by their cell or lying over each other.
*/
class TextBoxLog
{
public:
    TextBoxLog();
    ~TextBoxLog();

    TextBoxLog (const TextBoxLog&) = delete;
    TextBoxLog& operator= (const TextBoxLog&) = delete;

    std::vector<TextBox> boxes;

private:
    TextBoxLog* outer;
};

/** Notes a line drawn in font with justification into cell, if a TextBoxLog listens. */
void noteText (const juce::Font& font, const juce::String& line, juce::Rectangle<float> cell,
               juce::Justification justification, const juce::AffineTransform& placed = {});

/** The ring around the control that has the keyboard focus: 2 pixels inside area, in a
    colour that stands out against the accent and the background.
*/
void drawFocusRing (juce::Graphics& g, juce::Rectangle<int> area);

} // namespace AbstractUI::WidgetDrawing
