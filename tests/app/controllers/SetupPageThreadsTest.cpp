#include "PadFixture.h"

#include "app/model/ProjectDocument.h"


namespace morvane::test
{
namespace
{

// The audio thread runs blocks and a host thread automates the playback parameters while the
// message thread edits the current layer's MIDI settings on the setup page, clears and reloads
// the project and switches layers, so that the layer editor is rebuilt under the engine.
TEST (SetupPageThreads, TheLayerIsEditedAndTheProjectReplacedWhileTheEnginePlays)
{
    Pad pad;
    auto& page = pad.data().viewModel.setupView;
    auto& model = pad.model();
    const auto twoLayers = []
    {
        DataModel two;
        two.main.session.group.layers.push_back (std::make_shared<Layer>());
        two.main.session.group.layers.back()->scenes.push_back (std::make_shared<Scene>());
        return ProjectDocument::toText (two);
    }();
    auto audio = std::make_unique<AudioThread> (pad);
    auto host = std::make_unique<HostThread> (pad);

    for (int i = 0; i < 60; ++i)
    {
        pad.choose (page.controlSwitch, (std::uint64_t) (i % 3));
        pad.click (i % 2 == 0 ? page.ccButton : page.channelButton);
        pad.choose (page.stepSwitch, (std::uint64_t) (i % 2));
        pad.press (0.5f, (float) (i % 7) / 7.0f);
        pad.release();

        if (i % 10 == 0)
            pad.processor->controller.loadFromJSONString (twoLayers);

        model.main.performer.currentLayer.set ((std::uint64_t) (i % 2));
        pad.click (page.clearButton);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    audio.reset();
    host.reset();
    pad.settle();

    // The clear button's delayed disarms run out while the controller still exists.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (2200);
}

} // namespace
} // namespace morvane::test
