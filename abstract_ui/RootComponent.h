#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace AbstractUI
{

/** The newest open editor's top component, the parent of file dialogs that name no
    window of their own; empty while no editor is open.
*/
extern juce::Component::SafePointer<juce::Component> _rootComponent;

/** Editors of every plug-in instance in the process register their top component while
    they are open; _rootComponent follows the newest one still open. Message thread.
*/
void registerRootComponent (juce::Component& component);
void unregisterRootComponent (juce::Component& component);

} // namespace AbstractUI
