#pragma once

#include "abstract_ui/Action.h"
#include "abstract_ui/PolygonFill.h"
#include "abstract_ui/ViewBase.h"
#include "app/views/XYViewModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace morvane::View
{

/** Builds the outline of a shape as 127 line segments of the given thickness between its
    128 points, at the component's size; points are clamped to the pad, NaN reads as 0.
*/
void updateVisualisationPath (juce::Component& component,
                              juce::Path& path,
                              AbstractUI::AutomationVisualisationData& data,
                              float thickness);

/** The XY pad: draws its view model (frame, contact and output markers, every scene's
    shape with its label, the live shape, transform previews, the text block) and turns
    pointer input into changes of the model's touch.

    The model may change on any thread; the view asks for a repaint on the message thread
    and brings its geometry up to date while it paints, rebuilding only the shapes whose
    points or whose pad size changed. Tasks it queued do nothing once it is gone.
*/
class XYView : public AbstractUI::ViewBase
{
public:
    /** What bringing a shape up to date found: nothing new, only a new pad size, or new points. */
    enum class Change
    {
        none,
        size,
        points
    };

    /** One shape's points at a pad size, and the path of its segments, built when first stroked. */
    struct ShapePath
    {
        /** Takes the shape's points when they or the size differ from the last ones; returns
            which did.
        */
        Change refresh (AbstractUI::AutomationVisualisationData& data, int width, int height, float thickness);
        /** The outline that stroking path at the thickness fills, kept until either changes. */
        const juce::Path& strokedAt (float thickness);

        juce::Path path;  // the segments lineThickness thick; empty until stroked
        juce::Path stroked;
        float lineThickness = 0.0f;
        float strokedThickness = -1.0f;  // of stroked; negative while it is out of date
        std::vector<std::pair<float, float>> points;  // the copy the path is built from
        int width = -1;
        int height = -1;
    };

    struct LayerPath
    {
        std::vector<ShapePath> paths;  // one per scene
    };

    /** The scene shapes with their labels, all but the current scene of the current layer,
        drawn into an image at the display's pixel scale. Drawn again only when one of those
        shapes, the pad's size, the names shown or the current scene changes: while a motion
        records or plays, a paint only copies it. While the pad is resized live, a paint
        stretches it to the new size instead.
    */
    struct SceneLayer
    {
        struct Key
        {
            bool operator== (const Key& other) const;
            /** Both show the same shapes in the same way, whatever the size. */
            bool sameContent (const Key& other) const;

            size_t geometryVersion = 0;
            size_t pointsVersion = 0;
            int width = -1;
            int height = -1;
            float scale = 0.0f;
            bool showLayers = false;
            bool showScenes = false;
            std::uint64_t currentLayer = 0;
            std::uint64_t currentScene = 0;
            std::vector<juce::Colour> layerColours;  // each layer's shapes, in layer order
        };

        Key key;
        juce::Image image;
    };

    /** Scene labels laid out once per text and font, drawn wherever their shapes start. */
    struct SceneLabels
    {
        void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box);

        juce::Font font;
        std::map<juce::String, juce::GlyphArrangement> arrangements;
    };

    /** The pad's colours for the current layer's hue. */
    struct PadColours
    {
        explicit PadColours (float hue);

        /** A layer's shapes: the accent turned by the layer's hue (0..1), the current layer's
            nearly opaque, the others' fainter.
        */
        juce::Colour layerShapes (float layerHue, bool currentLayer) const;

        juce::Colour foreground, background;
        juce::Colour layerAccent;  // the accent turned by the layer's hue
        juce::Colour dim;          // the foreground a little darker, half transparent
        juce::Colour label;        // texts on the pad beside shapes and markers: readable, quieter than the readout
        juce::Colour preview;      // the layer accent's hue at half saturation
    };

    /** A size that follows the one painted before within this time is part of a live resize
        (a corner dragged): long enough to span the gaps between the steps of a slow drag and
        a 33 ms rebuild, short enough that opening a panel a moment after another one is rare.
    */
    static constexpr double liveResizeWindowMs = 200.0;
    /** How long the size holds still before a live resize counts as over and the scene
        layer is drawn exactly at the size reached.
    */
    static constexpr int liveResizeSettleMs = 150;

    /** The veil over the pad while a scene change runs, and what it says. */
    static constexpr juce::uint8 veilAlpha = 0xC8;
    static constexpr const char* veilText = "scene change...";

    explicit XYView (ViewModel::XYView& model);
    ~XYView() override;

    /** The text of a layer's output marker: its name ("main", "1", ...) or "out". */
    static juce::String markerText (size_t layer, bool showLayers);
    /** The label at a scene shape's first point: scene and layer names, as shown. */
    static juce::String sceneLabel (size_t scene, size_t layer, bool showScenes, bool showLayers);

    void paint (juce::Component& c, juce::Graphics& g);

    /** Brings every path up to date with the model at the given size; paint does this.
        The shape of the current scene of the current layer does not count as a change of
        the scene layer.
    */
    void _updateAllGeometry (int width, int height, std::uint64_t currentLayer, std::uint64_t currentScene);

    ViewModel::XYView& viewModel;
    std::vector<LayerPath> layerPaths;
    std::vector<ShapePath> transformPaths;
    ShapePath currentPath;
    float lastX = 0.0f;
    float lastY = 0.0f;
    std::atomic<bool> uiUpdatePending { false };
    std::atomic<bool> currentUpdatePending { false };
    SceneLayer sceneLayer;
    /** Grows with every change of a shape drawn into the scene layer. */
    size_t sceneGeometryVersion = 0;
    /** Grows when those shapes change other than by the pad's size. */
    size_t scenePointsVersion = 0;
    /** The pad's size keeps changing: paints stretch the scene layer they have. */
    bool liveResize = false;
    /** Shape paths built and scene layers drawn so far: the work is visible to tests and benchmarks. */
    size_t pathBuilds = 0;
    size_t sceneLayerRenders = 0;

    /** The keyboard's touch: arrows move it by 1% of the pad (10% with shift), space or
        return press and release it. A move while released only moves where the next press
        lands. Returns whether the key was one of those.
    */
    bool keyPressed (const juce::KeyPress& key);

private:
    void pressOrReleaseByKey();
    void moveByKey (float dx, float dy);
    std::unique_ptr<juce::AccessibilityHandler> accessibility (juce::Component& c);
    void hitDown (const AbstractUI::Hit& hit);
    void hitChange (const AbstractUI::Hit& hit);
    void storeTouchPosition (const AbstractUI::Hit& hit);
    /** Queues one repaint for a change of the model, unless one of that kind waits already. */
    void queueRepaint (std::atomic<bool>& pending);
    /** Notes the size a paint is at: a change soon after the last one starts or continues a
        live resize, which ends once the size has held still for liveResizeSettleMs.
    */
    void noteSize (int width, int height);
    void endLiveResize();

    void drawLayers (juce::Graphics& g, const PadColours& colours, SceneLayer::Key key);
    /** Draws the scene layer's image again for key; under layersLock. */
    void renderSceneLayer (const PadColours& colours, const SceneLayer::Key& key, size_t layerCount);
    /** A scene's label at its first point and its shape. */
    void drawScene (juce::Graphics& g, const PadColours& colours, const SceneLayer::Key& key, size_t layer,
                    size_t scene);
    void drawSceneLabel (juce::Graphics& g, const PadColours& colours, const SceneLayer::Key& key, size_t layer,
                         size_t scene);
    void drawTransforms (juce::Graphics& g, const PadColours& colours, int width, int height);
    void drawVeil (juce::Graphics& g, const PadColours& colours, juce::Rectangle<float> outline);

    /** Calls back once a live resize has settled; stopped with the view. */
    struct SettleTimer : juce::Timer
    {
        void timerCallback() override;

        std::function<void()> onSettled;
    };

    SceneLabels sceneLabels;
    int paintedWidth = -1;
    int paintedHeight = -1;
    double lastSizeChangeMs = 0.0;
    SettleTimer settleTimer;
    AbstractUI::PolygonFill sceneFill;
    // Queued tasks hold this weakly: a task that runs after the view is gone does nothing.
    std::shared_ptr<XYView*> alive = std::make_shared<XYView*> (this);
    AbstractUI::ActionFunction action_updateUI;
    AbstractUI::ActionFunction action_updateCurrentVisualisation_new;
};

} // namespace morvane::View
