/*
 * Checks that a new DataModel holds one default layer with one default scene, along with its
 * listed setup and session defaults. It also checks that the current-layer and current-scene
 * getters clamp the performer's indices to the lists. They neither write the indices back nor fire
 * their actions. resize rebuilds the layer list so each test can choose its shape, and the getters
 * throw std::out_of_range when there is no scene to return.
 */
#include "app/model/DataModel.h"

#include <gtest/gtest.h>

namespace morvane
{
namespace
{

TEST (DataModel, NewModelHoldsOneDefaultLayerWithOneDefaultScene)
{
    DataModel model;
    auto& session = model.main.session;

    ASSERT_EQ (session.group.layers.size(), 1u);
    auto& layer = *session.group.layers.front();
    ASSERT_EQ (layer.scenes.size(), 1u);

    struct Expected
    {
        const SingleControl& control;
        int cc;
    };

    // The three controls default to channel 1, CCs 21, 22 and 23 and the full 0..127 range, with
    // no override set.
    for (const auto& [control, cc] : { Expected { layer.x, 21 }, Expected { layer.y, 22 }, Expected { layer.hit, 23 } })
    {
        EXPECT_EQ (control.channel, 1);
        EXPECT_EQ (control.cc, cc);
        EXPECT_EQ (control.min, 0);
        EXPECT_EQ (control.max, 127);
        EXPECT_FALSE (control.override_channel.value || control.override_cc.value || control.override_min.value
                      || control.override_max.value);
    }

    EXPECT_TRUE (layer.commonChannel.value);
    EXPECT_TRUE (layer.activeScenes.empty());

    auto& scene = *layer.scenes.front();
    auto& settings = scene.automationData.settings;
    EXPECT_TRUE (scene.retrigger.value);
    EXPECT_TRUE (settings.loop.value);
    EXPECT_FALSE (settings.play.value);
    EXPECT_EQ (settings.start.value, 0.0f);
    EXPECT_EQ (settings.end.value, 1.0f);
    EXPECT_EQ (settings.speed.value, 1.0f);
    EXPECT_EQ (settings.mix.value, 1.0f);
    EXPECT_EQ (scene.quantize.value, 1.0f);
    EXPECT_EQ (scene.initialTempo.value, 120.0f);
    EXPECT_EQ (scene.transitionState.value, transitionInitialized);
    EXPECT_TRUE (scene.automationData.useSceneAutomationSettings.value);

    EXPECT_EQ (model.setup.controlFrequency.value, 200u);
    EXPECT_EQ (model.setup.midiOutput.value, "morvane-ff");
    EXPECT_EQ (session.sessionID.value, "default");
    EXPECT_EQ (session.tempo.value, 120.0f);
    EXPECT_EQ (session.transform.flipX.value, 1.0f);
    EXPECT_EQ (session.transform.centerX.value, 0.5f);
}

/** A model with layerCount layers of sceneCount scenes each. */
void resize (DataModel& model, std::size_t layerCount, std::size_t sceneCount)
{
    // Clearing each new layer's scenes makes sceneCount the exact count, zero included, whatever a
    // new Layer starts with.
    auto& layers = model.main.session.group.layers;
    layers.clear();

    for (std::size_t l = 0; l < layerCount; ++l)
    {
        auto layer = std::make_shared<Layer>();
        layer->scenes.clear();

        for (std::size_t s = 0; s < sceneCount; ++s)
            layer->scenes.push_back (std::make_shared<Scene>());

        layers.push_back (layer);
    }
}

/** The audio thread calls the getters: they read the clamped layer and scene and write nothing. */
TEST (DataModel, CurrentPointersReadTheClampedItemsAndWriteNothing)
{
    DataModel model;
    resize (model, 2, 3);
    auto& performer = model.main.performer;
    const auto& layers = model.main.session.group.layers;

    int performed = 0;
    // Counts any action fired by either index. Subscribing without update runs nothing now, so the
    // count starts at zero.
    AbstractUI::ActionFunction counter ([&] { ++performed; });
    counter.subscribeWithoutUpdateTo (performer.currentScene.action);
    counter.subscribeWithoutUpdateTo (performer.currentLayer.action);

    struct Case
    {
        std::size_t layer, scene, expectedLayer, expectedScene;
    };

    // Each index clamps on its own to the last item. With 2 layers of 3 scenes, layer 5 reads
    // layer 1 and scene 7 reads scene 2.
    for (const auto& c : { Case { 0, 0, 0, 0 }, Case { 1, 2, 1, 2 }, Case { 5, 1, 1, 1 }, Case { 0, 7, 0, 2 },
                           Case { 5, 7, 1, 2 } })
    {
        performer.currentLayer.value = c.layer;
        performer.currentScene.value = c.scene;

        EXPECT_EQ (model.main.getCurrentLayerPtr(), layers[c.expectedLayer]) << c.layer;
        EXPECT_EQ (model.main.getCurrentScenePtr(), layers[c.expectedLayer]->scenes[c.expectedScene])
            << c.layer << ", " << c.scene;
        // The stored indices keep their out-of-range values, because the getters only read.
        EXPECT_EQ (performer.currentLayer.value, c.layer);
        EXPECT_EQ (performer.currentScene.value, c.scene);
    }

    EXPECT_EQ (performed, 0);
}

TEST (DataModel, CurrentScenePointerThrowsWithoutLayersOrScenes)
{
    DataModel model;
    // One layer with no scenes leaves nothing to clamp the scene index to.
    resize (model, 1, 0);
    EXPECT_THROW (model.main.getCurrentScenePtr(), std::out_of_range);

    // With no layers at all the getter still throws, and the layer index stays at 3 rather than
    // being clamped.
    resize (model, 0, 0);
    model.main.performer.currentLayer.value = 3;
    EXPECT_THROW (model.main.getCurrentScenePtr(), std::out_of_range);
    EXPECT_EQ (model.main.performer.currentLayer.value, 3u);
}

} // namespace
} // namespace morvane
