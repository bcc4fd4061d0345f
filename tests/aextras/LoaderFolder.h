#pragma once

#include "support/TemporaryFolder.h"

namespace AExtras::test
{

/** A fresh folder under the temporary folder for a loader's property file; removed afterwards. */
struct LoaderFolder
{
    ~LoaderFolder() { folder.deleteRecursively(); }

    juce::File folder = morvane::test::makeTemporaryFolder ("morvane-loader");
};

} // namespace AExtras::test
