#include "abstract_ui/Typefaces.h"

#include <EmbeddedFonts.h>

namespace AbstractUI
{

juce::Typeface::Ptr getNunitoFont()
{
    static const auto typeface = []
    {
        int size = 0;
        const auto* data = AbstractUI::EmbeddedFonts::getNamedResource ("Nunito_ttf", size);
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }();

    return typeface;
}

juce::Font getSymbolFont (float height)
{
    // DejaVu Sans covers the geometric shapes and arrows and is installed everywhere we build.
    return juce::Font ("DejaVu Sans", height, juce::Font::plain);
}

} // namespace AbstractUI
