#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace AbstractUI
{

/** The editor's top component, the parent of file dialogs; empty once the editor is gone. */
extern juce::Component::SafePointer<juce::Component> _rootComponent;

} // namespace AbstractUI
