#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace morvane
{

/** The settings of JUCE's standalone window (audio setup, window position), without the
    window's own copy of the project.

    The standalone app keeps its project in its own property file, saved in the background;
    the window would save another copy under "filterState" when it closes and restore it over
    that file at the next start. These settings hold a placeholder there instead, which the
    window cannot restore, and put it back whenever the window stores a copy. The window removes
    the entry only to reset to the default state: then onReset runs, after the old instance has
    gone and before the new one starts.
*/
class StandaloneWindowSettings : public juce::PropertiesFile
{
public:
    StandaloneWindowSettings (const juce::File& settingsFile, const Options& settingsOptions,
                              std::function<void()> onResetToUse);

    static constexpr const char* windowStateKey = "filterState";

private:
    void propertyChanged() override;

    std::function<void()> onReset;
};

} // namespace morvane
