#include "PadFixture.h"

#include <atomic>
#include <thread>

namespace morvane::test
{
namespace
{

// The audio thread runs blocks and a host thread automates all eight parameters while the
// message thread plays the pad, presses the transport buttons and rebuilds the scene editor.
TEST (PadThreads, HostEngineAndPadMeetWhileSceneEditorsAreRebuilt)
{
    Pad pad;
    auto& model = pad.model();
    auto& view = pad.view();
    model.main.session.group.layers.front()->scenes.push_back (std::make_shared<Scene>());
    std::atomic<bool> stop { false };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop)
        {
            midi.clear();
            pad.processor->processBlock (buffer, midi);
        }
    });

    std::thread host ([&] {
        for (int i = 0; ! stop; ++i)
        {
            auto* parameter = pad.processor->getParameters()[i % 8];
            const auto value = (float) (i % 5) / 4.0f;
            parameter->setValue (value);
            parameter->sendValueChangedMessageToListeners (value);
        }
    });

    for (int i = 0; i < 150; ++i)
    {
        pad.press ((float) (i % 10) / 10.0f, 0.5f);
        pad.drag (0.3f, (float) (i % 7) / 7.0f);
        pad.click (i % 2 == 0 ? view.toggleButton : view.triggerButton);
        pad.choose (view.holdModeSwitch, (std::uint64_t) (i % 4));
        pad.release();
        model.main.performer.currentScene.set ((std::uint64_t) (i % 2));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    stop = true;
    audio.join();
    host.join();
    pad.settle();
}

} // namespace
} // namespace morvane::test
