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
}

CommonLookAndFeel* DefaultCommonLookAndFeel()
{
    static CommonLookAndFeel lookAndFeel;
    return &lookAndFeel;
}

} // namespace AbstractUI
