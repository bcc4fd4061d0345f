/*
 * Helpers that widgets paint with: inset rectangles, rounded fills, glyph-stroked text and the
 * focus ring. Text drawn through drawCentred or noteText is also recorded in the innermost live
 * TextBoxLog of the painting thread, a thread-local stack that each log pushes on construction and
 * pops on destruction.
 */
#include "abstract_ui/WidgetDrawing.h"

#include <algorithm>

namespace AbstractUI::WidgetDrawing
{

juce::Rectangle<float> inset (int width, int height, float inset)
{
    // A width of 10 with an inset of 6 gives a width of 0 rather than -2.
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

void drawCentred (juce::Graphics& g, const std::string& text, juce::Rectangle<float> area, const juce::AffineTransform& placed,
                  bool noted)
{
    const auto line = juce::String::fromUTF8 (text.c_str());
    const auto font = g.getCurrentFont();
    const auto width = font.getStringWidthFloat (line);

    // A title wider than its frame gets smaller rather than clipped, down to a size still read.
    if (width > area.getWidth() && ! line.containsChar ('\n'))
        g.setFont (font.withHeight (std::max (font.getHeight() * area.getWidth() / width, minimumTextHeight)));

    if (noted)
        noteText (g.getCurrentFont(), line, area, juce::Justification::centred, placed);

    drawLine (g, line, area, juce::Justification::centred);
    // The caller's font is restored, so the shrinking never leaks into later drawing.
    g.setFont (font);
}

void drawLine (juce::Graphics& g, const juce::String& line, juce::Rectangle<float> area, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    // The glyphs are kept to one line with a minimum horizontal scale of 1.0, so text that
    // overflows is cut short with an ellipsis rather than squeezed.
    glyphs.addFittedText (g.getCurrentFont(), line, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification, 1, 1.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    // The stroke goes after the fill, so it adds textStroke of width around every outline.
    g.fillPath (outline);
    g.strokePath (outline, juce::PathStrokeType (textStroke));
}

namespace
{
    thread_local TextBoxLog* currentLog = nullptr;
}

TextBoxLog::TextBoxLog() : outer (currentLog)
{
    // Logs must be destroyed in reverse order of creation, because each restores the log that was
    // current when it was built.
    currentLog = this;
}

TextBoxLog::~TextBoxLog()
{
    currentLog = outer;
}

void noteText (const juce::Font& font, const juce::String& line, juce::Rectangle<float> cell,
               juce::Justification justification, const juce::AffineTransform& placed)
{
    // Lines that are empty or only whitespace are skipped, as is all text when no log exists on
    // this thread.
    if (currentLog == nullptr || line.trim().isEmpty())
        return;

    const auto size = juce::Rectangle<float> (font.getStringWidthFloat (line), font.getHeight());
    // The box is the text's own size placed inside the cell by the justification; both are then
    // mapped into component coordinates.
    const auto box = justification.appliedToRectangle (size, cell);
    currentLog->boxes.push_back ({ line, box.transformedBy (placed), cell.transformedBy (placed) });
}

void drawFocusRing (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (juce::Colour (0xFFFFC857));
    // Shrinking the area by 1 with a 2-pixel stroke centres the stroke on that edge, so the ring
    // covers the outer 2 pixels of the area.
    g.drawRoundedRectangle (area.toFloat().reduced (1.0f), 5.0f, 2.0f);
}

} // namespace AbstractUI::WidgetDrawing
