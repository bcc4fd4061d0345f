/*
 * Copies the shared colour scheme into a JUCE V4 look and feel, both at construction and on each
 * later updateColorScheme call, and hands out one process-wide instance from a function-local
 * static.
 */
#include "abstract_ui/CommonLookAndFeel.h"

#include "abstract_ui/ColorScheme.h"

namespace AbstractUI
{

CommonLookAndFeel::CommonLookAndFeel()
{
    updateColorScheme();
}

CommonLookAndFeel::~CommonLookAndFeel() = default;

void CommonLookAndFeel::updateColorScheme()
{
    const auto& scheme = *ColorScheme::instance();

    // In V4 slot order: the window, widget and menu backgrounds take background, outline takes
    // accent, and default and menu text take text.
    setColourScheme ({ scheme.background,
                       scheme.background,
                       scheme.background,
                       scheme.accent,
                       scheme.text,
                       scheme.fill,
                       scheme.highlightedText,
                       scheme.highlightedFill,
                       scheme.text });
    setDefaultSansSerifTypeface (scheme.typeface);

    // Tooltips read as the page's own text on a lighter panel of it.
    setColour (juce::TooltipWindow::backgroundColourId, scheme.background.brighter (0.6f));
    setColour (juce::TooltipWindow::textColourId, scheme.text);
    setColour (juce::TooltipWindow::outlineColourId, scheme.text.withAlpha (0.5f));
}

CommonLookAndFeel* DefaultCommonLookAndFeel()
{
    static CommonLookAndFeel lookAndFeel;
    return &lookAndFeel;
}

} // namespace AbstractUI
