/*
 * Draws an XY pad and turns pointer, key and accessibility presses on it into touch values and
 * actions of its view model. View-model changes queue one coalesced repaint each through
 * queueRepaint. Paint then notes the size and brings the cached shape paths up to date under the
 * view model's layers and transforms locks. It draws the outline, touch marker, scene shapes,
 * current shape, transform previews, readout and, while touch is disabled, a veil. All scene
 * shapes but the current one are rendered into an image at physical pixel scale, reused while its
 * SceneLayer key matches and stretched during a live resize.
 */
#include "app/views/XYView.h"

#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/WidgetAccessibility.h"
#include "abstract_ui/WidgetDrawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace morvane::View
{

namespace
{
    // jlimit passes NaN through because both of its comparisons are false, so NaN is mapped to 0
    // before clamping.
    float unitClamped (float v)
    {
        return std::isnan (v) ? 0.0f : juce::jlimit (0.0f, 1.0f, v);
    }

    /** A pixel position for a text box; NaN and far-off values would not convert to int. */
    int pixelOf (float v)
    {
        // A float cast to int outside int's range is undefined, so the value is clamped first: 1e9
        // becomes 65536.
        return std::isnan (v) ? 0 : static_cast<int> (juce::jlimit (-65536.0f, 65536.0f, v));
    }

    /** A shape's point on a pad of width x height pixels. */
    juce::Point<float> pointAt (const std::pair<float, float>& p, int width, int height)
    {
        // Normalised y grows upward and pixel y downward: on a 200-high pad, (0.25, 0.75) lands at
        // (width * 0.25, 50).
        return { static_cast<float> (width) * unitClamped (p.first),
                 static_cast<float> (height) * (1.0f - unitClamped (p.second)) };
    }

    // One line segment per consecutive pair of points, so n points give n - 1 segments, and fewer
    // than two give an empty path.
    void buildPath (juce::Path& path, const std::vector<std::pair<float, float>>& points, int width, int height,
                    float thickness)
    {
        // The path is reused between calls, so the previous shape must go first.
        path.clear();

        // Written as k + 1 < size so that an empty list does not underflow size - 1.
        for (size_t k = 0; k + 1 < points.size(); ++k)
            path.addLineSegment ({ pointAt (points[k], width, height), pointAt (points[k + 1], width, height) },
                                 thickness);
    }

    // Mitred joins and butt caps; addSceneOutlines reproduces this stroke's outline, so both must
    // change together.
    juce::PathStrokeType strokeOf (float thickness)
    {
        return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
    }

    /** The thickness of the segments of the scene shapes and of their stroke. */
    constexpr float sceneThickness = 0.5f;

    /** Adds the outlines that stroking each segment of the shape (sceneThickness thick, as
        buildPath makes it) sceneThickness wide gives, edge for edge as the stroker makes them,
        in pixels of scale. The outer one is the mitred offset of the thin rectangle: twice as
        wide, a quarter pixel longer at either end. The inner one runs there and back along the
        middle; it encloses nothing, but near its ends its edges cross the rows at other points
        than each other, which thins the filled pixels there a little. A segment of no length
        adds nothing; one too short for the stroker to keep its long sides goes through it.
    */
    void addSceneOutlines (AbstractUI::PolygonFill& fill, const std::vector<std::pair<float, float>>& points,
                           int width, int height, float scale)
    {
        constexpr float shortestSide = 0.0001f;  // the squared length below which the stroker merges a side
        // Both outline kinds are built in logical pixels and scaled to the image's physical
        // pixels, as the Graphics transform does for the labels.
        const auto transform = juce::AffineTransform::scale (scale);
        const auto px = [&transform] (juce::Point<float> p) { return p.transformedBy (transform); };

        for (size_t k = 0; k + 1 < points.size(); ++k)
        {
            const auto a = pointAt (points[k], width, height);
            const auto b = pointAt (points[k + 1], width, height);
            // Computed in double so that squaring long offsets does not lose precision before the
            // length is rounded back to float.
            const auto length = static_cast<float> (std::hypot (static_cast<double> (b.x - a.x),
                                                                 static_cast<double> (b.y - a.y)));

            // The direction below divides by the length, so a segment of no length must be
            // skipped.
            if (length == 0.0f)
                continue;

            if (length * length <= shortestSide)
            {
                juce::Path segment, outline;
                segment.addLineSegment ({ a, b }, sceneThickness);
                strokeOf (sceneThickness).createStrokedPath (outline, segment);
                // The stroker's own outline goes in whole, scaled by the same transform as the
                // edges added below.
                fill.addPath (outline, transform);
                continue;
            }

            // along is a quarter-pixel step in the segment's direction and across is twice that,
            // perpendicular: for a = (0, 0), b = (10, 0), along is (0.25, 0) and across is (0,
            // 0.5), so the outer corners run from (-0.25, -0.5) to (10.25, 0.5).
            const auto along = (b - a) * (0.5f * sceneThickness / length);
            const juce::Point<float> across (-along.y * 2.0f, along.x * 2.0f);
            // Starting halfway along the start cap, as the stroker does.
            const juce::Point<float> outer[] = { a - along + across * 0.5f, a - along - across, b + along - across,
                                                 b + along + across, a - along + across };

            // Five points give five edges; the modulo joins the last point back to the first to
            // close the outline.
            for (size_t c = 0; c < std::size (outer); ++c)
                fill.addEdge (px (outer[c]), px (outer[(c + 1) % std::size (outer)]));

            // The inner outline goes from a to b - along, back to a + along, and the next edge
            // closes it at a.
            fill.addOpposingEdges ({ px (a), px (b - along) }, { px (b - along), px (a + along) });
            fill.addEdge (px (a + along), px (a));
        }
    }

    /** Layers and scenes by index as the pad names them: 0 is "main", others their number. */
    juce::String indexName (size_t index)
    {
        // Layer or scene 3 is named "3".
        return index == 0 ? juce::String ("main") : juce::String (static_cast<juce::uint64> (index));
    }

    /** The pad's readout line at the top, shown on pads higher than this. */
    constexpr int readoutMinimumPadHeight = 100;
    // Pixel offset of the readout's first line from the pad's top, and the box height its single
    // fitted line is drawn in.
    constexpr int readoutTop = 5;
    constexpr int readoutHeight = 20;

    /** Cross hair and ring at a normalised point, with a text at textY beside its vertical
        line: right of it, or left of it where the pad ends.
    */
    void drawMarker (juce::Graphics& g, int width, int height, float x, float y, juce::Colour colour,
                     const juce::String& text, float textY)
    {
        const auto w = static_cast<float> (width);
        const auto h = static_cast<float> (height);
        const auto px = w * x;
        // Like pointAt, the normalised y is flipped into pixel rows.
        const auto py = h * (1.0f - y);

        g.setColour (colour);
        // Both cross-hair lines span the pad but stop one pixel short of each edge.
        g.drawLine (1.0f, py, w - 1.0f, py, 1.5f);
        g.drawLine (px, 1.0f, px, h - 1.0f, 1.5f);
        g.drawEllipse (px - 3.0f, py - 3.0f, 6.0f, 6.0f, 1.5f);

        const auto& scheme = *AbstractUI::ColorScheme::instance();
        const auto font = scheme.font (11.0f);
        // Rounded up and widened by a pixel so the measured text is not clipped by its own box.
        const auto textWidth = std::ceil (font.getStringWidthFloat (text)) + 1.0f;
        // On a 300-wide pad, a marker at x 280 with 30-pixel text would end at 313, past 298, so
        // the box goes left: x = 280 - 3 - 30 = 247.
        const auto right = px + 3.0f + textWidth <= w - 2.0f;
        const juce::Rectangle<float> box (right ? px + 3.0f : px - 3.0f - textWidth, textY, textWidth, font.getHeight());
        g.setColour (scheme.text);
        g.setFont (font);
        AbstractUI::WidgetDrawing::noteText (font, text, box, juce::Justification::topLeft);
        g.drawText (text, box, juce::Justification::topLeft, false);
    }

    /** The readout's lines as drawn, one under the other. */
    juce::StringArray readoutLines (const std::string& text)
    {
        return juce::StringArray::fromLines (juce::String::fromUTF8 (text.c_str()));
    }

    /** The line of the layers' marker texts: under the readout's last line where it shows. */
    float markerTextTop (int height, int readoutLineCount, float lineHeight)
    {
        return height > readoutMinimumPadHeight
                   ? static_cast<float> (readoutTop) + static_cast<float> (std::max (1, readoutLineCount)) * lineHeight + 4.0f
                   : 2.0f;
    }

    /** Top-left text box at a shape's first point. */
    juce::Rectangle<int> labelBox (const std::vector<std::pair<float, float>>& points, int width, int height,
                                   int boxWidth)
    {
        // An empty shape puts its box at (0, 0), which is the pad's bottom-left corner: x 0, y
        // height; the box is always 16 high.
        const auto& first = points.empty() ? std::pair<float, float> {} : points.front();
        return { pixelOf (static_cast<float> (width) * first.first),
                 pixelOf (static_cast<float> (height) * (1.0f - first.second)),
                 boxWidth,
                 16 };
    }
} // namespace

void updateVisualisationPath (juce::Component& component,
                              juce::Path& path,
                              AbstractUI::AutomationVisualisationData& data,
                              float thickness)
{
    // The points are read under the data's own lock so they are not changed while the path is
    // built.
    const std::lock_guard<std::mutex> guard (data.lock);
    buildPath (path, data.points, component.getWidth(), component.getHeight(), thickness);
}

//==============================================================================
XYView::PadColours::PadColours (float hue)
{
    const auto& scheme = *AbstractUI::ColorScheme::instance();
    // The colours follow the scheme each time a PadColours is made, so a scheme change shows on
    // the next paint.
    foreground = scheme.text;
    background = scheme.background;
    layerAccent = scheme.accent.withRotatedHue (hue);
    // dim and label are the text colour slightly darkened at half and three-quarter opacity.
    dim = foreground.darker (0.1f).withAlpha (static_cast<juce::uint8> (0x80));
    label = foreground.darker (0.1f).withAlpha (static_cast<juce::uint8> (0xC0));
    // The preview keeps the layer accent's hue, brightness and alpha but halves its saturation.
    preview = juce::Colour::fromHSV (layerAccent.getHue(), 0.5f, layerAccent.getBrightness(), layerAccent.getFloatAlpha());
}

juce::Colour XYView::PadColours::layerShapes (float layerHue, bool currentLayer) const
{
    // The current layer gets the accent at alpha 0xC0; the others are 85% as bright at alpha 0x90,
    // so they sit behind it.
    const auto accent = AbstractUI::ColorScheme::instance()->accent.withRotatedHue (layerHue);
    return currentLayer ? accent.withAlpha (static_cast<juce::uint8> (0xC0))
                        : accent.withMultipliedBrightness (0.85f).withAlpha (static_cast<juce::uint8> (0x90));
}

//==============================================================================
XYView::Change XYView::ShapePath::refresh (AbstractUI::AutomationVisualisationData& data, int w, int h,
                                           float thickness)
{
    const std::lock_guard<std::mutex> guard (data.lock);
    // A change of points wins over a size change, so a shape that changed both is reported as
    // Change::points.
    const auto change = data.points != points ? Change::points
                                              : (w != width || h != height ? Change::size : Change::none);

    // With nothing changed, the cached stroked path stays valid and no state is touched.
    if (change == Change::none)
        return change;

    points = data.points;
    width = w;
    height = h;
    lineThickness = thickness;
    // -1 matches no thickness that strokedAt is asked for (1.0 or sceneThickness), so the next
    // call rebuilds the path and its stroke.
    strokedThickness = -1.0f;
    return change;
}

const juce::Path& XYView::ShapePath::strokedAt (float thickness)
{
    // What Graphics::strokePath fills, made once per shape and thickness: the same pixels.
    if (thickness != strokedThickness)
    {
        // The segments are built at the refresh thickness and then stroked at the requested one;
        // both must stay in step with addSceneOutlines for the image and live drawing to agree.
        buildPath (path, points, width, height, lineThickness);
        strokeOf (thickness).createStrokedPath (stroked, path);
        strokedThickness = thickness;
    }

    return stroked;
}

//==============================================================================
void XYView::SceneLabels::draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box)
{
    // As Graphics::drawFittedText, whose own cache keys the layout by its place too.
    if (text.isEmpty() || box.isEmpty() || ! g.getInternalContext().clipRegionIntersects (box))
        return;

    // The scheme's font is fetched each time; a different font invalidates every cached layout
    // because each was laid out with the old one.
    const auto current = AbstractUI::ColorScheme::instance()->font (10.0f);

    if (! (current == font))
    {
        arrangements.clear();
        font = current;
    }

    // Keyed by text alone: drawSceneLabel passes 200 by 16 boxes, so the size a layout was fitted
    // to holds for later boxes, and the translation below moves it to each place.
    auto [found, isNew] = arrangements.try_emplace (text);

    // At most two lines, with no horizontal squashing (minimum scale 1.0).
    if (isNew)
        found->second.addFittedText (font, text, 0.0f, 0.0f, static_cast<float> (box.getWidth()),
                                     static_cast<float> (box.getHeight()), juce::Justification::topLeft, 2, 1.0f);

    found->second.draw (g, juce::AffineTransform::translation (box.getPosition().toFloat()));
}

//==============================================================================
XYView::XYView (ViewModel::XYView& model)
    : viewModel (model)
    , action_updateUI ([this] { queueRepaint (uiUpdatePending); })
    , action_updateCurrentVisualisation_new ([this] { queueRepaint (currentUpdatePending); })
{
    AbstractUI::JUCEImplementation context;
    // The pad supplies paint, accessibility and key handling to the JUCE component through these
    // callbacks.
    context.fnPaint = [this] (juce::Component& c, juce::Graphics& g) { paint (c, g); };
    // Tells JUCE not to set a clip region for the component before painting it.
    context.fnInit = [] (juce::Component& c) { c.setPaintingIsUnclipped (true); };
    context.fnAccessibility = [this] (juce::Component& c) { return accessibility (c); };
    context.fnKey = [this] (const juce::KeyPress& key) { return keyPressed (key); };
    setImplementationContext (context);
    // The timer started by noteSize ends the live resize once the size has held still.
    settleTimer.onSettled = [this] { endLiveResize(); };

    // Nothing covers the pad while it is played.
    tooltipAt = [this] (float, float) { return viewModel.touch.hit.value ? std::string() : viewModel.tooltip; };

    // Pointer hits share hitDown and hitChange with the key and accessibility paths, so all of
    // them pass the same touchEnabled gate.
    onHitDown = [this] (const AbstractUI::Hit& hit) { hitDown (hit); };
    onHitChange = [this] (const AbstractUI::Hit& hit) { hitChange (hit); };
    // The veil refuses new presses and drags, never the end of a touch it let through.
    onHitUp = [this] (const AbstractUI::Hit&)
    {
        if (viewModel.touch.hit.value)
            viewModel.touch.hit.set (false);
    };
    // A double tap is passed on without a touchEnabled check.
    onHitDouble = [this] (const AbstractUI::Hit&) { viewModel.doubleTap.perform(); };

    // Readout text, hold state and transform mode changes share one pending flag, so a burst of
    // them repaints once.
    for (auto* action : { &viewModel.displayText.action, &viewModel.holdActive.action, &viewModel.transformMode.action })
        action_updateUI.subscribeWithoutUpdateTo (*action);

    // Updates of the current shape have their own flag, so they queue a repaint even while a UI
    // repaint is pending.
    action_updateCurrentVisualisation_new.subscribeWithoutUpdateTo (viewModel.updateCurrent);
}

// Destroying the view also destroys alive, which is what lets queued repaint callbacks see that it
// is gone.
XYView::~XYView() = default;

juce::String XYView::markerText (size_t layer, bool showLayers)
{
    return showLayers ? indexName (layer) : juce::String ("out");
}

juce::String XYView::sceneLabel (size_t scene, size_t layer, bool showScenes, bool showLayers)
{
    juce::String label;

    if (showScenes)
        label << "scene: " << indexName (scene) << "\n";

    if (showLayers)
        label << "layer: " << indexName (layer);

    return label;
}

void XYView::queueRepaint (std::atomic<bool>& pending)
{
    // exchange returns the previous value: if a repaint is already queued, this request is folded
    // into it.
    if (pending.exchange (true))
        return;

    const auto queued = juce::MessageManager::callAsync ([weak = std::weak_ptr<XYView*> (alive), &pending]
                                                         {
                                                             // The view, and with it the flag, may be gone by now.
                                                             if (const auto view = weak.lock())
                                                             {
                                                                 // Cleared before redrawing so that an update
                                                                 // arriving during the redraw queues another one.
                                                                 pending = false;
                                                                 (*view)->redraw();
                                                             }
                                                         });

    // If the call could not be queued, the flag is reset so a later update can try again rather
    // than being swallowed.
    if (! queued)
        pending = false;
}

void XYView::noteSize (int width, int height)
{
    // Painting again at the same size neither starts nor extends a live resize.
    if (width == paintedWidth && height == paintedHeight)
        return;

    const auto now = juce::Time::getMillisecondCounterHiRes();
    // A second size change within liveResizeWindowMs of the previous one counts as a live resize;
    // the first paint, with no size recorded yet, never does.
    liveResize = paintedWidth >= 0 && now - lastSizeChangeMs < liveResizeWindowMs;
    paintedWidth = width;
    paintedHeight = height;
    lastSizeChangeMs = now;

    // Each further change restarts the timer, so the settle time counts from the last step of the
    // drag.
    if (liveResize)
        settleTimer.startTimer (liveResizeSettleMs);
}

void XYView::endLiveResize()
{
    settleTimer.stopTimer();
    liveResize = false;
    // Redrawn at once so that the stretched scene image is replaced by one rendered exactly at the
    // settled size.
    redraw();
}

void XYView::SettleTimer::timerCallback()
{
    // onSettled is set in the constructor to endLiveResize.
    onSettled();
}

//==============================================================================
void XYView::storeTouchPosition (const AbstractUI::Hit& hit)
{
    // Hit y grows downward and touch y upward, so y is flipped; both are clamped so a drag past
    // the edge stays on the pad.
    viewModel.touch.x.value = juce::jlimit (0.0f, 1.0f, hit.x);
    viewModel.touch.y.value = juce::jlimit (0.0f, 1.0f, 1.0f - hit.y);
}

void XYView::hitDown (const AbstractUI::Hit& hit)
{
    // While touch is disabled a press does nothing at all, so no touch starts behind the veil.
    if (! viewModel.touchEnabled.value)
        return;

    // The deltas are reset and announced first, and lastX and lastY seeded, so the first hitChange
    // measures from the press point.
    viewModel.deltaX.value = 0.0f;
    viewModel.deltaY.value = 0.0f;
    lastX = hit.x;
    lastY = hit.y;
    viewModel.deltaX.action.perform();
    viewModel.deltaY.action.perform();

    // The hit flag is set before the position, but its action runs last, after the position's
    // actions.
    viewModel.touch.hit.value = true;
    storeTouchPosition (hit);
    viewModel.touchStartX.value = hit.startX;
    viewModel.touchStartY.value = hit.startY;
    viewModel.touch.x.action.perform();
    viewModel.touch.y.action.perform();
    viewModel.touch.hit.action.perform();
}

void XYView::hitChange (const AbstractUI::Hit& hit)
{
    if (! viewModel.touchEnabled.value)
        return;

    // Each delta is clamped to plus or minus 1, and y is negated to grow upward: moving from hit y
    // 0.5 to 0.4 gives deltaY 0.1.
    viewModel.deltaX.value = juce::jlimit (-1.0f, 1.0f, hit.x - lastX);
    viewModel.deltaY.value = -juce::jlimit (-1.0f, 1.0f, hit.y - lastY);
    lastX = hit.x;
    lastY = hit.y;
    viewModel.deltaX.action.perform();
    viewModel.deltaY.action.perform();

    storeTouchPosition (hit);
    viewModel.touch.x.action.perform();
    viewModel.touch.y.action.perform();
}

//==============================================================================
bool XYView::keyPressed (const juce::KeyPress& key)
{
    using K = juce::KeyPress;

    // The press key toggles the touch and is consumed.
    if (AbstractUI::isPressKey (key))
    {
        pressOrReleaseByKey();
        return true;
    }

    const auto dx = AbstractUI::keyStep (key, K::rightKey, K::leftKey);
    const auto dy = AbstractUI::keyStep (key, K::upKey, K::downKey);

    // Returning false leaves unhandled keys to other handlers.
    if (dx == 0.0f && dy == 0.0f)
        return false;

    moveByKey (dx, dy);
    return true;
}

void XYView::pressOrReleaseByKey()
{
    auto& touch = viewModel.touch;

    // As with a pointer: the veil refuses a press, never the release of a touch it let through.
    if (touch.hit.value)
    {
        touch.hit.set (false);
        return;
    }

    if (! viewModel.touchEnabled.value)
        return;

    AbstractUI::Hit hit;
    hit.x = touch.x.value;
    // The stored touch y grows upward, so it is flipped back into hit coordinates; the press
    // starts where it is.
    hit.y = 1.0f - touch.y.value;
    hit.startX = hit.x;
    hit.startY = hit.y;
    hitDown (hit);
}

void XYView::moveByKey (float dx, float dy)
{
    auto& touch = viewModel.touch;
    AbstractUI::Hit hit;
    // Targets are clamped to the pad before flipping into hit coordinates.
    hit.x = juce::jlimit (0.0f, 1.0f, touch.x.value + dx);
    hit.y = 1.0f - juce::jlimit (0.0f, 1.0f, touch.y.value + dy);

    if (touch.hit.value)
    {
        // While pressed, a key move acts as a drag; with touch disabled, hitChange ignores it.
        hitChange (hit);
        return;
    }

    // Released, the position only moves quietly, without performing any action, so the next key
    // press or screen-reader read uses it.
    storeTouchPosition (hit);
    lastX = hit.x;
    lastY = hit.y;
}

std::unique_ptr<juce::AccessibilityHandler> XYView::accessibility (juce::Component& c)
{
    // Two axes and a press: read as its X and Y in percent of the pad, and whether it is held.
    class Position : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit Position (ViewModel::XYView& m) : model (m) {}

        // The value cannot be set; the press action is the only way to act on the pad through
        // accessibility.
        bool isReadOnly() const override { return true; }
        void setValueAsString (const juce::String&) override {}

        juce::String getCurrentValueAsString() const override
        {
            // 0.456 reads as "46%", so a held touch reads like "x 46%, y 10%, pressed".
            const auto percent = [] (float v) { return juce::String (juce::roundToInt (v * 100.0f)) + "%"; };
            return "x " + percent (model.touch.x.value) + ", y " + percent (model.touch.y.value)
                   + (model.touch.hit.value ? ", pressed" : ", released");
        }

    private:
        ViewModel::XYView& model;
    };

    juce::AccessibilityActions actions;
    actions.addAction (juce::AccessibilityActionType::press, [this] { pressOrReleaseByKey(); });

    // A group with a press action, the position as its value and the tooltip text as its
    // description.
    return std::make_unique<AbstractUI::WidgetAccessibilityHandler> (
        c,
        juce::AccessibilityRole::group,
        std::move (actions),
        AbstractUI::valueOf (std::make_unique<Position> (viewModel)),
        [this] { return juce::String::fromUTF8 (viewModel.tooltip.c_str()); });
}

//==============================================================================
void XYView::_updateAllGeometry (int width, int height, std::uint64_t currentLayer, std::uint64_t currentScene)
{
    // Both locks are held for the whole update, layers before transforms; any code taking both
    // must keep that order.
    const std::lock_guard<std::mutex> layersGuard (viewModel.layersLock);
    const std::lock_guard<std::mutex> transformsGuard (viewModel.transformsLock);

    // A change in the number of shapes changes both the image's geometry and its content, so both
    // versions move.
    const auto changeShapes = [this]
    {
        ++sceneGeometryVersion;
        ++scenePointsVersion;
    };

    if (layerPaths.size() != viewModel.layers.size())
        changeShapes();

    layerPaths.resize (viewModel.layers.size());
    transformPaths.resize (viewModel.transforms.size());

    for (size_t i = 0; i < layerPaths.size(); ++i)
    {
        auto& scenes = viewModel.layers[i]->scenes;
        auto& paths = layerPaths[i].paths;

        if (paths.size() != scenes.size())
            changeShapes();

        paths.resize (scenes.size());

        for (size_t j = 0; j < paths.size(); ++j)
        {
            // Each shape's path is refreshed for the size to be painted at, with the scenes' thin
            // segment thickness.
            const auto change = paths[j].refresh (*scenes[j], width, height, sceneThickness);

            if (change == Change::none)
                continue;

            // pathBuilds counts every refresh that changed something, including the current
            // scene's.
            ++pathBuilds;

            // The current scene is drawn live over the image, so its changes do not invalidate the
            // cached image.
            if (i == currentLayer && j == currentScene)
                continue;

            ++sceneGeometryVersion;
            // A size change moves only the geometry version, which a live resize may stretch over;
            // changed points move both and force a render.
            scenePointsVersion += change == Change::points ? 1u : 0u;
        }
    }

    // Transform shapes are built 0.5 thick and the current shape 1.0 thick before being stroked at
    // 1.0 in paint.
    for (size_t k = 0; k < transformPaths.size(); ++k)
        pathBuilds += transformPaths[k].refresh (viewModel.transforms[k]->data, width, height, 0.5f) != Change::none
                          ? 1u
                          : 0u;

    pathBuilds += currentPath.refresh (viewModel.current.data, width, height, 1.0f) != Change::none ? 1u : 0u;
}

void XYView::paint (juce::Component& c, juce::Graphics& g)
{
    const auto width = c.getWidth();
    const auto height = c.getHeight();
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const PadColours colours (viewModel.hue.value);
    const bool transformMode = viewModel.transformMode.value;
    const juce::Rectangle<float> outline (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f));

    g.setColour (transformMode ? colours.layerAccent : colours.foreground);
    // Transform mode shows as a thicker outline in the layer accent.
    g.drawRoundedRectangle (outline, 10.0f, transformMode ? 2.0f : 1.0f);

    auto& touch = viewModel.touch;
    // The stored values themselves are clamped, so the marker and later readers get a position on
    // the pad.
    touch.x.value = juce::jlimit (0.0f, 1.0f, touch.x.value.load());
    touch.y.value = juce::jlimit (0.0f, 1.0f, touch.y.value.load());

    if (touch.hit.value && ! transformMode)
        drawMarker (g, width, height, touch.x.value, touch.y.value,
                    viewModel.holdActive.value ? colours.dim : colours.layerAccent, "touch", h - 13.0f);

    SceneLayer::Key key;
    key.width = width;
    key.height = height;
    // The floor keeps the image at least one pixel and the 1 / scale in drawLayers finite.
    key.scale = std::max (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    key.showLayers = viewModel.showLayers.value;
    key.showScenes = viewModel.showScenes.value;
    key.currentLayer = viewModel.currentLayer;
    key.currentScene = viewModel.currentScene;

    // The size is noted before the layers are drawn so that liveResize reflects this paint.
    noteSize (width, height);
    _updateAllGeometry (width, height, key.currentLayer, key.currentScene);
    // The versions are read after the update so the key describes the geometry just built.
    key.geometryVersion = sceneGeometryVersion;
    key.pointsVersion = scenePointsVersion;
    drawLayers (g, colours, key);

    g.setColour (colours.layerAccent);
    // The current shape is drawn over all layers at full thickness in the accent of the hue being
    // edited.
    g.fillPath (currentPath.strokedAt (1.0f));
    drawTransforms (g, colours, width, height);

    // Pads 100 pixels high or less show no readout, and markerTextTop then puts marker texts at
    // the top.
    if (height > readoutMinimumPadHeight)
    {
        g.setColour (colours.foreground);
        g.setFont (AbstractUI::ColorScheme::instance()->font (14.0f));
        const auto readout = juce::String::fromUTF8 (viewModel.displayText.value.c_str());
        const auto lines = readoutLines (viewModel.displayText.value);
        const auto lineHeight = g.getCurrentFont().getHeight();

        for (int i = 0; i < lines.size(); ++i)
            AbstractUI::WidgetDrawing::noteText (g.getCurrentFont(), lines[i],
                                                 { 5.0f, (float) readoutTop + (float) i * lineHeight, w - 10.0f, lineHeight },
                                                 juce::Justification::left);

        g.drawFittedText (readout, 5, readoutTop, width, readoutHeight, juce::Justification::left, 1, 1.0f);
    }

    // The veil is drawn last so it covers everything else on the pad.
    if (! viewModel.touchEnabled.value)
        drawVeil (g, colours, outline);

    // Clearing both flags lets any update after this paint queue a fresh repaint.
    uiUpdatePending = false;
    currentUpdatePending = false;
}

void XYView::drawVeil (juce::Graphics& g, const PadColours& colours, juce::Rectangle<float> outline)
{
    // Dark enough to tell from the pad at a glance, and saying why touches do nothing now.
    g.setColour (colours.background.withAlpha (veilAlpha));
    g.fillRoundedRectangle (outline, 10.0f);

    // The explanatory text is drawn in 18-point type only when the pad is taller than 40 pixels.
    if (outline.getHeight() > 40.0f)
    {
        g.setColour (colours.foreground);
        g.setFont (AbstractUI::ColorScheme::instance()->font (18.0f));
        g.drawText (veilText, outline, juce::Justification::centred, false);
    }
}

bool XYView::SceneLayer::Key::operator== (const Key& other) const
{
    // Equal keys reuse the image as it is; geometryVersion, width and height are left out of
    // sameContent so a live resize can stretch the image over a size change.
    return geometryVersion == other.geometryVersion && width == other.width && height == other.height
           && sameContent (other);
}

bool XYView::SceneLayer::Key::sameContent (const Key& other) const
{
    // The layer colours are part of the content, so a hue change renders the image again.
    return pointsVersion == other.pointsVersion && scale == other.scale && showLayers == other.showLayers
           && showScenes == other.showScenes && currentLayer == other.currentLayer
           && currentScene == other.currentScene && layerColours == other.layerColours;
}

void XYView::drawScene (juce::Graphics& g, const PadColours& colours, const SceneLayer::Key& key, size_t layer,
                        size_t scene)
{
    // The current scene is drawn 1.0 thick in the edited hue; others use the thin scene thickness.
    const bool current = layer == key.currentLayer && scene == key.currentScene;
    drawSceneLabel (g, colours, key, layer, scene);
    g.setColour (colours.layerAccent);
    g.fillPath (layerPaths[layer].paths[scene].strokedAt (current ? 1.0f : sceneThickness));
}

void XYView::drawSceneLabel (juce::Graphics& g, const PadColours& colours, const SceneLayer::Key& key, size_t layer,
                             size_t scene)
{
    g.setColour (colours.label);
    // The label's box is 200 pixels wide, at the shape's first point.
    sceneLabels.draw (g, sceneLabel (scene, layer, key.showScenes, key.showLayers),
                      labelBox (layerPaths[layer].paths[scene].points, key.width, key.height, 200));
}

void XYView::renderSceneLayer (const PadColours& colours, const SceneLayer::Key& key, size_t layerCount)
{
    // The image is sized in physical pixels: a 300-wide pad at scale 2 gives 600, and never less
    // than 1.
    const auto pixelWidth = std::max (1, juce::roundToInt (static_cast<float> (key.width) * key.scale));
    const auto pixelHeight = std::max (1, juce::roundToInt (static_cast<float> (key.height) * key.scale));
    auto& image = sceneLayer.image;

    // In memory, drawn by the software renderer everywhere: the shapes are filled into its pixels.
    if (image.getWidth() != pixelWidth || image.getHeight() != pixelHeight)
        image = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
    else
        image.clear (image.getBounds());

    // Labels go through a Graphics scaled to physical pixels, while the shapes are filled straight
    // into the pixels, scaled by addSceneOutlines.
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (key.scale));
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    // Each label under its own shape, as painting them one by one would lay them; each shape
    // filled as Graphics::fillPath fills its stroked segments, without building that path.
    for (size_t v = 0; v < layerCount; ++v)
        for (size_t i = 0; i < layerPaths[v].paths.size(); ++i)
            if (v != key.currentLayer || i != key.currentScene)
            {
                drawSceneLabel (g, colours, key, v, i);
                // Each shape starts a fresh fill, so overlapping shapes blend one over another
                // rather than merging.
                sceneFill.begin (pixelWidth, pixelHeight);
                addSceneOutlines (sceneFill, layerPaths[v].paths[i].points, key.width, key.height, key.scale);
                sceneFill.fill (pixels, key.layerColours[v]);
            }

    // The key is stored so later paints can tell whether the image is still valid.
    sceneLayer.key = key;
    ++sceneLayerRenders;
}

void XYView::drawLayers (juce::Graphics& g, const PadColours& colours, SceneLayer::Key key)
{
    // The lock stays held while layers' hues, hit flags and positions are read for the colours and
    // markers.
    const std::lock_guard<std::mutex> guard (viewModel.layersLock);
    // The lists may have changed since the geometry was brought up to date: draw what both hold.
    const auto layerCount = std::min (layerPaths.size(), viewModel.layers.size());

    // The current layer in the hue being edited, the others in the hue they were shown with.
    for (size_t v = 0; v < layerCount; ++v)
        key.layerColours.push_back (colours.layerShapes (v == key.currentLayer ? viewModel.hue.value.load()
                                                                                : viewModel.layers[v]->hue.value.load(),
                                                         v == key.currentLayer));

    const auto& image = sceneLayer.image;

    if (liveResize && ! image.isNull() && key.sameContent (sceneLayer.key))
    {
        // Stretched from the size it was drawn at, nearest pixel: cheap enough for every step
        // of a drag; drawn exactly again once the size holds still.
        const juce::Graphics::ScopedSaveState saved (g);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        // The image is scaled from its pixel size to the pad's current size: 600 pixels drawn for
        // a 300 pad at scale 2, with the pad now 330, gives 0.55, which fills 330.
        const auto across = static_cast<float> (key.width) / static_cast<float> (image.getWidth());
        const auto down = static_cast<float> (key.height) / static_cast<float> (image.getHeight());
        g.drawImageTransformed (image, juce::AffineTransform::scale (across, down));
    }
    else
    {
        // A changed key or a missing image renders again; otherwise the cached image is drawn as
        // it is.
        if (! (sceneLayer.key == key) || image.isNull())
            renderSceneLayer (colours, key, layerCount);

        // Scaling by 1 / scale maps the physical-pixel image back onto the pad's logical size.
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / key.scale));
    }

    // The current indices may point past the lists, in which case no current scene is drawn.
    if (key.currentLayer < layerCount && key.currentScene < layerPaths[key.currentLayer].paths.size())
        drawScene (g, colours, key, key.currentLayer, key.currentScene);

    for (size_t v = 0; v < layerCount; ++v)
    {
        const auto& layer = *viewModel.layers[v];

        // Markers are drawn for each layer being touched, labelled "out" when layers are not
        // shown, and placed under the readout's lines.
        if (layer.hit.value)
            drawMarker (g, key.width, key.height, layer.x.value, layer.y.value, key.layerColours[v],
                        markerText (v, key.showLayers),
                        markerTextTop (key.height, readoutLines (viewModel.displayText.value).size(),
                                       AbstractUI::ColorScheme::instance()->font (14.0f).getHeight()));
    }
}

void XYView::drawTransforms (juce::Graphics& g, const PadColours& colours, int width, int height)
{
    g.setColour (colours.preview);

    // The stroked paths are the view's own copies made in refresh, so they are drawn before the
    // lock is taken.
    for (auto& shape : transformPaths)
        g.fillPath (shape.strokedAt (1.0f));

    // The lock guards the names read below; only transforms with both a path and a view-model
    // entry are labelled.
    const std::lock_guard<std::mutex> guard (viewModel.transformsLock);
    g.setFont (AbstractUI::ColorScheme::instance()->font (10.0f));
    const auto count = std::min (transformPaths.size(), viewModel.transforms.size());

    for (size_t k = 0; k < count; ++k)
        g.drawFittedText (juce::String::fromUTF8 (viewModel.transforms[k]->name.c_str()),
                          labelBox (transformPaths[k].points, width, height, 100), juce::Justification::topLeft, 2,
                          1.0f);
}

} // namespace morvane::View
