#pragma once

#include <juce_graphics/juce_graphics.h>

namespace AbstractUI
{

/** The colours and the typeface of every widget, one set for the whole process.

    The application writes the members on the message thread before the interface is
    first drawn; drawing reads them on the message thread.
*/
struct ColorScheme
{
    /** Made on first use (thread-safe), destroyed at process exit. */
    static ColorScheme* instance();

    /** The scheme typeface at a text height. */
    juce::Font font (float height) const;

    juce::Colour background { 0xFF202020 };       // window and page background, slider track, disabled veil
    juce::Colour accent { 0xFF5020FF };           // button fill when on, switch and list selection
    juce::Colour text { 0xFFE0E0E0 };             // texts, outlines, divider lines, pressed overlay
    juce::Colour highlightedText { 0xFFE0E0E0 };  // text on the accent: a button that is on, a selected segment or row
    juce::Colour fill { 0xFFC0C0C0 };             // default fill of the look and feel
    juce::Colour highlightedFill { 0xFFB8B8E6 };  // highlighted fill of the look and feel
    juce::Typeface::Ptr typeface = juce::Font (14.0f).getTypefacePtr();
};

} // namespace AbstractUI
