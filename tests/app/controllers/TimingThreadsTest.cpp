#include "PadFixture.h"

namespace morvane::test
{
namespace
{

// The audio thread plays the range and speed automations, which write the scene's values and
// raise the sliders' relays, and follows a host tempo that changes, while the message thread
// holds and lets go of the sliders, switches their ">" and the loop settings, and rebuilds the
// scene editors that own the relays.
TEST (TimingThreads, AutomationsPlayWhileSlidersRecordAndEditorsAreRebuilt)
{
    Pad pad;
    auto& model = pad.model();
    auto& view = pad.view();
    model.main.session.group.layers.front()->scenes.push_back (std::make_shared<Scene>());
    TestPlayHead head;
    pad.processor->setPlayHead (&head);
    pad.click (view.timeBaseTempoButton);
    pad.click (view.hostTempoButton);
    pad.choose (view.holdModeSwitch, 2);
    pad.press (0.2f, 0.2f);
    pad.drag (0.8f, 0.7f);
    pad.release();

    for (auto* motionButton : { &view.minMotionButton, &view.maxMotionButton, &view.speedMotionButton })
        pad.click (*motionButton);

    auto audio = std::make_unique<AudioThread> (pad);
    AbstractUI::ViewModel::Slider* sliders[] { &view.minSlider, &view.maxSlider, &view.speedSlider };

    for (int i = 0; i < 150; ++i)
    {
        auto& slider = *sliders[i % 3];
        slider.position = (float) (i % 5) / 4.0f;
        slider.valueSet.perform();
        slider.touched = true;
        slider.touchChanged.perform();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        slider.touched = false;
        slider.touchChanged.perform();

        head.bpm = 60.0 + i % 9 * 20.0;

        if (i % 7 == 0)
            pad.click (view.useSceneButton);

        if (i % 5 == 0)
            pad.click (view.timingReverseButton);

        if (i % 11 == 0)
            pad.click (view.speedMotionButton);

        if (i % 13 == 0)
            model.main.performer.currentScene.set ((std::uint64_t) (i / 13 % 2));

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    audio.reset();
    pad.processor->setPlayHead (nullptr);
    pad.settle();
}

} // namespace
} // namespace morvane::test
