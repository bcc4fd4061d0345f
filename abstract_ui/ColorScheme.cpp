/*
 * Hands out one function-local scheme and builds fonts from its typeface at a requested height.
 */
#include "abstract_ui/ColorScheme.h"

namespace AbstractUI
{

ColorScheme* ColorScheme::instance()
{
    static ColorScheme scheme;
    return &scheme;
}

juce::Font ColorScheme::font (float height) const
{
    return juce::Font (typeface).withHeight (height);
}

} // namespace AbstractUI
