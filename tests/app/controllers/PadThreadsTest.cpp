#include "PadFixture.h"

namespace morvane::test
{
namespace
{

// The audio thread runs blocks and a host thread automates the five playback parameters while
// the message thread plays the pad and rebuilds the scene editor. (A touch echoes "value X",
// "value Y" and "value Hit" to the host under the parameter's listener lock, which a host's
// change of the same parameter takes first; the echo's busy flag keeps the two apart, but
// ThreadSanitizer cannot see that, so the host here leaves those three alone.)
TEST (PadThreads, HostEngineAndPadMeetWhileSceneEditorsAreRebuilt)
{
    Pad pad;
    auto& model = pad.model();
    model.main.session.group.layers.front()->scenes.push_back (std::make_shared<Scene>());
    // The host's tempo changes under a scene that follows it, shown on the slider while "host" is on.
    TestPlayHead head;
    pad.processor->setPlayHead (&head);
    pad.click (pad.view().timeBaseTempoButton);
    auto audio = std::make_unique<AudioThread> (pad);

    auto host = std::make_unique<HostThread> (pad);

    for (int i = 0; i < 150; ++i)
    {
        pad.press ((float) (i % 10) / 10.0f, 0.5f);
        pad.drag (0.3f, (float) (i % 7) / 7.0f);
        pad.release();
        model.main.performer.currentScene.set ((std::uint64_t) (i % 2));
        head.bpm = 60.0 + i % 9 * 20.0;

        if (i % 10 == 0)
            pad.click (pad.view().hostTempoButton);

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    audio.reset();
    host.reset();
    pad.processor->setPlayHead (nullptr);
    pad.settle();
}

} // namespace
} // namespace morvane::test
