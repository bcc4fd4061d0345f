#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace morvane::test
{

/** Makes a new folder under the temporary folder, named prefix and a unique suffix. It is made
    at once: tests run in parallel processes, and a name that is merely free when chosen can be
    chosen by another test too.
*/
inline juce::File makeTemporaryFolder (const std::string& prefix)
{
    auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile (prefix + "-XXXXXX")
                    .getFullPathName()
                    .toStdString();

    if (::mkdtemp (path.data()) == nullptr)
        throw std::runtime_error ("cannot make a temporary folder for " + prefix);

    return juce::File (path);
}

} // namespace morvane::test
