/*
 * Tests that, with snap actions on, actions pressed on the main page wait for the host's next grid
 * line and then land, keeping only the latest of each kind. A second test checks that they act at
 * once while the host stands still or snap is off. SnapPad sets up the scenes and the play head,
 * then drives it by hand: each block moves the beat position on, and the beat only advances while
 * the head is playing. The tests read the landed state back from the scene, the page and the
 * host's controls.
 */
#include "PadFixture.h"

#include <functional>

namespace morvane::test
{
namespace
{

/** A pad of two scenes with "snap actions" on "1/4" in both, the host playing at 120 from
    beat 0.2: the next grid line is beat 1.
*/
struct SnapPad : public Pad
{
    SnapPad()
    {
        auto& layer = *model().main.session.group.layers.front();
        layer.scenes.push_back (std::make_shared<Scene>());
        layer.scenes.front()->transitionTime.value = 0.0f;

        for (auto& scene : layer.scenes)
            scene->enableActionQuantize.value = true;

        // The group's action runs after the scenes are edited. Only then is the play head attached
        // and a first block run, so every test starts with the engine already following a host
        // that plays from beat 0.2.
        model().main.session.group.action.perform();
        head.ppq = 0.2;
        head.bpm = 120.0;
        processor->setPlayHead (&head);
        playFor (1);
    }

    ~SnapPad() { processor->setPlayHead (nullptr); }

    /** Runs blocks while the host plays on. */
    void playFor (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
        {
            // Settling before each block runs the message thread's pending work, so clicks made
            // just before playFor reach the engine first.
            settle();
            midi.clear();
            processor->processBlock (buffer, midi);
            // The head moves blockSize / 22050 beats per block, which is 120 BPM when a second is
            // 44100 samples. A stopped head keeps its position.
            head.ppq = head.ppq + (head.playing ? blockSize / 22050.0 : 0.0);
        }

        settle();
    }

    // Sends one Program Change on channel 1 at sample 0. The beat position does not move, so the
    // request stays before the line.
    void programChange (int program)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
        processor->processBlock (buffer, midi);
        settle();
    }

    // Example with a block of 256 samples and ppq 0.4: (0.6 * 22050 / 256) truncates to 51 blocks,
    // which reaches only beat 0.9995. The +2 adds the block that crosses beat 1 and one block
    // after it.
    void playPastTheLine() { playFor ((int) ((1.0 - head.ppq) * 22050.0 / blockSize) + 2); }

    bool reverse() { return scene().automationData.settings.reverse.value; }
    std::uint64_t current() { return model().main.performer.currentScene.value.load(); }

    TestPlayHead head;
};

// Each case clicks on a fresh pad, checks that nothing has changed two blocks later, then crosses
// the line. It expects the reverse state, the current scene and the toggle that were left standing
// by the latest request of each kind.
TEST (SnapActions, PageActionsWaitForTheGridLineWhereTheLatestOfEachKindLands)
{
    struct Case
    {
        const char* name;
        std::function<void (SnapPad&)> act;
        bool reverse;
        std::uint64_t scene;
        bool toggle;
    };

    const Case cases[] {
        { "reverse", [] (SnapPad& p) { p.click (p.view().reverseButton); }, true, 0, false },
        { "reverse twice takes it back", [] (SnapPad& p) { p.click (p.view().reverseButton); p.click (p.view().reverseButton); }, false, 0, false },
        { "scene step", [] (SnapPad& p) { p.click (p.view().scenePlusButton); }, false, 1, false },
        { "the latest step wins", [] (SnapPad& p) { p.click (p.view().scenePlusButton); p.click (p.view().sceneStartButton); }, false, 0, false },
        { "a step from a Program Change past the end", [] (SnapPad& p) { p.programChange (5); p.click (p.view().sceneMinusButton); }, false, 0, false },
        { "the small loop mode: reverse", [] (SnapPad& p) { p.click (p.view().s_loopModeButton); }, true, 0, false },
        { "a toggle held over the line", [] (SnapPad& p) { p.view().toggleButton.pressed.perform(); }, false, 0, true },
        { "a toggle released before the line", [] (SnapPad& p) { p.click (p.view().toggleButton); }, false, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SnapPad pad;
        c.act (pad);
        // Two blocks from beat 0.2 stay well short of beat 1, so every request is still waiting.
        pad.playFor (2);
        EXPECT_FALSE (pad.reverse()) << "nothing before the line";
        EXPECT_EQ (pad.current(), 0u);
        EXPECT_FALSE (pad.scene().toggle.value);

        pad.playPastTheLine();
        EXPECT_EQ (pad.reverse(), c.reverse);
        EXPECT_EQ (pad.current(), c.scene);
        EXPECT_EQ (pad.scene().toggle.value, c.toggle);

        // The page shows what landed, and so does the host.
        EXPECT_EQ (pad.view().reverseButton.on.value, c.reverse);
        EXPECT_EQ (pad.view().toggleButton.on.value, c.toggle);
        // The host's reverse control must match the scene's, not just the page's button.
        EXPECT_EQ (pad.model().main.controls.reverse.value, c.reverse);
    }
}

// A scene step is left waiting first. The setup then stops the host or turns snap off. After that,
// reverse shows at once, and the immediate "start" step replaces the waiting "+", so crossing the
// line later still leaves scene 0.
TEST (SnapActions, ActionsActAtOnceWhileTheHostStandsStillOrSnapIsOff)
{
    const std::function<void (SnapPad&)> setups[] {
        // One block must run after the stop so the engine sees that the host is no longer playing.
        [] (SnapPad& p) { p.head.playing = false; p.playFor (1); },
        [] (SnapPad& p) { p.click (p.view().snapActionsButton); },
    };

    for (const auto& setup : setups)
    {
        SnapPad pad;
        pad.click (pad.view().scenePlusButton);  // waits for the line
        setup (pad);
        pad.click (pad.view().reverseButton);
        EXPECT_TRUE (pad.reverse());
        pad.click (pad.view().sceneStartButton);
        pad.playFor (1);
        EXPECT_EQ (pad.current(), 0u) << "the step at once replaced the one waiting";
        pad.playPastTheLine();
        EXPECT_EQ (pad.current(), 0u);
    }
}

} // namespace
} // namespace morvane::test
