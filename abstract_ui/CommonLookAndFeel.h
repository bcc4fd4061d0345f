#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace AbstractUI
{

/** JUCE's look and feel in the colours and the typeface of the ColorScheme, for the JUCE
    widgets the interface still uses (scroll bars, dialogs).
*/
class CommonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CommonLookAndFeel();
    ~CommonLookAndFeel() override;

    /** Takes the scheme's current colours and typeface; call again after changing the scheme. */
    void updateColorScheme();
};

/** The process's one CommonLookAndFeel, made on first use and destroyed at process exit. */
CommonLookAndFeel* DefaultCommonLookAndFeel();

} // namespace AbstractUI
