#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AbstractUI
{

/** A widget as JUCE's accessibility shows it to screen readers: its name and state are
    asked of the widget each time, so they follow what it shows. Message thread.
*/
class WidgetAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    using Title = std::function<juce::String()>;
    using State = std::function<juce::AccessibleState (juce::AccessibleState)>;

    WidgetAccessibilityHandler (juce::Component& widget,
                                juce::AccessibilityRole widgetRole,
                                juce::AccessibilityActions widgetActions,
                                Interfaces widgetInterfaces,
                                Title titleOfWidget,
                                State stateOfWidget = [] (juce::AccessibleState s) { return s; });

    juce::String getTitle() const override { return title(); }
    juce::AccessibleState getCurrentState() const override;

private:
    Title title;
    State state;
};

/** A widget's value for screen readers, read and set through the widget's own functions and
    spoken as the widget shows it (with its unit). Message thread.
*/
class WidgetValue : public juce::AccessibilityValueInterface
{
public:
    struct Functions
    {
        std::function<bool()> readOnly;
        std::function<double()> get;
        std::function<void (double)> set;
        std::function<juce::String()> text;
        std::function<void (const juce::String&)> setText;
        std::function<juce::AccessibilityValueInterface::AccessibleValueRange()> range;
    };

    explicit WidgetValue (Functions widgetFunctions) : functions (std::move (widgetFunctions)) {}

    bool isReadOnly() const override { return functions.readOnly(); }
    double getCurrentValue() const override { return functions.get(); }
    juce::String getCurrentValueAsString() const override { return functions.text(); }
    void setValue (double newValue) override { functions.set (newValue); }
    void setValueAsString (const juce::String& newValue) override { functions.setText (newValue); }
    AccessibleValueRange getRange() const override { return functions.range(); }

private:
    Functions functions;
};

/** A value interface, as a handler's interfaces. */
juce::AccessibilityHandler::Interfaces valueOf (std::unique_ptr<juce::AccessibilityValueInterface> value);

/** A widget's list of options read as the one chosen; setting a value's text chooses the option
    with that text. Model is a view model with `options` and `selected`.
*/
template <typename Model>
class OptionChoice : public juce::AccessibilityTextValueInterface
{
public:
    OptionChoice (const Model& m, std::function<bool()> readOnlyFn, std::function<void (size_t)> chooseFn)
        : model (m), readOnly (std::move (readOnlyFn)), choose (std::move (chooseFn))
    {
    }

    bool isReadOnly() const override { return readOnly(); }

    juce::String getCurrentValueAsString() const override
    {
        return model.selected < model.options.size() ? juce::String::fromUTF8 (model.options[model.selected].c_str())
                                                     : juce::String();
    }

    void setValueAsString (const juce::String& newValue) override
    {
        for (size_t i = 0; i < model.options.size(); ++i)
            if (newValue == juce::String::fromUTF8 (model.options[i].c_str()))
                choose (i);
    }

private:
    const Model& model;
    std::function<bool()> readOnly;
    std::function<void (size_t)> choose;
};

/** Space and return press the focused control. */
bool isPressKey (const juce::KeyPress& key);

/** The step a key asks for, as a share of a range: 0.01 (0.1 with shift) for plusKey, the
    negative for minusKey, 0 for other keys.
*/
float keyStep (const juce::KeyPress& key, int plusKey, int minusKey);

} // namespace AbstractUI
