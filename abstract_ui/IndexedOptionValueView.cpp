/*
 * Shows a titled outline around a juce::Viewport, whose scrolling content is a rows view that
 * draws the options and turns clicks into a selection. Clicks, up and down keys, and accessibility
 * choices all go through the rows view's selectRow(), which writes model.selected and performs
 * selectionChanged. The outer view subscribes to optionsChanged from construction, redrawing and
 * laying out again. The rows view subscribes to it only once it has selected. The outer view's
 * init adds the viewport to the component, so the viewport exists only after that call.
 */
#include "abstract_ui/IndexedOptionValueView.h"

#include "abstract_ui/AbstractUIComponent.h"
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/CommonLookAndFeel.h"
#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/WidgetAccessibility.h"
#include "abstract_ui/WidgetDrawing.h"

#include <cmath>

namespace AbstractUI::View
{

namespace
{
    constexpr float largestSize = 65536.0f;
    constexpr float rowInset = 3.0f;  // between the outline and the rows, on both sides

    // Model sizes are integers, while JUCE drawing takes floats.
    float pixelsOf (std::uint64_t size)
    {
        return static_cast<float> (size);
    }
} // namespace

using ContentsView = IndexedOptionValue::IndexedOptionContentsView;

ContentsView::IndexedOptionContentsView (ViewModel::IndexedOptionValue& listModel)
    : model (listModel)
    , update_options ([this] { redraw(); })
{
    onHitDown = [this] (const Hit& hit) { select (hit); };
    tooltipAt = [this] (float, float) { return model.tooltip; };

    JUCEImplementation context;
    context.fnPaint = [this] (juce::Component& c, juce::Graphics& g) { paint (g, c.getWidth(), c.getHeight()); };
    setImplementationContext (context);
}

std::optional<std::uint64_t> ContentsView::rowAt (float y) const
{
    // A zero row height would divide by zero below, so it means no row.
    if (model.rowHeight == 0)
        return std::nullopt;

    // y is normalised, so height * y gives pixels. For example, height 72, row height 24 and y 0.5
    // give 1.5, which truncates to row 1.
    const auto row = std::trunc (getFrame().height * y / pixelsOf (model.rowHeight));

    // The negated test also rejects NaN before the cast.
    if (! (row >= 0.0f && row < static_cast<float> (model.options.size())))
        return std::nullopt;

    return static_cast<std::uint64_t> (row);
}

void ContentsView::select (const Hit& hit)
{
    selectRow (rowAt (hit.y));
}

void ContentsView::selectRow (std::optional<std::uint64_t> row)
{
    // A missing or out-of-range row leaves the selection as it was, yet selectionChanged is still
    // performed.
    if (row && *row < model.options.size())
        model.selected = *row;

    model.selectionChanged.perform();

    // From its first hit on, the list follows changes of the options itself.
    update_options.subscribeTo (model.optionsChanged);
}

void ContentsView::paint (juce::Graphics& g, int width, int /*height*/)
{
    const auto& scheme = *ColorScheme::instance();
    const auto w = static_cast<float> (width);
    const auto rowHeight = pixelsOf (model.rowHeight);
    // The none value is larger than any index, so it reads as no selection.
    const bool hasSelection = model.selected < model.options.size();

    if (hasSelection)
    {
        g.setColour (scheme.accent);
        WidgetDrawing::fillRounded (
            g, { 1.0f, pixelsOf (model.selected) * rowHeight + 1.0f, w - 2.0f, rowHeight - 2.0f }, 5.0f);
    }

    g.setFont (scheme.font (pixelsOf (model.rowFontSize)));

    for (size_t i = 0; i < model.options.size(); ++i)
    {
        g.setColour (hasSelection && i == model.selected ? scheme.highlightedText : scheme.text);
        WidgetDrawing::drawCentred (g, model.options[i],
                                    { 1.0f, static_cast<float> (i) * rowHeight, w - 2.0f, rowHeight });
    }
}

//==============================================================================
IndexedOptionValue::IndexedOptionValue (ViewModel::IndexedOptionValue& listModel)
    : model (listModel)
    , contents (listModel)
    , update_options ([this] {
        redraw();
        onViewImplementationResized();
    })
{
    onViewImplementationResized = [this] { layOut(); };
    tooltipAt = [this] (float, float) { return model.tooltip; };

    JUCEImplementation context;
    context.fnInit = [this] (juce::Component& c) { init (c); };
    context.fnPaint = [this] (juce::Component& c, juce::Graphics& g) { paint (g, c.getWidth(), c.getHeight()); };
    context.fnAccessibility = [this] (juce::Component& c) { return accessibility (c); };
    context.fnKey = [this] (const juce::KeyPress& key) { return keyPressed (key); };
    setImplementationContext (context);

    update_options.subscribeTo (model.optionsChanged);
}

void IndexedOptionValue::init (juce::Component& component)
{
    component.addAndMakeVisible (viewport);
    viewport.setViewedComponent (new AbstractUIComponent (&contents), true);
    viewport.setLookAndFeel (DefaultCommonLookAndFeel());
    contents.redraw();
}

bool IndexedOptionValue::keyPressed (const juce::KeyPress& key)
{
    // Returning false for other keys tells the caller the key was not used.
    const auto code = key.getKeyCode();
    const auto count = model.options.size();

    if ((code != juce::KeyPress::upKey && code != juce::KeyPress::downKey) || count == 0)
        return false;

    // From no selection, down chooses the first option and up the last.
    const auto selected = model.selected;
    // Down stops at the last row. For example, with 3 options and 2 selected, down keeps 2, and
    // with 1 selected, up gives 0.
    const auto row = code == juce::KeyPress::downKey ? (selected < count ? std::min (selected + 1, count - 1) : 0)
                                                     : (selected < count && selected > 0 ? selected - 1 : count - 1);
    contents.selectRow (row);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> IndexedOptionValue::accessibility (juce::Component& c)
{
    // Choosing an option through accessibility selects it via the same selectRow() path as a
    // click. The handler's name comes from the tooltip.
    return std::make_unique<WidgetAccessibilityHandler> (c,
                                                         juce::AccessibilityRole::list,
                                                         juce::AccessibilityActions {},
                                                         valueOf (std::make_unique<OptionChoice<std::decay_t<decltype (model)>>> (
                                                             model, [] { return false; }, [this] (size_t i) { contents.selectRow (i); })),
                                                         [this] { return juce::String::fromUTF8 (model.tooltip.c_str()); });
}

void IndexedOptionValue::layOut()
{
    const auto f = getFrame();
    const auto header = pixelsOf (model.headerHeight);
    // The content width is the frame less rowInset on each side. Every size is clamped to
    // 0..largestSize before the conversion to int.
    const auto width = juce::jlimit (0.0f, largestSize, f.width - 2.0f * rowInset);
    const auto rows = pixelsOf (model.options.size()) * pixelsOf (model.rowHeight) + header;

    // The viewport places its contents at its own origin whatever their frame says, so the
    // rows' inset from the outline is the viewport's.
    viewport.setScrollBarsShown (true, false);
    // For example, a 200 by 300 frame with header 20 gives a viewport at (3, 25) of 194 by 265.
    // Five rows of 24 give contents 194 by 140, since the header height is added.
    viewport.setBounds (static_cast<int> (rowInset),
                        static_cast<int> (juce::jlimit (0.0f, largestSize, header + 5.0f)),
                        static_cast<int> (width),
                        static_cast<int> (juce::jlimit (0.0f, largestSize, f.height - header - 15.0f)));
    contents.setFrame ({ 0.0f, 0.0f, width, juce::jlimit (0.0f, largestSize, rows) });
}

void IndexedOptionValue::paint (juce::Graphics& g, int width, int height)
{
    const auto& scheme = *ColorScheme::instance();
    const auto w = static_cast<float> (width);
    const auto header = pixelsOf (model.headerHeight);

    g.setColour (scheme.text);
    g.setFont (scheme.font (pixelsOf (model.titleFontSize)));
    WidgetDrawing::drawCentred (g, model.title, { 1.0f, 0.0f, w - 2.0f, header });
    // The half-pixel offsets put the one-pixel outline on pixel centres. It starts just below the
    // header band where the title is drawn.
    g.drawRoundedRectangle ({ 0.5f, header + 2.5f, w - 1.0f, static_cast<float> (height) - header - 3.0f }, 5.0f, 1.0f);
}

} // namespace AbstractUI::View
