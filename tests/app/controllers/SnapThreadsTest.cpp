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

} // namespace
} // namespace morvane::test
