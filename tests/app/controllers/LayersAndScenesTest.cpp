/*
 * Tests the layer and scene commands on a TaggedPad. Its build(layers, scenes, current layer,
 * current scene) sets up a tagged structure, and layerTags() and sceneTags() read the tags back,
 * so a case can compare the order of the lists after a command. Each command is fired through a
 * button's released action followed by settle(). The checks cover the index rules for the current
 * layer or scene, buttons' enabled states, titles and display text, and that the engine, the scene
 * editor and the scene recorder follow the new lists. Two tests start from a stored project or set
 * motion by hand, and check what a duplicate copies.
 */
#include "StructureFixture.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <sstream>

namespace morvane::test
{
namespace
{

using Button = AbstractUI::ViewModel::Button;

TEST (LayerCommands, InsertDuplicateRemoveAndMoveKeepTheIndexRules)
{
    struct Case
    {
        const char* name;
        size_t layers;
        std::uint64_t current;
        Button ViewModel::SetupView::*button;
        std::vector<float> tags;  // the layers afterwards; a new layer has its own hue, 137.5 per layer on from the main layer's
        std::uint64_t currentAfter;
        bool removeEnabled, leftEnabled, rightEnabled;
        const char* sliderTitle;
    };

    using S = ViewModel::SetupView;
    const Case cases[] {
        { "insert at 1 of 3", 3, 1, &S::layerInsertButton, { 10, 20, 62.5f, 30 }, 1, true, true, true, "layer: 1 / 3" },
        { "duplicate 0 of 1", 1, 0, &S::layerDuplicateButton, { 10, 10 }, 0, true, false, true, "layer: main / 1" },
        { "remove the last", 3, 2, &S::layerRemoveButton, { 10, 20 }, 1, true, true, false, "layer: 1 / 1" },
        { "remove a middle one", 3, 1, &S::layerRemoveButton, { 10, 30 }, 1, true, true, false, "layer: 1 / 1" },
        { "remove the only one", 1, 0, &S::layerRemoveButton, { 10 }, 0, false, false, false, "layer: main / 0" },
        { "move 1 right", 3, 1, &S::layerMoveRightButton, { 10, 30, 20 }, 1, true, true, true, "layer: 1 / 2" },
        { "move the last right", 3, 2, &S::layerMoveRightButton, { 10, 20, 30 }, 2, true, true, false, "layer: 2 / 2" },
        { "move 2 left", 3, 2, &S::layerMoveLeftButton, { 10, 30, 20 }, 2, true, true, false, "layer: 2 / 2" },
        { "move the main layer left", 2, 0, &S::layerMoveLeftButton, { 10, 20 }, 0, true, false, true, "layer: main / 1" },
    };

    for (const auto& c : cases)
    {
        TaggedPad pad;
        pad.build (c.layers, 2, c.current);
        auto& setup = pad.data().viewModel.setupView;

        // Straight to the command, past the button's own enabled state.
        (setup.*c.button).released.perform();
        pad.settle();

        EXPECT_EQ (pad.layerTags(), c.tags) << c.name;
        EXPECT_EQ (pad.model().main.performer.currentLayer.value, c.currentAfter) << c.name;
        EXPECT_EQ (setup.layerRemoveButton.enabled, c.removeEnabled) << c.name;
        EXPECT_EQ (setup.layerMoveLeftButton.enabled, c.leftEnabled) << c.name;
        EXPECT_EQ (setup.layerMoveRightButton.enabled, c.rightEnabled) << c.name;
        EXPECT_EQ (setup.layerSelectionSlider.title, c.sliderTitle) << c.name;
        EXPECT_EQ (setup.mainLayerSelected.value, c.currentAfter == 0) << c.name;

        // Every layer keeps the two scenes it was built with, so layer commands leave the scene
        // lists alone.
        for (const auto& layer : pad.layers())
            EXPECT_EQ (layer->scenes.size(), 2u) << c.name;

        // The engine and the editor follow the new list.
        EXPECT_EQ (pad.processor->controller.engine->layerPlayers.size(), c.tags.size()) << c.name;
        // The scene editor works on the current layer's own object, compared by pointer.
        EXPECT_EQ (pad.processor->controller.sceneEditor->layer, pad.layers()[c.currentAfter]) << c.name;
    }
}

TEST (LayerCommands, InsertingALayerLeavesEveryHoldModeAndGivesTheNewScenesThoseOfTheFirstLayer)
{
    TaggedPad pad;
    // Two layers of three scenes each, with layer 1 current.
    pad.build (2, 3, 1);
    const std::uint64_t firstModes[] { 2, 3, 1 };
    const std::uint64_t secondModes[] { 1, 0, 2 };

    for (size_t s = 0; s < 3; ++s)
    {
        pad.layers()[0]->scenes[s]->holdMode.value = firstModes[s];
        pad.layers()[1]->scenes[s]->holdMode.value = secondModes[s];
    }

    // Motion on the first layer's scene lets the test check that a new layer copies the hold modes
    // but not the motion.
    pad.layers()[0]->scenes[0]->automationData.automation_X.set ({ 0.1f, 0.2f });
    pad.click (pad.data().viewModel.setupView.layerInsertButton);

    const auto layers = pad.layers();
    ASSERT_EQ (layers.size(), 3u);

    for (size_t s = 0; s < 3; ++s)
    {
        EXPECT_EQ (layers[0]->scenes[s]->holdMode.value, firstModes[s]) << s;
        EXPECT_EQ (layers[1]->scenes[s]->holdMode.value, secondModes[s]) << s;
        EXPECT_EQ (layers[2]->scenes[s]->holdMode.value, firstModes[s]) << s;
        EXPECT_EQ (layers[2]->scenes[s]->transitionTime.value, 0.0f) << "a new scene " << s;
        EXPECT_TRUE (layers[2]->scenes[s]->automationData.automation_X.copy().empty()) << s;
    }
}

TEST (LayerCommands, TheSliderSelectsTheLayerNearestItsPosition)
{
    TaggedPad pad;
    pad.build (3, 1);
    auto& slider = pad.data().viewModel.setupView.layerSelectionSlider;
    EXPECT_EQ (slider.max, 2.0f);

    // The slider runs from 0 to 2: 0.8 × 2 = 1.6 gives layer 2, 0.6 gives layer 1, and 0.4 gives
    // layer 0.
    for (const auto& [position, layer] : { std::pair { 0.8f, 2u }, std::pair { 0.3f, 1u }, std::pair { 0.2f, 0u } })
    {
        slider.position = position;
        slider.valueChanged.perform();
        slider.valueSet.perform();
        pad.settle();
        EXPECT_EQ (pad.model().main.performer.currentLayer.value, layer) << position;
        EXPECT_EQ (slider.position, (float) layer / 2.0f) << "shows the layer it selected";
    }

    EXPECT_EQ (slider.title, "layer: main / 2");
    EXPECT_FALSE (pad.data().viewModel.setupView.layerMoveLeftButton.enabled);
}

/** Scene 0 of layer 0 loops eight points; its layer is duplicated and the copy sent on channel 2. */
TEST (LayerCommands, ADuplicatedLayerPlaysTheSameMotionOnItsOwnChannel)
{
    TaggedPad pad;
    std::ifstream in (std::string (MORVANE_TEST_DATA_DIR) + "/looping-project.json");
    std::stringstream text;
    text << in.rdbuf();
    pad.processor->controller.loadFromJSONString (text.str());
    pad.settle();

    pad.click (pad.data().viewModel.setupView.layerDuplicateButton);
    auto copy = pad.layers().at (1);
    EXPECT_EQ (copy->scenes[0]->automationData.automation_X.copy(),
               pad.layers()[0]->scenes[0]->automationData.automation_X.copy());
    EXPECT_NE (copy->scenes[0], pad.layers()[0]->scenes[0]) << "scenes of its own";
    // Without this override the copy would follow the main layer's channel, and both layers would
    // send on channel 1.
    copy->x.override_channel.set (true);
    copy->x.channel = 2;
    copy->x.action.perform();

    pad.run (2 * 44100);
    std::vector<std::pair<std::int64_t, int>> first, second;

    for (const auto& cc : pad.sent (Pad::ccX, 44100 / 2))
        (cc.channel == 1 ? first : second).push_back ({ cc.sample, cc.value });

    EXPECT_GT (first.size(), 20u);
    EXPECT_EQ (first, second);
}

TEST (SceneCommands, InsertDuplicateAndRemoveActOnEveryLayerAndMoveOnTheCurrentOne)
{
    struct Case
    {
        const char* name;
        size_t layers, scenes;
        std::uint64_t layer, scene;
        Button ViewModel::MainView::*button;
        std::vector<std::vector<float>> tags;
        std::uint64_t sceneAfter;
    };

    using M = ViewModel::MainView;
    const Case cases[] {
        { "insert after 0", 2, 2, 0, 0, &M::sceneInsertButton, { { 1, 0, 2 }, { 11, 0, 12 } }, 0 },
        { "duplicate 1", 2, 2, 1, 1, &M::sceneDuplicateButton, { { 1, 2, 2 }, { 11, 12, 12 } }, 1 },
        { "remove the last of three layers", 3, 3, 0, 2, &M::sceneRemoveButton,
          { { 1, 2 }, { 11, 12 }, { 21, 22 } }, 1 },
        { "remove the first", 2, 2, 0, 0, &M::sceneRemoveButton, { { 2 }, { 12 } }, 0 },
        { "remove the only one", 2, 1, 0, 0, &M::sceneRemoveButton, { { 1 }, { 11 } }, 0 },
        { "move 2 left on layer 1", 2, 3, 1, 2, &M::sceneMoveLeftButton, { { 1, 2, 3 }, { 11, 13, 12 } }, 1 },
        { "move 0 right on layer 0", 2, 2, 0, 0, &M::sceneMoveRightButton, { { 2, 1 }, { 11, 12 } }, 1 },
        { "move the last right", 2, 2, 0, 1, &M::sceneMoveRightButton, { { 1, 2 }, { 11, 12 } }, 1 },
        { "move 0 left", 2, 2, 0, 0, &M::sceneMoveLeftButton, { { 1, 2 }, { 11, 12 } }, 0 },
    };

    for (const auto& c : cases)
    {
        TaggedPad pad;
        pad.build (c.layers, c.scenes, c.layer, c.scene);
        auto& main = pad.view();
        (main.*c.button).released.perform();
        pad.settle();

        EXPECT_EQ (pad.sceneTags(), c.tags) << c.name;
        EXPECT_EQ (pad.model().main.performer.currentScene.value, c.sceneAfter) << c.name;
        // The "+" button is enabled only while the current layer has more than one scene to step
        // through.
        const bool several = c.tags[c.layer].size() > 1;
        EXPECT_EQ (main.scenePlusButton.enabled, several) << c.name;

        // The recorder follows the scene that is current now, also when only the list changed.
        EXPECT_EQ (pad.processor->controller.engine->sceneRecorder->scene, pad.model().main.getCurrentScenePtr()) << c.name;
    }
}

TEST (SceneCommands, ADuplicateCopiesTheMotionAndSettingsAndTheNumbersFollow)
{
    TaggedPad pad;
    auto& display = pad.view().numberDisplay;
    // Before build the project reads "main / 0" for both, and the hold mode switch shows its inner
    // frame.
    EXPECT_EQ (display.text, "scene: main / 0\nlayer: main / 0");
    EXPECT_TRUE (pad.view().holdModeSwitch.innerFrame);

    pad.build (3, 4, 0, 2);
    // Index 0 reads "main" and the count excludes it: scene 2 of four reads "2 / 3", and layer 0
    // of three reads "main / 2".
    EXPECT_EQ (display.text, "scene: 2 / 3\nlayer: main / 2");
    EXPECT_FALSE (pad.view().holdModeSwitch.innerFrame);

    auto scene = pad.layers()[0]->scenes[2];
    scene->automationData.automation_X.set ({ 0.25f, 0.5f });
    scene->holdMode.value = 3;
    pad.click (pad.view().sceneDuplicateButton);

    // The duplicate goes right after scene 2, at index 3, while the current scene stays at 2.
    const auto copy = pad.layers()[0]->scenes[3];
    EXPECT_NE (copy, scene);
    EXPECT_EQ (copy->automationData.automation_X.copy(), (std::vector<float> { 0.25f, 0.5f }));
    EXPECT_EQ (copy->holdMode.value, 3u);
    EXPECT_EQ (display.text, "scene: 2 / 4\nlayer: main / 2");

    pad.model().main.performer.currentLayer.set (1);
    pad.settle();
    EXPECT_EQ (display.text, "scene: 2 / 4\nlayer: 1 / 2");
}

} // namespace
} // namespace morvane::test
