#pragma once

#include <juce_core/juce_core.h>

namespace AExtras::test
{

/** A fresh folder under the temporary folder for a loader's property file; removed afterwards. */
struct LoaderFolder
{
    ~LoaderFolder() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("morvane-loader", {}, false);
};

} // namespace AExtras::test
