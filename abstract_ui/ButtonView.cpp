/*
 * Draws a model button into a JUCE component and turns pointer hits, the press keys and
 * accessibility actions into the model's pressed and released actions, each gated on
 * model.enabled. Changes to the model's title, on state and enabled state trigger a redraw.
 * Enabled changes are also applied to the component, on the message thread. keyHeld tracks holding
 * from the keyboard: a press key sends one hit-down, and a key-state change sends the hit-up once
 * neither key is down or the focus has gone.
 */
#include "abstract_ui/ButtonView.h"

#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/Typefaces.h"
#include "abstract_ui/WidgetAccessibility.h"
#include "abstract_ui/WidgetDrawing.h"

#include <algorithm>

namespace AbstractUI::View
{

namespace
{
    juce::Colour colourOr (const std::string& text, juce::Colour fallback)
    {
        // An empty string keeps the scheme colour; any other string is parsed as a JUCE hex
        // colour, such as the model's 0xFF202020.
        return text.empty() ? fallback : juce::Colour::fromString (juce::String (text));
    }
} // namespace

Button::Button (ViewModel::Button& buttonModel)
    : model (buttonModel)
    , action_valueChanged ([this] { redraw(); })
    , action_enabledChanged ([this]
                             {
                                 syncEnabled();
                                 redraw();
                             })
{
    onHitDown = [this] (const Hit&) {
        if (model.enabled)
            model.pressed.perform();
    };
    onHitUp = [this] (const Hit&) {
        if (model.enabled)
            model.released.perform();
    };

    tooltipAt = [this] (float, float) { return tooltipNow(); };

    JUCEImplementation context;
    context.fnInit = [this] (juce::Component& c)
    {
        // Kept as a SafePointer, which turns null once JUCE deletes the component; syncEnabled and
        // releaseKey rely on that.
        component = &c;
        c.setEnabled (model.enabled);
    };
    context.fnPaint = [this] (juce::Component& c, juce::Graphics& g) { paint (g, c.getWidth(), c.getHeight()); };
    context.fnAccessibility = [this] (juce::Component& c) { return accessibility (c); };
    // Space or return held is a held button, as a pointer held on it ("toggle" plays while held).
    context.fnKey = [this] (const juce::KeyPress& key)
    {
        if (! isPressKey (key))
            return false;

        // Key repeat sends further presses while the key stays down. Only the first hits down, yet
        // each is reported as handled.
        if (! keyHeld)
        {
            keyHeld = true;
            onHitDown ({});
        }

        return true;
    };
    context.fnKeyState = [this] { releaseKey(); };
    setImplementationContext (context);

    action_valueChanged.subscribeTo ({ &model.titleChanged, &model.on.action });
    action_enabledChanged.subscribeTo (model.enabledChanged);
}

std::string Button::tooltipNow() const
{
    // Falls back to the normal tooltip when no disabled one is set, so an empty disabledTooltip
    // never leaves a disabled button silent.
    return model.enabled || model.disabledTooltip.empty() ? model.tooltip : model.disabledTooltip;
}

void Button::syncEnabled()
{
    // Screen readers and the focus order skip it while disabled. The component is the
    // message thread's; it goes before its view, so a live component means a live view.
    const auto apply = [target = component, this]
    {
        if (auto* c = target.getComponent())
            c->setEnabled (model.enabled);
    };

    if (juce::MessageManager::existsAndIsCurrentThread())
        apply();
    else
        juce::MessageManager::callAsync (apply);
}

void Button::releaseKey()
{
    const auto stillDown = [this]
    {
        return component != nullptr && component->hasKeyboardFocus (false)
               && (juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey)
                   || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey));
    };

    // Returns while either key is still down on the focused button, so letting go of one of two
    // held keys keeps it pressed.
    if (! keyHeld || stillDown())
        return;

    keyHeld = false;
    onHitUp ({});
}

void Button::click()
{
    if (! model.enabled)
        return;

    model.pressed.perform();
    model.released.perform();
}

std::unique_ptr<juce::AccessibilityHandler> Button::accessibility (juce::Component& c)
{
    juce::AccessibilityActions actions;
    actions.addAction (juce::AccessibilityActionType::press, [this] { click(); });

    if (model.toggles)
        actions.addAction (juce::AccessibilityActionType::toggle, [this] { click(); });

    return std::make_unique<WidgetAccessibilityHandler> (
        c,
        model.toggles ? juce::AccessibilityRole::toggleButton : juce::AccessibilityRole::button,
        std::move (actions),
        juce::AccessibilityHandler::Interfaces {},
        [this] { return juce::String::fromUTF8 (tooltipNow().c_str()); },
        [this] (juce::AccessibleState state)
        { return model.toggles ? (model.on.value ? state.withCheckable().withChecked() : state.withCheckable()) : state; });
}

juce::Path Button::shape (int width, int height, float inset) const
{
    const auto s = model.cornerStyle;
    // In a row, a widens middle and last buttons leftward and b widens first and middle buttons
    // rightward, so neighbours overlap by half a pixel and only the outer ends keep round corners.
    // For example, style 2 at width 100 and inset 1 gives x 0.5 and width 99.
    const float a = s >= 2 ? 0.5f : 0.0f;
    const float b = (s == 1 || s == 2) ? 0.5f : 0.0f;
    const bool left = s < 2;
    const bool right = s == 0 || s == 3;
    const auto w = std::max (static_cast<float> (width) - 2.0f * inset, 0.0f) + a + b;
    // Clamped at zero, so a component smaller than twice the inset yields no negative size.
    const auto h = std::max (static_cast<float> (height) - 2.0f * inset, 0.0f);

    juce::Path path;
    path.addRoundedRectangle (inset - a, inset, w, h, 5.0f, 5.0f, left, right, left, right);
    return path;
}

void Button::paint (juce::Graphics& g, int width, int height)
{
    const auto& scheme = *ColorScheme::instance();
    const bool held = isHit();
    const bool on = model.on.value || model.highlight;
    // Disabled, a button that is on keeps the outline of an off one, doubled: its greyed text
    // stays readable, as no darkened fill would let it.
    const bool filled = on && model.enabled;
    auto frameColour = scheme.accent;
    auto textColour = filled ? scheme.highlightedText : scheme.text;

    if (model.customColours)
    {
        frameColour = colourOr (model.colour, frameColour);
        // With custom colours, a held or filled button takes onTextColour and any other takes
        // offTextColour; each falls back to the scheme.
        textColour = held || filled ? colourOr (model.onTextColour, filled ? scheme.highlightedText : scheme.text)
                                    : colourOr (model.offTextColour, scheme.text);
    }

    const auto darkening = 3.0f * model.disabledDarkening;
    frameColour = WidgetDrawing::darkenedUnless (frameColour, model.enabled, darkening);
    textColour = WidgetDrawing::darkenedUnless (textColour, model.enabled, darkening);

    const auto outer = shape (width, height, 1.0f);

    if (filled)
    {
        g.setColour (frameColour);
        g.fillPath (outer);
    }
    else
    {
        g.setColour (textColour);
        g.strokePath (outer, juce::PathStrokeType (1.0f));

        // An off button gets a second outline 2 pixels inside when innerFrame asks for it; a
        // disabled button that is on always gets one.
        if (model.innerFrame || on)
            g.strokePath (shape (width, height, 3.0f), juce::PathStrokeType (1.0f));
    }

    if (held && model.enabled)
    {
        g.setColour (scheme.text.withAlpha (WidgetDrawing::overlayAlpha));
        g.fillPath (outer);
    }

    g.setColour (textColour);
    g.setFont (model.symbolFont ? getSymbolFont (18.0f) : scheme.font (model.fontSize));
    WidgetDrawing::drawCentred (g, model.title, WidgetDrawing::inset (width, height, 1.0f));
}

} // namespace AbstractUI::View
