/*
 * Tests a VisualisationController built over a fresh project's current layer and scene. Each test
 * writes motion curves, transform switches or layer outputs into the data model, calls one of the
 * controller's update methods or its poll directly, and then reads the XY view model back under
 * the same mutexes the view uses.
 */
#include "app/controllers/VisualisationController.h"

#include <gmock/gmock.h>

namespace morvane::test
{
namespace
{

/** A visualisation controller for a new project's only scene, with its poll stopped. */
struct Visualisation : public ::testing::Test
{
    // Stopped before any test body runs, so the view changes only through the calls a test makes.
    Visualisation() { controller.timer.stop(); }

    ViewModel::XYView& pad() { return data.viewModel.mainView.xyView; }

    // Gives n evenly spaced values from 0 up to but not including scale; for example, ramp (4,
    // 1.0f) gives 0, 0.25, 0.5, 0.75.
    static std::vector<float> ramp (size_t n, float scale)
    {
        std::vector<float> values (n);

        for (size_t i = 0; i < n; ++i)
            values[i] = scale * (float) i / (float) n;

        return values;
    }

    // Returns a copy taken while holding the shape's lock, so the test reads one consistent
    // snapshot.
    std::vector<std::pair<float, float>> points (AbstractUI::AutomationVisualisationData& shape)
    {
        const std::lock_guard<std::mutex> guard (shape.lock);
        return shape.points;
    }

    ControllerData data { false };
    // Members initialise in declaration order, so layer and scene are read from data before
    // controller is built from them.
    std::shared_ptr<Layer> layer = data.dataModel.main.getCurrentLayerPtr();
    std::shared_ptr<Scene> scene = data.dataModel.main.getCurrentScenePtr();
    VisualisationController controller { data, scene, layer };
};

TEST_F (Visualisation, AShapeTakesEvery128thOfTheMotion)
{
    const auto xs = ramp (64, 1.0f), ys = ramp (64, 0.5f);
    scene->automationData.automation_X.set (xs);
    scene->automationData.automation_Y.set (ys);
    controller.updateVisualisation_All_TS();

    ASSERT_EQ (pad().layers.size(), 1u);
    ASSERT_EQ (pad().layers[0]->scenes.size(), 1u);
    const auto shape = points (*pad().layers[0]->scenes[0]);

    // 64 input points fill a 128-entry shape, with each point twice in a row: for k = 3, entries 6
    // and 7 both hold (xs[3], ys[3]).
    for (size_t k = 0; k < 64; ++k)
    {
        EXPECT_EQ (shape[2 * k], std::make_pair (xs[k], ys[k])) << k;
        EXPECT_EQ (shape[2 * k + 1], std::make_pair (xs[k], ys[k])) << k;
    }

    EXPECT_TRUE (pad().layers[0]->scenes[0]->hasData.value);
}

TEST_F (Visualisation, TheLiveShapeMixesTheActiveScenesByTheirTransitions)
{
    auto fading = std::make_shared<Scene>();
    scene->automationData.automation_X.set ({ 0.4f });
    scene->automationData.automation_Y.set ({ 0.2f });
    scene->transitionState.value = transitionOn;
    fading->automationData.automation_X.set (std::vector<float> (10, 0.8f));
    fading->automationData.automation_Y.set (std::vector<float> (10, 0.4f));
    fading->transitionState.value = transitionFadeIn;
    fading->transitionPosition.value = 0.25f;

    layer->activeScenes = { scene };
    controller.updateLiveShape();
    // A one-point curve yields a shape whose every point is that point.
    EXPECT_THAT (points (pad().current.data), testing::Each (testing::Pair (testing::FloatEq (0.4f), testing::FloatEq (0.2f)))) << "one point: a still shape";

    layer->activeScenes = { scene, fading };
    controller.updateLiveShape();
    // With both scenes active, every point is expected at (0.6, 0.3). That lies between the steady
    // scene's (0.4, 0.2) and the fading scene's (0.8, 0.4).
    EXPECT_THAT (points (pad().current.data), testing::Each (testing::Pair (testing::FloatEq (0.6f), testing::FloatEq (0.3f))));
}

TEST_F (Visualisation, TransformPreviewsFollowTheirSwitches)
{
    struct Case
    {
        bool move, rotate, scale, flip;
        std::vector<std::string> names;
    };

    auto& transform = data.dataModel.main.session.transform;
    // X runs from -1 to 1 with Y held at 0, so the move preview's first and last X show how that
    // range is mapped.
    transform.automation_MoveX.set ({ -1.0f, 1.0f });
    transform.automation_MoveY.set ({ 0.0f, 0.0f });

    // Rotate or scale alone gives one "rotate & scale" preview, and motionClip drives the "flip"
    // preview; names are expected in this fixed order.
    for (const auto& c : { Case { false, false, false, false, {} }, Case { true, false, false, false, { "move" } },
                           Case { false, false, true, false, { "rotate & scale" } },
                           Case { false, true, false, true, { "rotate & scale", "flip" } },
                           Case { true, true, true, true, { "move", "rotate & scale", "flip" } } })
    {
        transform.motionMove.value = c.move;
        transform.motionRotate.value = c.rotate;
        transform.motionScale.value = c.scale;
        transform.motionClip.value = c.flip;
        controller.updateVisualisation_All_TS();

        std::vector<std::string> names;

        for (const auto& preview : pad().transforms)
            names.push_back (preview->name);

        EXPECT_EQ (names, c.names);
    }

    // The last case left every switch on, so the front preview is "move".
    const auto move = points (pad().transforms.front()->data);
    EXPECT_EQ (move.front().first, 0.0f) << "-1 is the left edge";
    EXPECT_EQ (move.back().first, 1.0f);
}

TEST_F (Visualisation, ThePollCopiesTheOutputsAsMarkers)
{
    // The poll should copy the layer outputs into the first layer's marker, with a hit of 1.0 read
    // as true.
    layer->outputX.set (0.3f);
    layer->outputHit.set (1.0f);
    controller.poll();

    const std::lock_guard<std::mutex> guard (pad().layersLock);
    EXPECT_EQ (pad().layers[0]->x.value, 0.3f);
    EXPECT_TRUE (pad().layers[0]->hit.value);
}

} // namespace
} // namespace morvane::test
