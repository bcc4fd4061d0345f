/*
 * Draws and drives a ViewModel::Slider. Press, drag, keys, double hit and the accessible setter
 * all write model.position in 0..1, then perform valueChanged and valueSet. Only press and drag
 * also mark the slider touched, and release clears that mark. The frame's shape sets the
 * orientation: wider than tall moves along x, otherwise along y. barRectangle turns the position
 * into the drawn bar. The model's valueUpdate and appearanceChanged trigger a redraw.
 */
#include "abstract_ui/SliderView.h"

#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/WidgetAccessibility.h"
#include "abstract_ui/WidgetDrawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace AbstractUI::View
{

namespace
{
    /** Clamps between two bounds given in either order. */
    float clampBetween (float value, float bound1, float bound2)
    {
        // std::clamp needs its bounds ordered; narrow sliders reverse them, e.g. width 4 makes
        // width - 3 = 1 fall below 2.5.
        return std::clamp (value, std::min (bound1, bound2), std::max (bound1, bound2));
    }
} // namespace

Slider::Slider (ViewModel::Slider& sliderModel)
    : model (sliderModel)
    , action_valueUpdate ([this] { redraw(); })
{
    onHitDown = [this] (const Hit& hit) { moveTo (hit); };
    // Dragging moves the slider just as the press does.
    onHitChange = onHitDown;
    onHitUp = [this] (const Hit&) { release(); };
    onHitDouble = [this] (const Hit&) { restoreDefault(); };

    // A vertical slider's rotated title may reach beyond its bounds.
    onViewImplementationResized = [this] {
        // component is set in fnInit, so it is null before the implementation exists.
        if (auto* c = component.getComponent())
            c->setPaintingIsUnclipped (c->getHeight() > c->getWidth());
    };

    tooltipAt = [this] (float, float) { return model.tooltipNow(); };

    JUCEImplementation context;
    context.fnInit = [this] (juce::Component& c) { component = &c; };
    context.fnPaint = [this] (juce::Component& c, juce::Graphics& g) { paint (g, c.getWidth(), c.getHeight()); };
    context.fnAccessibility = [this] (juce::Component& c) { return accessibility (c); };
    context.fnKey = [this] (const juce::KeyPress& key) { return keyPressed (key); };
    setImplementationContext (context);

    action_valueUpdate.subscribeTo ({ &model.valueUpdate, &model.appearanceChanged });
}

void Slider::moveTo (const Hit& hit)
{
    if (! model.enabled)
        return;

    const auto f = getFrame();
    // Vertical sliders invert y so the top is 1.
    auto c = f.width > f.height ? std::clamp (hit.x, 0.0f, 1.0f) : 1.0f - std::clamp (hit.y, 0.0f, 1.0f);

    if (model.shortTravel)
        c = std::clamp (c / 0.85f, 0.0f, 1.0f);

    model.position = c;
    model.valueChanged.perform();
    model.valueSet.perform();
    // touched is set only by hits; release clears it.
    model.touched = true;
    model.touchChanged.perform();
}

void Slider::setPosition (float position)
{
    if (! model.enabled)
        return;

    model.position = std::clamp (position, 0.0f, 1.0f);
    model.valueChanged.perform();
    model.valueSet.perform();
}

double Slider::value() const
{
    // For min 0, max 10, position 0.25 this gives 2.5.
    return static_cast<double> (model.min) + static_cast<double> (model.max - model.min) * model.position;
}

bool Slider::keyPressed (const juce::KeyPress& key)
{
    using K = juce::KeyPress;
    // The horizontal and vertical arrow pairs feed one step, so either pair moves the slider.
    const auto step = keyStep (key, K::rightKey, K::leftKey) + keyStep (key, K::upKey, K::downKey);

    if (key.getKeyCode() == K::homeKey || key.getKeyCode() == K::endKey)
        setPosition (key.getKeyCode() == K::homeKey ? 0.0f : 1.0f);
    else if (step != 0.0f)
        setPosition (model.position + step);
    else
        return false;

    return true;
}

std::unique_ptr<juce::AccessibilityHandler> Slider::accessibility (juce::Component& c)
{
    WidgetValue::Functions value;
    value.readOnly = [this] { return ! model.enabled; };
    value.get = [this] { return this->value(); };
    value.set = [this] (double v)
    {
        const auto range = static_cast<double> (model.max - model.min);

        // The inverse of value(): with a zero range no position exists, so the request is ignored.
        if (range != 0.0)
            setPosition (static_cast<float> ((v - model.min) / range));
    };
    // Read as it shows: its title holds the value with its unit where it has one.
    value.text = [this]
    {
        const auto title = juce::String::fromUTF8 (model.title.c_str());
        // A title holding any digit is read as the value; otherwise the value is read with 2
        // decimals.
        return title.containsAnyOf ("0123456789") ? title : juce::String (this->value(), 2);
    };
    // Typed text goes through set; getDoubleValue turns unparsable text into 0.
    value.setText = [set = value.set] (const juce::String& text) { set (text.getDoubleValue()); };
    value.range = [this]
    {
        const auto lo = static_cast<double> (std::min (model.min, model.max));
        // Bounds are ordered and at least 1 apart, so zero or reversed ranges still give a valid
        // interval. The step is a hundredth: 0..10 steps by 0.1.
        const auto hi = std::max (static_cast<double> (std::max (model.min, model.max)), lo + 1.0);
        return juce::AccessibilityValueInterface::AccessibleValueRange ({ lo, hi }, (hi - lo) / 100.0);
    };

    return std::make_unique<WidgetAccessibilityHandler> (c,
                                                         juce::AccessibilityRole::slider,
                                                         juce::AccessibilityActions {},
                                                         valueOf (std::make_unique<WidgetValue> (std::move (value))),
                                                         [this] { return juce::String::fromUTF8 (model.tooltipNow().c_str()); });
}

void Slider::release()
{
    model.touched = false;
    model.touchChanged.perform();
}

void Slider::restoreDefault()
{
    const auto range = model.max - model.min;

    // Without a range no position stands for the default value.
    if (! model.enabled || range == 0.0f)
        return;

    // The default's position is left unclamped.
    model.position = (model.defaultValue - model.min) / range;
    model.valueChanged.perform();
    model.valueSet.perform();
}

juce::Rectangle<float> Slider::barRectangle (float width, float height) const
{
    // A non-finite position draws as 0.
    const auto p = std::isfinite (model.position) ? model.position : 0.0f;

    if (model.bipolar)
    {
        const auto half = height * 0.5f - 1.5f;

        if (p > 0.5f)
        {
            // Bipolar bars grow from the centre. Height 100, p = 0.75: half 48.5 and e 24.25, so
            // the bar starts at y 25.25 and is 22.25 high.
            const auto e = clampBetween ((p - 0.5f) * 2.0f * half, 0.0f, half);
            return { 2.5f, height * 0.5f - 0.5f - e, width - 5.0f, e - 2.0f };
        }

        const auto e = clampBetween ((0.5f - p) * 2.0f * half, 0.0f, half);
        return { 2.5f, height * 0.5f + 1.0f, width - 5.0f, e - 2.0f };
    }

    if (width > height)
    {
        // Width 105, p = 0.5: 2.5 + 99.5 × 0.5 = 52.25, a bar 50.25 wide.
        const auto length = clampBetween (2.5f + (width - 5.5f) * p, 2.5f, width - 3.0f);
        return { 2.5f, 2.5f, length - 2.0f, height - 5.0f };
    }

    // Vertical bars grow up from the bottom: p = 1 gives top 2.5, p = 0 gives height - 5.
    const auto top = clampBetween (2.5f + (height - 7.5f) * (1.0f - p), 2.5f, height - 5.0f);
    return { 2.5f, top + 1.0f, width - 5.0f, height - top - 2.0f };
}

void Slider::drawTitle (juce::Graphics& g, int width, int height, bool noted) const
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);

    if (width >= height)
    {
        WidgetDrawing::drawCentred (g, model.title, { 0.0f, 0.0f, w, h }, {}, noted);
        return;
    }

    // Vertical: the title reads upwards, centred on the slider.
    const juce::Graphics::ScopedSaveState saved (g);
    // Rotates -90° about the centre; x then shifts the h-wide text box so its centre lands back on
    // the slider's.
    const auto upwards = juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, w * 0.5f, h * 0.5f);
    g.addTransform (upwards);
    const auto x = std::trunc ((w - 3.0f) * 0.5f - static_cast<float> (height / 2));
    WidgetDrawing::drawCentred (g, model.title, { x, 0.0f, h, h }, upwards, noted);
}

void Slider::paint (juce::Graphics& g, int width, int height)
{
    const auto& scheme = *ColorScheme::instance();
    const auto track = WidgetDrawing::inset (width, height, 1.0f);
    const auto alpha = model.dimmed ? 0.5f : 1.0f;
    const auto trackColour = scheme.background.brighter (0.33f);

    // A dimmed track is drawn at overlayAlpha.
    g.setColour (model.dimmed ? trackColour.withAlpha (WidgetDrawing::overlayAlpha) : trackColour);
    WidgetDrawing::fillRounded (g, track, 5.0f);
    g.setColour (scheme.text);
    g.drawRoundedRectangle (track, 5.0f, 1.0f);

    // A custom colour left empty keeps the outline's colour.
    if (! model.customColour)
        g.setColour (scheme.background.brighter (1.0f).withAlpha (alpha));
    else if (! model.colour.empty())
        g.setColour (juce::Colour::fromString (juce::String (model.colour)).withAlpha (alpha));

    const auto bar = barRectangle (static_cast<float> (width), static_cast<float> (height));
    WidgetDrawing::fillRounded (g, bar, 5.0f);
    g.setFont (scheme.font (static_cast<float> (model.fontSize)));

    // The title in the page's light text beside the bar and in dark text on it, each part
    // readable on what lies behind it.
    juce::Path onBar, beside;
    onBar.addRectangle (bar);
    beside.addRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height));
    beside.addRectangle (bar);
    // Even-odd winding makes the second rectangle cut the bar out of the whole area.
    beside.setUsingNonZeroWinding (false);
    const std::pair<const juce::Path*, juce::Colour> parts[] { { &beside, scheme.text.withAlpha (alpha) },
                                                               { &onBar, scheme.highlightedText.withAlpha (alpha) } };

    for (size_t i = 0; i < std::size (parts); ++i)
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (*parts[i].first);
        g.setColour (parts[i].second);
        // Drawn twice, each clipped to one part, so letters crossing the bar's edge change colour
        // mid-letter.
        drawTitle (g, width, height, i == 0);
    }

    if (! model.enabled)
    {
        // The disabled overlay comes after the title, so it dims the text too.
        g.setColour (scheme.background.withAlpha (static_cast<juce::uint8> (0xBF)));
        WidgetDrawing::fillRounded (g, track, 5.0f);
    }
}

} // namespace AbstractUI::View
