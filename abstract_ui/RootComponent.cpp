#include "abstract_ui/RootComponent.h"

namespace AbstractUI
{

juce::Component::SafePointer<juce::Component> _rootComponent;

} // namespace AbstractUI
