#include "app/controllers/Controller.h"

#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

namespace morvane::test
{
namespace
{

/** The process's property file, emptied before and after each test. */
struct ControllerTest : public ::testing::Test
{
    ControllerTest() { clearStore(); }
    ~ControllerTest() override { clearStore(); }

    static AExtras::DataModelLoader& loader() { return AExtras::DataModelLoader::instance(); }

    static void clearStore()
    {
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

    for (const std::string& bad : { std::string ("not json"), std::string ("{\"main\": 3}") })
    {
        store (bad);
        testing::internal::CaptureStdout();
        Controller controller (true);
        const auto printed = testing::internal::GetCapturedStdout();

        EXPECT_EQ (printed.rfind ("morvane-ff: couldn't load state: '", 0), 0u) << printed;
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
    ProjectDocument::readText (ProjectDocument::toText (twoLayers), controller.data.dataModel);

    EXPECT_GT (updates, 0);
    EXPECT_FLOAT_EQ (slider.position, (1.0f - slider.min) / (slider.max - slider.min));
}

} // namespace
} // namespace morvane::test
