/*
 * Tests Controller with its constructor flag false for the plugin, which has no MIDI port, and
 * true for the standalone app, which has one. The tests run against the process's shared property
 * file, which the fixture empties before and after each test. Projects arrive through store,
 * loadFromJSONString or importFrom, and the tests then read back the data model, the view model or
 * the loader's data. The go-to tests drive the slider as its view does: set position, then perform
 * valueSet.
 */
#include "app/controllers/Controller.h"

#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <juce_events/juce_events.h>

namespace morvane::test
{
namespace
{

/** The process's property file, emptied before and after each test. */
struct ControllerTest : public ::testing::Test
{
    // The loader is one instance for the whole process, so its stored data would otherwise carry
    // over between tests.
    ControllerTest() { clearStore(); }
    ~ControllerTest() override { clearStore(); }

    static AExtras::DataModelLoader& loader() { return AExtras::DataModelLoader::instance(); }

    static void clearStore()
    {
        // Removing the key and saving clears the file on disk as well as the value held in memory.
        loader().impl->properties->removeValue ("data");
        loader().impl->properties->save();
    }

    static void store (const std::string& text)
    {
        loader().impl->properties->setValue ("data", juce::String (text));
        loader().impl->properties->save();
    }
};

TEST_F (ControllerTest, ThePluginHasNoPortAndNeverSaves)
{
    {
        Controller controller (false);
        EXPECT_EQ (controller.data.midiPorts.getNumPorts(), 0u);
        EXPECT_FALSE (controller.data.viewModel.setupView.displayMIDI.value);

        controller.data.dataModel.main.controls.valueX.set (0.5f);
        controller.data.dataModel.setup.midiOutput.set ("elsewhere");
        EXPECT_EQ (controller.autosave, nullptr);
        // Gives any delayed save 250 ms of message loop. The stored data must still be empty
        // afterwards.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
    }

    EXPECT_EQ (loader().getData(), "{}");
}

TEST_F (ControllerTest, StandaloneReadsTheStoredProjectAtStart)
{
    DataModel stored;
    stored.main.session.sessionID.value = "from the property file";
    stored.setup.controlFrequency.value = 100;
    store (ProjectDocument::toText (stored));

    Controller controller (true);

    EXPECT_EQ (controller.data.midiPorts.getNumPorts(), 1u);
    EXPECT_TRUE (controller.data.viewModel.setupView.displayMIDI.value);
    EXPECT_EQ (controller.data.dataModel.main.session.sessionID.value, "from the property file");
    EXPECT_EQ (controller.data.dataModel.setup.controlFrequency.value.load(), 100u);
}

TEST_F (ControllerTest, AStoredStateThatIsNotAProjectIsReportedAndTheDefaultsStay)
{
    const Controller plugin (false);
    const auto defaults = ProjectDocument::toJSON (plugin.data.dataModel);

    // One input is not JSON at all, the other is JSON whose "main" is a number. Both must be
    // reported.
    for (const std::string& bad : { std::string ("not json"), std::string ("{\"main\": 3}") })
    {
        store (bad);
        testing::internal::CaptureStdout();
        Controller controller (true);
        const auto printed = testing::internal::GetCapturedStdout();

        // rfind from position 0 returns 0 only if the printed text starts with this prefix.
        EXPECT_EQ (printed.rfind ("morvane-ff: couldn't load state: '", 0), 0u) << printed;
        // The defaults were taken from a plugin controller with nothing loaded, so any partial
        // read of the bad state would show here.
        EXPECT_TRUE (ProjectDocument::toJSON (controller.data.dataModel) == defaults) << bad;
    }
}

TEST_F (ControllerTest, AFirstStartWithNothingStoredIsQuiet)
{
    testing::internal::CaptureStdout();
    Controller controller (true);
    EXPECT_EQ (testing::internal::GetCapturedStdout().find ("couldn't load state"), std::string::npos);
}

TEST_F (ControllerTest, TheLayerSliderFollowsTheCurrentLayer)
{
    Controller controller (false);
    auto& slider = controller.data.viewModel.setupView.layerSelectionSlider;
    int updates = 0;
    AbstractUI::SubscribeWithoutUpdateToActionFunction counter (slider.valueUpdate, [&] { ++updates; });

    DataModel twoLayers;
    twoLayers.main.session.group.layers.push_back (std::make_shared<Layer>());
    twoLayers.main.performer.currentLayer.value = 1;
    // readText loads into the controller's existing model, and the slider must update as a result.
    ProjectDocument::readText (ProjectDocument::toText (twoLayers), controller.data.dataModel);

    EXPECT_GT (updates, 0);
    EXPECT_FLOAT_EQ (slider.position, (1.0f - slider.min) / (slider.max - slider.min));
}

/** A project of six scenes, the third one current. */
std::string sixScenes()
{
    DataModel model;
    // Pads the first layer's scenes to six, so scene indices run from 0 to 5.
    auto& scenes = model.main.session.group.layers.front()->scenes;

    while (scenes.size() < 6)
        scenes.push_back (std::make_shared<Scene>());

    model.main.performer.currentScene.value = 2;
    return ProjectDocument::toText (model);
}

/** Moves the "go to" slider as its view does; returns the scene it chose. */
std::uint64_t slideGoTo (Controller& controller, float position)
{
    auto& slider = controller.data.viewModel.mainView.gotoSlider;
    slider.position = position;
    // Performing valueSet after setting position is what the view does; the chosen scene is read
    // from gotoScene.
    slider.valueSet.perform();
    return controller.data.dataModel.main.session.gotoScene.value.load();
}

// However a project arrives, "go to" reaches each of its scenes, and the slider's far end the last one.
TEST_F (ControllerTest, GoToReachesEveryLoadedSceneAndNothingBeyond)
{
    const auto folder = makeTemporaryFolder ("morvane-goto");
    const auto file = folder.getChildFile ("six.json");
    file.replaceWithText (sixScenes());

    // Three ways a project arrives: restored state, import from a file, and the standalone's
    // stored project.
    const std::pair<const char*, std::function<std::unique_ptr<Controller>()>> loads[] {
        { "a restored state", [] {
             auto c = std::make_unique<Controller> (false);
             c->loadFromJSONString (sixScenes());
             return c;
         } },
        { "an import", [&file] {
             auto c = std::make_unique<Controller> (false);
             c->setupController->importFrom (file.getFullPathName().toStdString());
             return c;
         } },
        { "the standalone app's stored project", [] {
             store (sixScenes());
             return std::make_unique<Controller> (true);
         } },
    };

    for (const auto& [name, load] : loads)
    {
        SCOPED_TRACE (name);
        const auto controller = load();
        // Position 4.5 / 6 = 0.75 must select scene 4, and 1.0 must select 5, the last index,
        // never 6.
        EXPECT_EQ (slideGoTo (*controller, 4.5f / 6.0f), 4u);
        controller->data.viewModel.mainView.gotoButton.pressed.perform();
        EXPECT_EQ (controller->data.dataModel.main.performer.currentScene.value.load(), 4u);
        EXPECT_EQ (slideGoTo (*controller, 1.0f), 5u) << "the far end";
    }

    folder.deleteRecursively();
}

TEST_F (ControllerTest, ClearLeavesGoToOnTheOneSceneLeft)
{
    Controller controller (false);
    controller.loadFromJSONString (sixScenes());
    ASSERT_EQ (slideGoTo (controller, 1.0f), 5u);

    auto& clear = controller.data.viewModel.setupView.clearButton;

    // The button is released twice. Afterwards gotoScene is 0, the slider's title reads "scene:
    // main", and the far end selects scene 0.
    for (int press = 0; press < 2; ++press)
        clear.released.perform();

    EXPECT_EQ (controller.data.dataModel.main.session.gotoScene.value.load(), 0u);
    EXPECT_EQ (controller.data.viewModel.mainView.gotoSlider.title, "scene: main");
    EXPECT_EQ (slideGoTo (controller, 1.0f), 0u);

    // The clear button's delayed disarm runs out while the controller still exists.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (2200);
}

} // namespace
} // namespace morvane::test
