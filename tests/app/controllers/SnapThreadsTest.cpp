#include "PadFixture.h"

namespace morvane::test
{
namespace
{

// The audio thread plays a snapped loop while the host seeks, stops and starts, and changes
// tempo, while the message thread switches snap loop and snap actions, steps their grids,
// moves the range's start and end, and rebuilds the scene editors that own the bindings.
TEST (SnapThreads, TransportJumpsWhileThePageChangesTheGrid)
{
    Pad pad;
    auto& model = pad.model();
    auto& view = pad.view();
    model.main.session.group.layers.front()->scenes.push_back (std::make_shared<Scene>());
    TestPlayHead head;
    head.ppq = 0.0;
    pad.processor->setPlayHead (&head);
    pad.choose (view.holdModeSwitch, 2);
    pad.click (view.snapLoopButton);
    pad.press (0.2f, 0.2f);
    pad.drag (0.8f, 0.7f);
    pad.release();

    auto audio = std::make_unique<AudioThread> (pad);

    for (int i = 0; i < 150; ++i)
    {
        head.ppq = (double) ((i * 37) % 64) / 4.0;
        head.playing = i % 6 != 0;
        head.bpm = i % 11 == 0 ? 0.0 : 60.0 + i % 9 * 20.0;

        for (auto* stepSwitch : { &view.snapLoopStepSwitch, &view.snapActionsStepSwitch, &view.startStepSwitch, &view.endStepSwitch })
            pad.choose (*stepSwitch, (std::uint64_t) (i / 3) % 2);

        if (i % 4 == 0)
            pad.click (view.snapLoopButton);

        if (i % 5 == 0)
            pad.click (view.snapActionsButton);

        // A new scene editor now and then: its bindings go while the audio thread plays.
        if (i % 25 == 0)
            model.main.performer.currentScene.set ((std::uint64_t) (i / 25) % 2);

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    audio.reset();
    pad.settle();
    EXPECT_LT (model.main.performer.currentScene.value.load(), 2u);
}

// The audio thread seeks, stops and starts the song and brings Program Changes, a host thread
// automates "scene", and the message thread presses every snapped action and scene step,
// switches snap actions and steps its grid, while the engine lands the requests inside the
// blocks, switches scenes in its players and the page follows through the relay (rebuilding
// the players and the scene editors).
TEST (SnapThreads, SnappedActionsLandOnTheAudioThreadWhileThePageAndTheHostAsk)
{
    Pad pad;
    auto& model = pad.model();
    auto& view = pad.view();
    auto& layer = *model.main.session.group.layers.front();

    for (int i = 0; i < 2; ++i)
        layer.scenes.push_back (std::make_shared<Scene>());

    layer.scenes.front()->transitionTime.value = 0.02f;
    model.main.session.group.action.perform();
    TestPlayHead head;
    head.ppq = 0.0;
    head.bpm = 240.0;
    pad.processor->setPlayHead (&head);

    // The host's scene requests come in a burst that ends: while they keep coming faster than
    // the page rebuilds (under the sanitizers), the message queue never empties.
    constexpr int hostRequests = 200;
    std::atomic<bool> stop { false };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.ensureSize (256);

        for (int i = 0; ! stop; ++i)
        {
            head.playing = i % 40 < 35;
            head.ppq = i % 97 == 0 ? (double) (i % 5) : head.ppq + 256.0 / 11025.0;
            midi.clear();

            if (i % 7 == 0 && i < 7 * hostRequests)
                midi.addEvent (juce::MidiMessage::programChange (1, i % 4), i % 256);

            pad.processor->processBlock (buffer, midi);
            restBetweenBlocks();
        }
    });
    std::thread host ([&] {
        auto* scene = pad.processor->getParameters()[8];

        for (int i = 0; i < hostRequests && ! stop; ++i)
        {
            const auto value = (float) (i % 3) / 127.0f;
            scene->setValue (value);
            scene->sendValueChangedMessageToListeners (value);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    AbstractUI::ViewModel::Button* const buttons[] { &view.triggerButton, &view.toggleButton, &view.pauseButton,
                                                      &view.reverseButton, &view.pingButton, &view.scenePlusButton,
                                                      &view.sceneMinusButton, &view.gotoButton };

    for (int i = 0; i < 200; ++i)
    {
        if (i % 30 == 0 || ! model.main.getCurrentScenePtr()->enableActionQuantize.value)
            pad.click (view.snapActionsButton);

        pad.choose (view.snapActionsStepSwitch, (std::uint64_t) (i / 4) % 2);
        pad.click (*buttons[i % 8]);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    stop = true;
    audio.join();
    host.join();
    pad.settle();
    pad.processor->setPlayHead (nullptr);
    EXPECT_LT (model.main.performer.currentScene.value.load(), 3u);
}

} // namespace
} // namespace morvane::test
