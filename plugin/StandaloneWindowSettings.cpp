#include "plugin/StandaloneWindowSettings.h"

namespace morvane
{

namespace
{
    // Not a memory block in JUCE's base-64 form (it has no size before a '.'): nothing to restore.
    const char* const placeholder = "";
} // namespace

StandaloneWindowSettings::StandaloneWindowSettings (const juce::File& settingsFile, const Options& settingsOptions,
                                                    std::function<void()> onResetToUse)
    : juce::PropertiesFile (settingsFile, settingsOptions), onReset (std::move (onResetToUse))
{
    setValue (windowStateKey, placeholder);
    saveIfNeeded();  // a copy that an older version left there goes now
}

void StandaloneWindowSettings::propertyChanged()
{
    if (containsKey (windowStateKey) && getValue (windowStateKey) == placeholder)
    {
        juce::PropertiesFile::propertyChanged();
        return;
    }

    const auto reset = ! containsKey (windowStateKey);
    setValue (windowStateKey, placeholder);  // comes back here with the placeholder in place

    if (reset && onReset != nullptr)
        onReset();
}

} // namespace morvane
