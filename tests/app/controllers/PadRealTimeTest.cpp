#include "PadFixture.h"

#include "support/AllocationCounter.h"

namespace morvane::test
{
namespace
{

/** Runs the blocks; how often they allocated. */
std::size_t allocationsInBlocks (Pad& pad, int blocks)
{
    std::size_t allocations = 0;

    for (int block = 0; block < blocks; ++block)
    {
        pad.midi.clear();
        const ScopedAllocationCounter counter;
        pad.processor->processBlock (pad.buffer, pad.midi);
        allocations += counter.count();
    }

    return allocations;
}

// In VST3 a host's automation arrives inside the audio callback: the parameters' reactions, the
// scene editor's and the visualisation's among them, run there too.
TEST (PadRealTime, BlocksAllocateNothingWhileTheHostAutomatesEveryParameter)
{
    Pad pad;
    TestPlayHead head;
    pad.processor->setPlayHead (&head);
    pad.click (pad.view().timeBaseTempoButton);
    pad.click (pad.view().hostTempoButton);
    pad.recordLoop (44100 / 2);
    pad.run (44100);

    auto& parameters = pad.processor->getParameters();
    std::size_t allocations = 0;
    int messages = 0;

    for (int block = 0; block < 400; ++block)
    {
        pad.midi.clear();
        {
            const ScopedAllocationCounter counter;
            // The host's tempo changes every block: the loop follows it.
            head.bpm = 60.0 + block % 5 * 40.0;

            for (int p = 0; p < 8; ++p)
            {
                const auto value = (float) ((block + p) % 7) / 6.0f;
                parameters[p]->setValue (value);
                parameters[p]->sendValueChangedMessageToListeners (value);
            }

            pad.processor->processBlock (pad.buffer, pad.midi);
            allocations += counter.count();
        }

        messages += pad.midi.getNumEvents();

        // The message thread catches up now and then, as it does between a host's blocks.
        if (block % 10 == 0)
            pad.settle();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (messages, 100);
    pad.processor->setPlayHead (nullptr);
}

// A press while a loop plays: the engine echoes the loop into the touch values on the audio
// thread after the pad has stored the touch and before its reactions have run. The take starts
// (and makes room for its points: the curves were read back, as an undo or a restore does) on
// the message thread only.
TEST (PadRealTime, APressWhileALoopPlaysAllocatesNothingOnTheAudioThread)
{
    Pad pad;
    pad.recordLoop (44100 / 4);
    auto& touch = pad.view().xyView.touch;
    std::size_t allocations = 0;

    auto countBlocks = [&] (int blocks) { allocations += allocationsInBlocks (pad, blocks); };

    for (int take = 0; take < 5; ++take)
    {
        for (auto* curve : { &pad.scene().automationData.automation_X, &pad.scene().automationData.automation_Y })
            curve->set (curve->copy());

        countBlocks (20);
        touch.hit.value = true;
        countBlocks (40);  // more than a whole loop: its values move
        pad.press (0.2f + 0.1f * (float) take, 0.5f);
        countBlocks (10);
        pad.drag (0.9f, 0.1f);
        countBlocks (10);
        pad.release();
    }

    countBlocks (20);
    EXPECT_EQ (allocations, 0u);
    EXPECT_GE (pad.scene().automationData.automation_X.copy().size(), 5u) << "the takes were recorded";
}

// With "snap actions" on 1/32 the page's loop actions and scene steps, the host's "scene" and
// Program Changes wait in the engine and land inside the blocks, with the host playing,
// seeking and stopping: the scene switches inside the players and every reaction the actions
// reach on the audio thread (the scene editor's, the host parameters') allocates nothing.
TEST (PadRealTime, SnappedActionsLandInsideTheBlocksWithoutAllocating)
{
    Pad pad;
    auto& model = pad.model();
    auto& view = pad.view();
    auto& layer = *model.main.session.group.layers.front();
    layer.scenes.push_back (std::make_shared<Scene>());
    layer.scenes.front()->transitionTime.value = 0.0f;
    model.main.session.group.action.perform();
    TestPlayHead head;
    head.ppq = 0.0;
    head.bpm = 120.0;
    pad.processor->setPlayHead (&head);
    pad.recordLoop (44100 / 4);

    auto& parameters = pad.processor->getParameters();
    std::size_t allocations = 0;
    int messages = 0, sceneChanges = 0;
    auto scene = model.main.performer.currentScene.value.load();

    for (int block = 0; block < 400; ++block)
    {
        // The page: snap actions on 1/32 in the scene it shows, and a loop action or a step.
        if (! model.main.getCurrentScenePtr()->enableActionQuantize.value)
        {
            pad.click (view.snapActionsButton);

            for (int i = 0; i < 3; ++i)
                pad.choose (view.snapActionsStepSwitch, 0);
        }

        AbstractUI::ViewModel::Button* const buttons[] { &view.triggerButton, &view.toggleButton, &view.pauseButton,
                                                          &view.reverseButton, &view.pingButton, &view.scenePlusButton,
                                                          &view.sceneMinusButton };
        pad.click (*buttons[block % 7]);
        pad.midi.clear();

        if (block % 5 == 0)
            pad.midi.addEvent (juce::MidiMessage::programChange (1, block % 3), block % Pad::blockSize);

        head.playing = block % 50 < 45;
        head.ppq = block % 100 == 99 ? 0.0 : head.ppq + (head.playing ? Pad::blockSize / 22050.0 : 0.0);
        {
            const ScopedAllocationCounter counter;

            if (block % 3 == 0)
            {
                const auto value = (float) (block % 4) / 127.0f;
                parameters[8]->setValue (value);
                parameters[8]->sendValueChangedMessageToListeners (value);
            }

            pad.processor->processBlock (pad.buffer, pad.midi);
            allocations += counter.count();
        }

        messages += pad.midi.getNumEvents();
        sceneChanges += std::exchange (scene, model.main.performer.currentScene.value.load()) != scene ? 1 : 0;
        pad.settle();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (messages, 100);
    EXPECT_GT (sceneChanges, 15) << "the scenes changed while counting";
    pad.processor->setPlayHead (nullptr);
}

// The transform's motions tick on the audio thread: a recording made through the controller's
// flags has its room made on the message thread, and the playback that follows moves the
// transform's matrix there.
TEST (PadRealTime, TheTransformMotionsRecordAndPlayWithoutAllocating)
{
    Pad pad;
    pad.choose (pad.view().holdModeSwitch, 2);
    pad.press (0.2f, 0.2f);
    pad.run (44100 / 4);
    pad.drag (0.8f, 0.6f);
    pad.run (44100 / 4);
    pad.release();

    for (auto* toggle : { &pad.view().motionMoveButton, &pad.view().motionRotateButton, &pad.view().motionScaleButton })
        pad.click (*toggle);

    std::size_t allocations = 0;

    auto countBlocks = [&] (int blocks) { allocations += allocationsInBlocks (pad, blocks); };

    for (std::uint64_t mode : { 1u, 2u })
    {
        pad.choose (pad.view().transformModeSwitch, mode);
        pad.press (0.5f, 0.5f);
        auto& pointer = pad.view().xyView;

        for (int i = 0; i < 20; ++i)
        {
            pointer.deltaX.value = (i % 2 == 0) ? 0.05f : -0.03f;
            pointer.deltaY.value = 0.02f;
            pad.drag (0.5f, 0.5f);
            countBlocks (10);
        }

        pad.release();
    }

    pad.choose (pad.view().transformModeSwitch, 0);
    countBlocks (400);

    EXPECT_EQ (allocations, 0u);
    auto& motions = pad.processor->controller.engine->transformMotions;
    EXPECT_GT (motions.moveX.pointCount, 50u) << "recorded";
    EXPECT_GT (motions.rotate.pointCount, 50u);
    EXPECT_TRUE (motions.playMove.value && motions.playRotate.value);
}

// The range and speed automations record and play on the audio thread while the loop follows a
// host tempo that changes every block: each recording's room is made on the message thread
// when its slider is touched, and the values they play reach the sliders through relays.
TEST (PadRealTime, RangeAndSpeedAutomationsRecordAndPlayWithoutAllocating)
{
    Pad pad;
    TestPlayHead head;
    pad.processor->setPlayHead (&head);
    auto& view = pad.view();
    pad.click (view.timeBaseTempoButton);
    pad.click (view.hostTempoButton);
    pad.recordLoop (44100 / 4);

    std::size_t allocations = 0;
    int block = 0;

    auto countBlocks = [&] (int blocks) {
        for (const int end = block + blocks; block < end; ++block)
        {
            pad.midi.clear();
            const ScopedAllocationCounter counter;
            head.bpm = 60.0 + block % 5 * 40.0;
            pad.processor->processBlock (pad.buffer, pad.midi);
            allocations += counter.count();

            if (block % 10 == 0)
                pad.settle();
        }
    };

    const std::pair<AbstractUI::ViewModel::Slider*, AbstractUI::ViewModel::Button*> sliders[] {
        { &view.minSlider, &view.minMotionButton },
        { &view.maxSlider, &view.maxMotionButton },
        { &view.speedSlider, &view.speedMotionButton },
    };

    for (const auto& [slider, motionButton] : sliders)
    {
        pad.click (*motionButton);
        slider->touched = true;

        for (int i = 0; i < 20; ++i)
        {
            slider->position = (i % 4 == 0) ? 0.2f : 0.6f;
            slider->valueSet.perform();
            slider->touchChanged.perform();
            countBlocks (10);
        }

        slider->touched = false;
        slider->touchChanged.perform();
    }

    countBlocks (400);

    EXPECT_EQ (allocations, 0u);
    const auto& motion = pad.scene().automationData;

    for (const auto* curve : { &motion.automation_start, &motion.automation_end, &motion.automation_speed })
        EXPECT_GT (curve->copy().size(), 50u) << "recorded";

    pad.processor->setPlayHead (nullptr);
}

} // namespace
} // namespace morvane::test
