#pragma once

#include <juce_graphics/juce_graphics.h>

namespace AbstractUI
{

/** The embedded Nunito face, loaded from the program's own data once per process. */
juce::Typeface::Ptr getNunitoFont();

/** A typeface with the symbol glyphs of symbol-titled buttons (arrows, squares, circles).
    The one place that names the installed font used for them.
*/
juce::Font getSymbolFont (float height);

} // namespace AbstractUI
