/*
 * Connects widgets to JUCE accessibility and maps keys to actions. Title and state are asked of
 * callbacks on each query. The key helpers turn a press into a step size that a widget applies to
 * its own range.
 */
#include "abstract_ui/WidgetAccessibility.h"

namespace AbstractUI
{

WidgetAccessibilityHandler::WidgetAccessibilityHandler (juce::Component& widget,
                                                        juce::AccessibilityRole widgetRole,
                                                        juce::AccessibilityActions widgetActions,
                                                        Interfaces widgetInterfaces,
                                                        Title titleOfWidget,
                                                        State stateOfWidget)
    : juce::AccessibilityHandler (widget, widgetRole, std::move (widgetActions), std::move (widgetInterfaces))
    , title (std::move (titleOfWidget))
    , state (std::move (stateOfWidget))
{
}

juce::AccessibleState WidgetAccessibilityHandler::getCurrentState() const
{
    // JUCE's default state goes through the widget's function, which can add or clear flags; the
    // default function returns it unchanged.
    return state (juce::AccessibilityHandler::getCurrentState());
}

juce::AccessibilityHandler::Interfaces valueOf (std::unique_ptr<juce::AccessibilityValueInterface> value)
{
    return { std::move (value) };
}

bool isPressKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::spaceKey || key.getKeyCode() == juce::KeyPress::returnKey;
}

float keyStep (const juce::KeyPress& key, int plusKey, int minusKey)
{
    // With shift held, a plus key gives 0.1, while a key unrelated to either gives 0 whatever the
    // modifiers.
    const auto size = key.getModifiers().isShiftDown() ? 0.1f : 0.01f;

    // Should plusKey and minusKey be the same code, the plus step is the one returned.
    if (key.getKeyCode() == plusKey)
        return size;

    return key.getKeyCode() == minusKey ? -size : 0.0f;
}

} // namespace AbstractUI
