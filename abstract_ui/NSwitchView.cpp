/*
 * Turns a ViewModel::NSwitch into a segmented control. Mouse hits, keys and the accessibility
 * press all resolve to a segment index. That index is written to the model's hitIndex before
 * hitDown and hitUp are performed, so subscribers read it there. keyboardSegment is state held
 * only by the view, shared by key handling, the focus ring and the accessible press action. The
 * model's valueChanged triggers a redraw, and selectedChanged copies model.enabled into the view.
 */
#include "abstract_ui/NSwitchView.h"

#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/WidgetAccessibility.h"
#include "abstract_ui/WidgetDrawing.h"

#include <cmath>

namespace AbstractUI::View
{

NSwitch::NSwitch (ViewModel::NSwitch& switchModel)
    : model (switchModel)
    , action_valueChanged ([this] { redraw(); })
    , action_enabledChanged ([this] { setEnabled (model.enabled); })
{
    onHitDown = [this] (const Hit& hit) {
        // With no options there is no segment to report, so neither action is performed.
        if (model.options.empty())
            return;

        // hitIndex is stored first because the performed action's subscribers read the segment
        // from the model.
        model.hitIndex = segmentAt (hit.x);
        model.hitDown.perform();
    };
    onHitUp = [this] (const Hit& hit) {
        if (model.options.empty())
            return;

        model.hitIndex = segmentAt (hit.x);
        model.hitUp.perform();
    };
    onHitDouble = [this] (const Hit&) { model.doubleHit.perform(); };

    // A position outside the switch gives an index past the options, which tooltipOf answers with
    // the switch's own tooltip.
    tooltipAt = [this] (float x, float) { return tooltipOf (segmentAt (x)); };

    JUCEImplementation context;
    context.fnPaint = [this] (juce::Component& c, juce::Graphics& g)
    {
        paint (g, c.getWidth(), c.getHeight());

        // The segment space presses, inside the focus ring.
        if (c.hasKeyboardFocus (false) && keyboardSegment < model.options.size())
        {
            // The ring covers one segment, inset 2 px: for a width of 120 and 3 options, segment 2
            // spans x 80 to 120 before the inset.
            const auto w = static_cast<float> (c.getWidth()) / static_cast<float> (model.options.size());
            WidgetDrawing::drawFocusRing (g, juce::Rectangle<float> (w * static_cast<float> (keyboardSegment), 0.0f, w,
                                                                     static_cast<float> (c.getHeight()))
                                                 .reduced (2.0f)
                                                 .toNearestInt());
        }
    };
    context.fnAccessibility = [this] (juce::Component& c) { return accessibility (c); };
    context.fnKey = [this] (const juce::KeyPress& key) { return keyPressed (key); };
    setImplementationContext (context);

    action_valueChanged.subscribeTo (model.valueChanged);
    // Subscribed to selectedChanged, which the model performs when selected or enabled changes.
    action_enabledChanged.subscribeTo (model.selectedChanged);
}

std::uint64_t NSwitch::segmentAt (float x) const
{
    const auto n = static_cast<float> (model.options.size());
    // x is normalised, so this is x × n: with 4 options, x = 0.6 gives floor(2.4) = 2, while x =
    // 1.0 gives 4 and falls through to the past-the-end result. With no options, x / infinity is
    // 0, which is not below 0, so 0 is returned.
    const auto segment = std::floor (x / (1.0f / n));

    // A release dragged beyond either end names no segment; converting a negative or
    // non-finite float to an unsigned integer would be undefined.
    if (! (segment >= 0.0f && segment < n))
        return model.options.size();

    return static_cast<std::uint64_t> (segment);
}

void NSwitch::pressSegment (std::uint64_t segment)
{
    // keyboardSegment may lie past the options after they shrink, so out-of-range segments are
    // ignored here rather than reported.
    if (! model.enabled || segment >= model.options.size())
        return;

    model.hitIndex = segment;
    model.hitDown.perform();
    // Stored again so hitUp sees this segment even if a hitDown subscriber changed hitIndex.
    model.hitIndex = segment;
    model.hitUp.perform();
}

std::string NSwitch::tooltipOf (std::uint64_t segment) const
{
    // segmentTooltips may be shorter than options; a missing entry falls back to the switch's
    // tooltip.
    return segment < model.segmentTooltips.size() ? model.segmentTooltips[segment] : model.tooltip;
}

bool NSwitch::keyPressed (const juce::KeyPress& key)
{
    const auto count = model.options.size();

    // Keys go unhandled while the switch has no options, which also keeps count - 1 below from
    // wrapping.
    if (count == 0)
        return false;

    if (isPressKey (key))
    {
        pressSegment (keyboardSegment);
        return true;
    }

    const auto code = key.getKeyCode();

    if (code != juce::KeyPress::leftKey && code != juce::KeyPress::rightKey)
        return false;

    // Clamped in case options shrank, then wrapped: with 3 options, left from 0 gives (0 + 2) % 3
    // = 2 and right from 2 gives 0.
    const auto current = std::min<std::uint64_t> (keyboardSegment, count - 1);
    keyboardSegment = code == juce::KeyPress::leftKey ? (current + count - 1) % count : (current + 1) % count;
    // Repaints so the focus ring moves to the new segment.
    redraw();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> NSwitch::accessibility (juce::Component& c)
{
    // A row of choices (or of steps, when none is shown as selected): read as the choice made.
    juce::AccessibilityActions actions;
    actions.addAction (juce::AccessibilityActionType::press, [this] { pressSegment (keyboardSegment); });

    // Choosing option i through the accessible value goes through pressSegment, so it respects
    // enabled like a click. The value is read-only while the switch is disabled.
    return std::make_unique<WidgetAccessibilityHandler> (c,
                                                         juce::AccessibilityRole::group,
                                                         std::move (actions),
                                                         valueOf (std::make_unique<OptionChoice<std::decay_t<decltype (model)>>> (
                                                             model, [this] { return ! model.enabled; }, [this] (size_t i) { pressSegment (i); })),
                                                         [this] { return juce::String::fromUTF8 (model.tooltip.c_str()); });
}

void NSwitch::paint (juce::Graphics& g, int width, int height)
{
    const auto count = model.options.size();

    // Also keeps the division by count below from seeing zero.
    if (width <= 1 || height <= 1 || count == 0)
        return;

    const auto& scheme = *ColorScheme::instance();
    const bool active = isEnabled();
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const auto n = static_cast<float> (count);
    const auto segmentWidth = w / n;

    const auto segment = [&] (std::uint64_t index) {
        // Segment rectangles leave 1 px above and below: width 120, 3 options, index 1 gives x 40,
        // width 40.
        return juce::Rectangle<float> (w * static_cast<float> (index) / n, 1.0f, segmentWidth, h - 2.0f);
    };

    // Indices past the options (nothing selected, a release outside) draw no segment.
    if (model.selected < count)
    {
        g.setColour (WidgetDrawing::darkenedUnless (scheme.accent, active, 3.0f));
        WidgetDrawing::fillRounded (g, segment (model.selected), 5.0f);
    }

    // The pressed overlay shows only during a hit, and only on a segment inside the switch.
    if (isHit() && model.hitIndex < count)
    {
        g.setColour (scheme.text.withAlpha (WidgetDrawing::overlayAlpha));
        WidgetDrawing::fillRounded (g, segment (model.hitIndex), 5.0f);
    }

    g.setColour (WidgetDrawing::darkenedUnless (scheme.text, active, 3.0f));
    g.drawRoundedRectangle (WidgetDrawing::inset (width, height, 1.0f), 5.0f, 1.0f);

    // The optional inner frame sits 2 px inside the outer one, with a tighter corner radius.
    if (model.innerFrame)
        g.drawRoundedRectangle (WidgetDrawing::inset (width, height, 3.0f), 3.0f, 1.0f);

    g.setFont (scheme.font (model.fontSize));

    for (size_t i = 0; i < count; ++i)
    {
        // Text on the accent fill switches to highlightedText only while enabled; a disabled
        // selection keeps the plain text colour.
        const bool onFill = active && i == model.selected;
        g.setColour (onFill ? scheme.highlightedText : WidgetDrawing::darkenedUnless (scheme.text, active, 1.0f));
        // Label boxes start on whole pixels: width 100, 3 options, i = 1 gives trunc(34.33) = 34
        // and a box width of 33.
        const auto x = std::trunc (static_cast<float> (i) * w / n + 1.0f);
        WidgetDrawing::drawCentred (g, model.options[i], { x, 1.0f, std::trunc (segmentWidth), h - 2.0f });
    }
}

} // namespace AbstractUI::View
