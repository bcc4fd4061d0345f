/*
 * Keeps a process-wide list of registered components in registration order, and points
 * _rootComponent at the last one still registered. Unregistering falls back to the one before.
 */
#include "abstract_ui/RootComponent.h"

#include <algorithm>
#include <vector>

namespace AbstractUI
{

juce::Component::SafePointer<juce::Component> _rootComponent;

namespace
{
    std::vector<juce::Component*>& openRoots()
    {
        static std::vector<juce::Component*> roots;
        return roots;
    }

    void followNewestRoot()
    {
        const auto& roots = openRoots();
        _rootComponent = roots.empty() ? nullptr : roots.back();
    }
} // namespace

void registerRootComponent (juce::Component& component)
{
    JUCE_ASSERT_MESSAGE_THREAD
    unregisterRootComponent (component);
    // Removing it first keeps each component listed once, so registering again moves it to the
    // newest place.
    openRoots().push_back (&component);
    followNewestRoot();
}

void unregisterRootComponent (juce::Component& component)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& roots = openRoots();
    roots.erase (std::remove (roots.begin(), roots.end(), &component), roots.end());
    followNewestRoot();
}

} // namespace AbstractUI
