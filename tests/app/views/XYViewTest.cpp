#include "app/views/XYView.h"

#include "abstract_ui/PerformCounter.h"
#include "abstract_ui/SchemeFixture.h"
#include "abstract_ui/ViewRendering.h"
#include "app/views/PadShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace morvane::View
{

namespace
{
    using AbstractUI::test::pixelIs;

    constexpr int width = 200;
    constexpr int height = 120;

    /** A pad of 200 x 120 pixels on its own view model. */
    struct PadFixture : AbstractUI::test::SchemeFixture
    {
        juce::Image render() { return attached.render(); }

        static void runMessageLoop (int milliseconds)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        }

        /** Long enough that the next size change is one on its own, not a step of a drag. */
        static void pauseResizing() { runMessageLoop (static_cast<int> (XYView::liveResizeWindowMs) + 50); }

        /** Normalised coordinates whose marker lines run through the middle of pixel rows
            and columns, so that they cover whole pixels.
        */
        static float xThrough (int column) { return (static_cast<float> (column) + 0.5f) / width; }
        static float yThrough (int row) { return 1.0f - (static_cast<float> (row) + 0.5f) / height; }

        juce::Colour dim() const { return scheme.text.darker (0.1f).withAlpha (static_cast<juce::uint8> (0x80)); }
        /** A layer's shapes and marker, of hue 0. */
        juce::Colour shapes (bool currentLayer) const { return XYView::PadColours (0.0f).layerShapes (0.0f, currentLayer); }

        /** The opacity of a column summed over rows [from, to). */
        static int alphaSum (const juce::Image& image, int x, int from, int to)
        {
            int sum = 0;

            for (int y = from; y < to; ++y)
                sum += image.getPixelAt (x, y).getAlpha();

            return sum;
        }

        ViewModel::XYView model;
        XYView view { model };
        AbstractUI::test::AttachedView attached { view, width, height };
    };
} // namespace

TEST_F (PadFixture, PointerPositionsAreClampedUpwardAndDeltasFollowThePointer)
{
    struct Case
    {
        juce::Point<int> down, drag;
        float x, y, deltaX, deltaY;
    };

    const Case cases[] = {
        { { 0, 0 }, { 0, 0 }, 0.0f, 1.0f, 0.0f, 0.0f },                    // top-left corner
        { { 200, 120 }, { 200, 120 }, 1.0f, 0.0f, 0.0f, 0.0f },            // bottom-right corner
        { { 100, 60 }, { 100, 30 }, 0.5f, 0.75f, 0.0f, 0.25f },            // upward is positive
        { { 100, 60 }, { 120, 90 }, 0.6f, 0.25f, 0.1f, -0.25f },
        { { 100, 60 }, { 900, -600 }, 1.0f, 1.0f, 1.0f, 1.0f },            // beyond the pad: clamped, deltas at most 1
        { { 100, 60 }, { -700, 700 }, 0.0f, 0.0f, -1.0f, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.drag.toString());
        attached.component.hitDown (1, c.down);
        EXPECT_TRUE (model.touch.hit.value);
        attached.component.hitDrag (1, c.drag);

        EXPECT_FLOAT_EQ (model.touch.x.value, c.x);
        EXPECT_FLOAT_EQ (model.touch.y.value, c.y);
        EXPECT_NEAR (model.deltaX.value, c.deltaX, 1e-6f);
        EXPECT_NEAR (model.deltaY.value, c.deltaY, 1e-6f);
        EXPECT_FLOAT_EQ (model.touchStartY.value, static_cast<float> (c.down.y) / height) << "kept downward";

        attached.component.hitUp (1, c.drag);
        EXPECT_FALSE (model.touch.hit.value);
        EXPECT_FLOAT_EQ (model.touch.x.value, c.x) << "release keeps the position";
    }
}

TEST_F (PadFixture, PressPerformsDeltasThenPositionThenHit)
{
    std::vector<std::string> order;
    AbstractUI::SubscribeWithoutUpdateToActionFunction dx (model.deltaX.action, [&] { order.push_back ("dx"); });
    AbstractUI::SubscribeWithoutUpdateToActionFunction dy (model.deltaY.action, [&] { order.push_back ("dy"); });
    AbstractUI::SubscribeWithoutUpdateToActionFunction x (model.touch.x.action, [&] { order.push_back ("x"); });
    AbstractUI::SubscribeWithoutUpdateToActionFunction y (model.touch.y.action, [&] { order.push_back ("y"); });
    AbstractUI::SubscribeWithoutUpdateToActionFunction hit (model.touch.hit.action, [&] {
        order.push_back (model.touch.hit.value ? "down" : "up");
    });

    attached.press (50, 60);
    attached.component.hitDrag (1, { 60, 60 });
    attached.release (60, 60);

    EXPECT_EQ (order, (std::vector<std::string> { "dx", "dy", "x", "y", "down", "dx", "dy", "x", "y", "up" }));
}

TEST_F (PadFixture, WhileTouchIsDisabledThePadIsVeiledAndOnlyDoubleTapWorks)
{
    AbstractUI::PerformCounter doubleTaps (model.doubleTap);
    model.touchEnabled.set (false);

    attached.press (50, 60);
    attached.component.hitDrag (1, { 150, 10 });
    attached.release (150, 10);
    attached.component.hitDouble (1, { 50, 60 });

    EXPECT_FALSE (model.touch.hit.value);
    EXPECT_EQ (model.touch.x.value, 0.0f);
    EXPECT_EQ (model.deltaX.value, 0.0f);
    EXPECT_EQ (doubleTaps.count, 1);
    const auto veiled = render();
    EXPECT_TRUE (pixelIs (veiled, 20, 20, scheme.background.withAlpha (XYView::veilAlpha)));
    int textPixels = 0;

    for (int x = 40; x < width - 40; ++x)
        textPixels += veiled.getPixelAt (x, height / 2 + 2).getAlpha() > XYView::veilAlpha ? 1 : 0;

    EXPECT_GT (textPixels, 5) << "the veil says why the pad does nothing";

    model.touchEnabled.set (true);
    EXPECT_EQ (render().getPixelAt (20, 20).getAlpha(), 0);
}

TEST_F (PadFixture, TheVeilRefusesDragsButATouchItLetThroughStillEnds)
{
    attached.press (50, 60);
    model.touchEnabled.set (false);
    attached.component.hitDrag (1, { 150, 10 });
    const auto x = model.touch.x.value.load();
    attached.release (150, 10);

    // The drag went nowhere; the release arrived, so no touch is left hanging.
    EXPECT_EQ (model.touch.x.value, x);
    EXPECT_FALSE (model.touch.hit.value);
}

TEST_F (PadFixture, TheKeyboardMovesPressesAndReleasesTheTouch)
{
    using K = juce::KeyPress;
    std::vector<std::string> order;
    AbstractUI::SubscribeWithoutUpdateToActionFunction x (model.touch.x.action, [&] { order.push_back ("x"); });
    AbstractUI::SubscribeWithoutUpdateToActionFunction hit (model.touch.hit.action, [&] {
        order.push_back (model.touch.hit.value ? "down" : "up");
    });
    const auto key = [this] (int code, juce::ModifierKeys modifiers = {})
    { return attached.component.keyPressed (K (code, modifiers, 0)); };

    // Released, arrows only move where the next press lands.
    EXPECT_TRUE (key (K::rightKey, juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (key (K::upKey));
    EXPECT_TRUE (order.empty());
    EXPECT_NEAR (model.touch.x.value, 0.1f, 1e-6f);
    EXPECT_NEAR (model.touch.y.value, 0.01f, 1e-6f);

    EXPECT_TRUE (key (K::spaceKey));
    EXPECT_TRUE (model.touch.hit.value);
    EXPECT_TRUE (key (K::rightKey));
    EXPECT_NEAR (model.touch.x.value, 0.11f, 1e-6f);
    EXPECT_NEAR (model.deltaX.value, 0.01f, 1e-6f);
    EXPECT_TRUE (key (K::leftKey, juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (key (K::downKey, juce::ModifierKeys::shiftModifier));
    EXPECT_NEAR (model.touch.x.value, 0.01f, 1e-6f);
    EXPECT_EQ (model.touch.y.value, 0.0f) << "kept on the pad";
    EXPECT_TRUE (key (K::returnKey));
    EXPECT_FALSE (model.touch.hit.value);
    EXPECT_EQ (order, (std::vector<std::string> { "x", "down", "x", "x", "x", "up" }));
    EXPECT_FALSE (key (K::tabKey)) << "Tab leaves the pad";

    // The veil refuses a press, never the release of a touch it let through.
    key (K::spaceKey);
    model.touchEnabled.set (false);
    key (K::rightKey);
    EXPECT_NEAR (model.touch.x.value, 0.01f, 1e-6f);
    key (K::spaceKey);
    EXPECT_FALSE (model.touch.hit.value);
    key (K::spaceKey);
    EXPECT_FALSE (model.touch.hit.value);
}

TEST_F (PadFixture, NoTooltipCoversThePadWhileItIsTouched)
{
    model.tooltip = "the pad";
    EXPECT_EQ (view.tooltipAt (0.5f, 0.5f), "the pad");
    attached.press (50, 60);
    EXPECT_EQ (view.tooltipAt (0.5f, 0.5f), "");
    attached.release (50, 60);
    EXPECT_EQ (view.tooltipAt (0.5f, 0.5f), "the pad");
}

TEST_F (PadFixture, FrameIsOnePixelOfForegroundOrTwoOfLayerAccentInTransformMode)
{
    auto image = render();
    EXPECT_TRUE (pixelIs (image, width / 2, 0, scheme.text));
    EXPECT_EQ (image.getPixelAt (width / 2, 1).getAlpha(), 0);

    model.hue.set (0.5f);
    model.transformMode.set (true);
    image = render();
    const auto layerAccent = scheme.accent.withRotatedHue (0.5f);
    EXPECT_TRUE (pixelIs (image, width / 2, 0, layerAccent));
    EXPECT_TRUE (pixelIs (image, width / 2, 1, layerAccent.withAlpha (static_cast<juce::uint8> (0x80)), 4));
}

TEST_F (PadFixture, ContactMarkerFollowsHoldAndHidesInTransformMode)
{
    model.touch.x.value = xThrough (50);
    model.touch.y.value = yThrough (60);
    model.touch.hit.value = true;

    auto image = render();
    EXPECT_TRUE (pixelIs (image, 150, 60, scheme.accent)) << "horizontal line";
    EXPECT_TRUE (pixelIs (image, 50, 30, scheme.accent)) << "vertical line";

    model.holdActive.set (true);
    EXPECT_TRUE (pixelIs (render(), 150, 60, dim()));

    model.transformMode.set (true);
    EXPECT_EQ (render().getPixelAt (150, 60).getAlpha(), 0);
}

TEST_F (PadFixture, LayerMarkersShowOnlyWhileTheLayerHits)
{
    auto& layer = test::addLayer (model, {});
    layer.x.value = xThrough (40);
    layer.y.value = yThrough (90);

    EXPECT_EQ (render().getPixelAt (150, 90).getAlpha(), 0);

    layer.hit.value = true;
    EXPECT_TRUE (pixelIs (render(), 150, 90, shapes (true))) << "in the current layer's colour";
}

TEST (PadTexts, MarkerAndSceneLabelsNameLayersAndScenes)
{
    EXPECT_EQ (XYView::markerText (0, true), "main");
    EXPECT_EQ (XYView::markerText (3, true), "3");
    EXPECT_EQ (XYView::markerText (3, false), "out");

    EXPECT_EQ (XYView::sceneLabel (0, 0, false, false), "");
    EXPECT_EQ (XYView::sceneLabel (0, 2, true, false), "scene: main\n");
    EXPECT_EQ (XYView::sceneLabel (4, 0, false, true), "layer: main");
    EXPECT_EQ (XYView::sceneLabel (4, 2, true, true), "scene: 4\nlayer: 2");
}

TEST_F (PadFixture, DisplayTextShowsOnlyOnPadsHigherThan100Pixels)
{
    model.displayText.set ("X: 127");
    const auto textPixels = [this] (int padHeight)
    {
        attached.component.setBounds (0, 0, width, padHeight);
        const auto image = render();
        int count = 0;

        for (int y = 6; y < 24; ++y)
            for (int x = 6; x < 60; ++x)
                count += image.getPixelAt (x, y).getAlpha() > 0x80 ? 1 : 0;

        return count;
    };

    EXPECT_GT (textPixels (101), 10);
    EXPECT_EQ (textPixels (100), 0);
}

TEST_F (PadFixture, CurrentScenePathIsDrawnThickerThanTheOthers)
{
    model.showLayers.value = false;
    model.showScenes.value = false;
    test::addLayer (model, { 0.75f, 0.25f });
    model.currentScene = 1;

    const auto image = render();
    const auto other = alphaSum (image, width / 2, 20, 40);    // scene 0 at row 30
    const auto current = alphaSum (image, width / 2, 80, 100);  // scene 1 at row 90

    EXPECT_GT (other, 0);
    EXPECT_GT (current, other * 13 / 10);
}

TEST_F (PadFixture, GeometryIsRebuiltOnlyForWhatChanged)
{
    auto& layer = test::addLayer (model, { 0.2f, 0.4f });
    render();
    EXPECT_EQ (view.pathBuilds, 3u) << "two scenes and the live shape";
    EXPECT_EQ (view.sceneLayerRenders, 1u);

    render();
    EXPECT_EQ (view.pathBuilds, 3u) << "nothing changed";
    EXPECT_EQ (view.sceneLayerRenders, 1u);

    // Recording into the current scene redraws its own shape only.
    test::fillHorizontalLine (*layer.scenes[0], 0.3f);
    EXPECT_GT (alphaSum (render(), width / 2, 80, 86), 0) << "the current scene drawn where it went";
    EXPECT_EQ (view.pathBuilds, 4u);
    EXPECT_EQ (view.sceneLayerRenders, 1u);

    test::fillHorizontalLine (*layer.scenes[1], 0.6f);
    EXPECT_GT (alphaSum (render(), width / 2, 45, 50), 0) << "the changed shape is drawn where it went";
    EXPECT_EQ (view.pathBuilds, 5u);
    EXPECT_EQ (view.sceneLayerRenders, 2u);

    pauseResizing();
    attached.component.setBounds (0, 0, width, height + 10);
    render();
    EXPECT_EQ (view.pathBuilds, 8u) << "a new size rebuilds every shape";
    EXPECT_EQ (view.sceneLayerRenders, 3u);
}

TEST_F (PadFixture, ScenesAreDrawnOverWhatIsBelowThemAsStrokedDirectly)
{
    // Two crossing shapes of other scenes and the current one: the image the scenes are
    // kept in composes like painting them one by one.
    model.showLayers.value = false;
    model.showScenes.value = false;
    auto& layer = test::addLayer (model, { 0.5f, 0.5f, 0.25f });
    model.currentScene = 2;
    const auto image = render();

    juce::Image direct (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (direct);
        g.setColour (scheme.text);
        g.drawRoundedRectangle (0.5f, 0.5f, width - 1.0f, height - 1.0f, 10.0f, 1.0f);

        for (size_t i = 0; i < 3; ++i)
        {
            juce::Path path;
            updateVisualisationPath (attached.component, path, *layer.scenes[i], 0.5f);
            g.setColour (i == 2 ? scheme.accent : shapes (true));
            g.strokePath (path, juce::PathStrokeType (i == 2 ? 1.0f : 0.5f));
        }
    }

    for (const int y : { 60, 90 })
        for (const int x : { 3, 50, 100 })
            EXPECT_TRUE (pixelIs (image, x, y, direct.getPixelAt (x, y), 2)) << x << ", " << y;
}

namespace
{
    using Points = std::vector<std::pair<float, float>>;

    Points pointsOf (const std::function<std::pair<float, float> (float k)>& at)
    {
        Points points;

        for (int k = 0; k < 128; ++k)
            points.push_back (at (static_cast<float> (k)));

        return points;
    }

    /** A looping gesture around the middle of the pad, crossing itself. */
    Points wobble (float size, float turn)
    {
        return pointsOf ([=] (float k)
        {
            const auto t = 6.2831853f * k / 127.0f;
            return std::pair<float, float> { 0.5f + size * std::cos (t + turn), 0.5f + 0.7f * size * std::sin (2.0f * t + turn) };
        });
    }

    /** Recorded motions of the kinds the pad shows, and awkward ones: still, creeping, doubling back, off the pad. */
    std::vector<Points> awkwardShapes()
    {
        return {
            wobble (0.1f, 0.0f),
            wobble (0.45f, 1.0f),
            wobble (0.7f, 2.0f),  // beyond the pad: clamped to its edges
            pointsOf ([] (float k) { return std::pair<float, float> { k / 127.0f, std::fmod (k, 2.0f) == 0.0f ? 0.3f : 0.7f }; }),
            pointsOf ([] (float k) { return std::pair<float, float> { 0.4f + 0.00005f * k, 0.6f }; }),  // creeping
            pointsOf ([] (float k) { return std::pair<float, float> { 0.3f + 0.000005f * k, 0.4f }; }),  // crawling: steps under 1/100 pixel
            pointsOf ([] (float k) { return std::pair<float, float> { 0.2f + 0.01f * std::floor (k / 8.0f), 0.2f }; }),  // held still
            pointsOf ([] (float k) { return std::pair<float, float> { std::abs (63.5f - k) / 127.0f, 0.9f - 0.001f * k }; }),  // back on itself
            pointsOf ([] (float k) { return std::pair<float, float> { 0.75f, k / 127.0f }; }),  // upright
            pointsOf ([] (float k) { return std::pair<float, float> { k < 64.0f ? std::numeric_limits<float>::quiet_NaN() : 1.0f, 1.0f }; }),
        };
    }

    /** The scene shapes as the pad drew them one by one: each label, then its path stroked. */
    juce::Image strokedOneByOne (ViewModel::XYView& model, juce::Component& component, float scale, juce::Colour shapes)
    {
        const XYView::PadColours colours (0.0f);
        juce::Image image (juce::Image::ARGB, juce::roundToInt (component.getWidth() * scale),
                           juce::roundToInt (component.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.setFont (AbstractUI::ColorScheme::instance()->font (10.0f));

        for (size_t v = 0; v < model.layers.size(); ++v)
            for (size_t i = 0; i < model.layers[v]->scenes.size(); ++i)
            {
                auto& shape = *model.layers[v]->scenes[i];
                const auto first = shape.points.front();
                const auto pixel = [] (float p) { return std::isnan (p) ? 0 : static_cast<int> (p); };
                g.setColour (colours.label);
                g.drawFittedText (XYView::sceneLabel (i, v, model.showScenes.value, model.showLayers.value),
                                  pixel (static_cast<float> (component.getWidth()) * first.first),
                                  pixel (static_cast<float> (component.getHeight()) * (1.0f - first.second)), 200, 16,
                                  juce::Justification::topLeft, 2, 1.0f);
                juce::Path path;
                updateVisualisationPath (component, path, shape, 0.5f);
                g.setColour (shapes);
                g.strokePath (path, juce::PathStrokeType (0.5f));
            }

        return image;
    }

    /** The image as it shows on the page's background. */
    juce::Image onBackground (const juce::Image& image)
    {
        juce::Image shown (juce::Image::RGB, image.getWidth(), image.getHeight(), false);
        juce::Graphics g (shown);
        g.fillAll (AbstractUI::ColorScheme::instance()->background);
        g.drawImageAt (image, 0, 0);
        return shown;
    }

    /** The largest difference of a colour channel between the two pictures. */
    int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        const auto shownA = onBackground (a);
        const auto shownB = onBackground (b);
        int largest = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                largest = std::max (largest, AbstractUI::test::channelDistance (shownA.getPixelAt (x, y),
                                                                                shownB.getPixelAt (x, y)));

        return largest;
    }
} // namespace

TEST_F (PadFixture, SceneShapesLookAsWhenEachPathWasStrokedOnItsOwn)
{
    // The scenes are kept in an image, their labels laid out once per text, their shapes
    // filled without stroking paths: every pixel stays within 3/255 of what drawing each
    // label and stroking each path gave, also where many shapes overlap (a layer's
    // translucent hue rounds one step more than a grey did).
    attached.component.setBounds (0, 0, 922, 380);
    auto shapes = awkwardShapes();

    for (int k = 0; k < 32; ++k)
        shapes.push_back (wobble (0.1f + 0.035f * static_cast<float> (k % 10), static_cast<float> (k)));

    for (const auto& shape : shapes)
    {
        auto& layer = test::addLayer (model, { 0.0f });
        const std::lock_guard<std::mutex> guard (layer.scenes.front()->lock);
        std::copy (shape.begin(), shape.end(), layer.scenes.front()->points.begin());
    }

    model.currentLayer = 99;  // none of them is the current scene, drawn apart

    for (const auto scale : { 1.0f, 2.0f })
        for (const bool labels : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "scale " << scale << ", labels " << labels);
            model.showScenes.value = labels;
            model.showLayers.value = labels;
            attached.component.createComponentSnapshot (attached.component.getLocalBounds(), true, scale);
            const auto expected = strokedOneByOne (model, attached.component, scale, this->shapes (false));

            ASSERT_EQ (view.sceneLayer.image.getBounds(), expected.getBounds());
            EXPECT_LE (largestDifference (view.sceneLayer.image, expected), 3);
        }
}


namespace
{
    /** A second pad on the same model, painted once at a size: what a rebuild there gives. */
    juce::Image freshPicture (ViewModel::XYView& model, int w, int h)
    {
        XYView fresh { model };
        AbstractUI::test::AttachedView attached { fresh, w, h };
        return attached.render();
    }
} // namespace

TEST_F (PadFixture, ALiveResizeStretchesTheScenesAndSettlesOnTheExactPicture)
{
    auto& layer = test::addLayer (model, { 0.2f, 0.4f, 0.7f });  // scenes 1 and 2 kept in the image
    render();
    ASSERT_EQ (view.sceneLayerRenders, 1u);

    // A size change on its own, long after the last one, draws the scenes exactly at once.
    pauseResizing();
    attached.component.setBounds (0, 0, 220, 130);
    EXPECT_EQ (largestDifference (render(), freshPicture (model, 220, 130)), 0);
    EXPECT_EQ (view.sceneLayerRenders, 2u);
    EXPECT_FALSE (view.liveResize);

    // The next ones follow at once: the corner is dragged. The kept image is stretched, the
    // scene at 0.4 lands on its row of the new size, and nothing is drawn again.
    for (const auto& [w, h] : { std::pair { 240, 140 }, std::pair { 241, 150 }, std::pair { 260, 150 } })
    {
        attached.component.setBounds (0, 0, w, h);
        const auto row = juce::roundToInt (0.6f * static_cast<float> (h));
        EXPECT_GT (alphaSum (render(), w / 2, row - 1, row + 2), 0) << w << " x " << h;
        EXPECT_TRUE (view.liveResize);
        EXPECT_EQ (view.sceneLayerRenders, 2u);
    }

    // A new take during the drag is drawn at once, at the size of the moment.
    test::fillHorizontalLine (*layer.scenes[2], 0.8f);
    EXPECT_EQ (largestDifference (render(), freshPicture (model, 260, 150)), 0);
    EXPECT_EQ (view.sceneLayerRenders, 3u);

    // The size holds still: the pad asks for a repaint, which draws the exact picture.
    attached.component.setBounds (0, 0, 270, 160);
    render();
    EXPECT_EQ (view.sceneLayerRenders, 3u);
    runMessageLoop (XYView::liveResizeSettleMs + 100);
    EXPECT_FALSE (view.liveResize);
    EXPECT_LE (largestDifference (render(), freshPicture (model, 270, 160)), 2);
    EXPECT_EQ (view.sceneLayerRenders, 4u);
}

TEST_F (PadFixture, ALiveResizeEndingAfterThePadIsGoneDoesNothing)
{
    test::addLayer (model, { 0.2f, 0.4f });
    {
        XYView shortLived { model };
        AbstractUI::test::AttachedView shown { shortLived, width, height };
        shown.render();
        shown.component.setBounds (0, 0, width + 2, height + 2);
        shown.render();
        ASSERT_TRUE (shortLived.liveResize);
    }

    runMessageLoop (XYView::liveResizeSettleMs + 100);
}

} // namespace morvane::View
