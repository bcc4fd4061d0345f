/*
 * Plays the pad through the Pad fixture and checks the Control Changes the processor sends. A
 * stroke recorded in loop mode must repeat point for point. Trigger, toggle and pause must restart
 * or gate the motion. Reverse and ping must sound the same from the buttons and from host
 * automation. The hold mode decides the hit output, and the pad's text must report what each
 * output sends. A last test checks that the scene editor is rebuilt for the current scene on each
 * change of scene, layer or layers.
 */
#include "PadFixture.h"

#include <gmock/gmock.h>

namespace morvane::test
{
namespace
{

constexpr std::int64_t second = 44100;
// One motion step; at 44100 samples a second that is 60 steps a second.
constexpr std::int64_t step = 735;

/** A stroke from (x0, 0.5) to (x1, 0.5) drawn over about a second; returns the release's sample. */
std::int64_t stroke (Pad& pad, float x0, float x1)
{
    // A press, then ten drags each a tenth of a second apart, then a release a tenth later: about
    // 1.1 seconds. The returned position is where the run stopped, on a block boundary.
    pad.press (x0, 0.5f);

    for (int i = 1; i <= 10; ++i)
    {
        pad.run (second / 10);
        pad.drag (x0 + (x1 - x0) * (float) i / 10.0f, 0.5f);
    }

    pad.run (second / 10);
    pad.release();
    return pad.position;
}

// Maps 0..1 onto 0..127 by truncation, so 0.5 gives 63.
int scaled (float v) { return (int) (v * 127.0f); }

/** After a release in "loop": the recorded motion from its first point, a point every 735
    samples, and the same again one motion length later.
*/
void expectLoopOfTheRecording (Pad& pad, std::int64_t releasedAt)
{
    const auto points = pad.scene().automationData.automation_X.copy();
    ASSERT_GT (points.size(), 50u);
    // Each recorded point plays for one step, so 60 points last 44100 samples.
    const auto length = (std::int64_t) points.size() * step;
    // Two motion lengths and a step cover both passes from a start that can lag the release by up
    // to a step.
    pad.run (2 * length + step);

    const auto stream = pad.sent (Pad::ccX, releasedAt);
    ASSERT_FALSE (stream.empty());
    const auto start = stream.front().sample;
    EXPECT_LE (start - releasedAt, step) << "the release restarts the motion";
    EXPECT_EQ (stream.front().value, scaled (points.front()));

    std::vector<std::pair<std::int64_t, int>> first, again;

    for (const auto& cc : stream)
    {
        // Every Control Change lands on a step boundary counted from the first one.
        EXPECT_EQ ((cc.sample - start) % step, 0) << cc.sample;

        if (cc.sample < start + length)
            first.push_back ({ cc.sample - start, cc.value });
        else if (cc.sample < start + 2 * length)
            again.push_back ({ cc.sample - start - length, cc.value });
    }

    EXPECT_GT (first.size(), 5u);
    EXPECT_EQ (first, again);
}

TEST (PlayingThePad, LoopRepeatsTheRecordedMotionAndANewTouchRecordsOverIt)
{
    Pad pad;
    // Hold mode index 2 is loop (1 hold, 3 once, 0 off).
    pad.choose (pad.view().holdModeSwitch, 2);

    expectLoopOfTheRecording (pad, stroke (pad, 0.0f, 1.0f));
    const auto firstRecording = pad.scene().automationData.automation_X.copy();

    // The second stroke records over the first, so the stored curve must differ.
    expectLoopOfTheRecording (pad, stroke (pad, 0.8f, 0.3f));
    EXPECT_NE (pad.scene().automationData.automation_X.copy(), firstRecording);
}

TEST (PlayingThePad, TriggerRestartsALoopingMotion)
{
    Pad pad;
    pad.choose (pad.view().holdModeSwitch, 2);
    stroke (pad, 0.1f, 0.9f);
    pad.run (second / 2);

    // After a trigger, the first X value sent is the recording's first point again.
    pad.click (pad.view().triggerButton);
    const auto at = pad.position;
    pad.run (step);

    const auto stream = pad.sent (Pad::ccX, at);
    ASSERT_FALSE (stream.empty());
    EXPECT_EQ (stream.front().value, scaled (pad.scene().automationData.automation_X.copy().front()));
}

/** Counts the restarts of the current scene's motion. */
struct Restarts
{
    // Counts each perform of the current scene's trigger action. Only restarts after construction
    // are counted.
    explicit Restarts (Pad& pad) : counter (pad.scene().automationData.settings.trigger.action, [this] { ++count; }) {}

    int count = 0;
    AbstractUI::SubscribeWithoutUpdateToActionFunction counter;
};

TEST (PlayingThePad, OncePlaysTheRecordingOnlyWhileToggleHoldsIt)
{
    Pad pad;
    pad.choose (pad.view().holdModeSwitch, 3);
    const auto releasedAt = stroke (pad, 0.0f, 1.0f);
    pad.run (second);
    EXPECT_THAT (pad.sent (Pad::ccX, releasedAt), testing::IsEmpty()) << "the toggle is off";

    // Only the press is performed, so the toggle stays held for the next run.
    pad.view().toggleButton.pressed.perform();
    pad.settle();
    const auto heldAt = pad.position;
    pad.run (second / 2);
    EXPECT_THAT (pad.sent (Pad::ccX, heldAt), testing::SizeIs (testing::Gt (5u))) << "plays while held";
    EXPECT_TRUE (pad.view().toggleButton.on.value);

    pad.view().toggleButton.released.perform();
    pad.settle();
    // One more step lets the release reach the audio thread before silence is measured.
    pad.run (step);
    const auto releasedToggleAt = pad.position;
    pad.run (second / 2);
    EXPECT_THAT (pad.sent (Pad::ccX, releasedToggleAt), testing::IsEmpty());
    EXPECT_FALSE (pad.view().toggleButton.on.value);
}

TEST (PlayingThePad, ToggleRestartsOnPressAndReleasePauseOnlyOnRelease)
{
    Pad pad;
    pad.choose (pad.view().holdModeSwitch, 3);
    pad.run (step); // from the first block on, nothing plays while the toggle is up
    Restarts restarts (pad);

    // A click restarts the motion twice, on press and on release, and leaves the scene's toggle
    // off.
    pad.click (pad.view().toggleButton);
    EXPECT_EQ (restarts.count, 2);
    EXPECT_FALSE (pad.scene().toggle.value);

    // Pause's press sets the toggle without restarting; only its release restarts.
    pad.view().pauseButton.pressed.perform();
    EXPECT_EQ (restarts.count, 2);
    EXPECT_TRUE (pad.scene().toggle.value);
    pad.view().pauseButton.released.perform();
    EXPECT_EQ (restarts.count, 3);
}

TEST (PlayingThePad, ReverseAndPingSoundTheSameFromTheButtonsAndFromTheHost)
{
    struct Case
    {
        const char* name;
        AbstractUI::ViewModel::Button ViewModel::MainView::*button;
        int parameter;
    };

    // Host parameters 6 and 7 are reverse and ping.
    for (const auto& c : { Case { "reverse", &ViewModel::MainView::reverseButton, 6 },
                           Case { "ping", &ViewModel::MainView::pingButton, 7 } })
    {
        // Two pads record the same stroke; one switches by button, the other by automation.
        Pad byButton, byHost;

        for (auto* pad : { &byButton, &byHost })
        {
            pad->choose (pad->view().holdModeSwitch, 2);
            stroke (*pad, 0.2f, 0.7f);
        }

        byButton.click (byButton.view().*c.button);
        byHost.automate (c.parameter, 1.0f);
        EXPECT_TRUE ((byHost.view().*c.button).on.value) << c.name;

        const auto from = byButton.position;
        byButton.run (3 * second);
        byHost.run (3 * second);

        const auto values = [from] (const Pad& pad) {
            std::vector<std::pair<std::int64_t, int>> result;

            for (const auto& cc : pad.sent (Pad::ccX, from))
                result.push_back ({ cc.sample, cc.value });

            return result;
        };

        EXPECT_GT (values (byButton).size(), 20u) << c.name;
        // Both pads must send the same values at the same samples.
        EXPECT_EQ (values (byButton), values (byHost)) << c.name;
    }
}

TEST (PlayingThePad, OffAndHoldRecordNothingAndATransformModeLeavesTheValuesAlone)
{
    // Off and hold modes record no curve and never set the record flag.
    for (std::uint64_t mode : { 0u, 1u })
    {
        Pad pad;
        pad.choose (pad.view().holdModeSwitch, mode);
        stroke (pad, 0.0f, 1.0f);
        EXPECT_TRUE (pad.scene().automationData.automation_X.copy().empty()) << mode;
        EXPECT_FALSE (pad.model().main.performer.record.value) << mode;
    }

    Pad pad;
    pad.choose (pad.view().holdModeSwitch, 2);
    // In transform mode 1 a press moves neither X nor hit and starts no recording.
    pad.model().main.session.transform.mode.set (1);
    auto& controls = pad.model().main.controls;
    pad.press (0.7f, 0.6f);
    EXPECT_EQ (controls.valueX.value, 0.0f);
    EXPECT_EQ (controls.valueHit.value, 0.0f);
    EXPECT_FALSE (pad.model().main.performer.record.value);
    pad.release();
}

TEST (PlayingThePad, HitOutputFollowsTheHoldMode)
{
    struct Case
    {
        std::uint64_t mode;
        int pressed;
        int released;
    };

    // Hold and loop keep hit at 127 after the release; off and once fall back to 0.
    for (const auto& c : { Case { 0, 127, 0 }, Case { 1, 127, 127 }, Case { 2, 127, 127 }, Case { 3, 127, 0 } })
    {
        Pad pad;
        pad.choose (pad.view().holdModeSwitch, c.mode);
        pad.press (0.5f, 0.5f);
        pad.run (step);
        pad.release();
        pad.run (step);

        const auto hits = pad.sent (Pad::ccHit);
        ASSERT_FALSE (hits.empty()) << c.mode;
        EXPECT_EQ (hits.back().value, c.released) << c.mode;
        EXPECT_THAT (hits, testing::Contains (testing::Field (&CC::value, c.pressed))) << c.mode;
    }
}

// The text shows what each output sends now (after the block that sent it), at its type's
// resolution, and "muted" on a muted output.
TEST (PlayingThePad, ThePadTextShowsWhatGoesOutNow)
{
    Pad pad;
    auto& layer = *pad.model().main.getCurrentLayerPtr();
    // X's range is reversed, so x = 0.25 reads 95, not 31. Hit's maximum of 100 makes a press read
    // 100.
    layer.x.min = 127;
    layer.x.max = 0;
    layer.hit.max = 100;
    const auto text = [&pad]
    {
        // Runs a block and settles, so the text shows what that block sent.
        pad.run (512);
        pad.settle();
        return pad.view().xyView.displayText.value;
    };

    pad.press (0.25f, 0.5f);
    EXPECT_EQ (text(), "x: 95 @ channel 1, cc 21\ny: 63 @ channel 1, cc 22\nhit: 100 @ channel 1, cc 23\n");
    pad.release();
    EXPECT_THAT (text(), testing::EndsWith ("hit: 0 @ channel 1, cc 23\n"));

    // Host parameter 2 at 0.5 makes hit read 50, half its maximum of 100.
    pad.automate (2, 0.5f);
    EXPECT_THAT (text(), testing::EndsWith ("hit: 50 @ channel 1, cc 23\n"));

    // A muted X still shows the value it would send, 63 for 0.5.
    pad.click (pad.view().monitorMuteButtons[0]);
    pad.drag (0.5f, 0.5f);
    EXPECT_THAT (text(), testing::StartsWith ("x: 63 muted @ channel 1, cc 21\n")) << "what it would send";

    // A loop moves the outputs on the audio thread: the text follows what it sends.
    pad.click (pad.view().monitorMuteButtons[0]);
    pad.recordLoop (8820);

    for (int block = 0; block < 8; ++block)
    {
        const auto shown = text();
        const auto sent = pad.sent (21);
        ASSERT_FALSE (sent.empty());
        // While the loop plays, the shown X value follows the latest cc 21 actually sent.
        EXPECT_THAT (shown, testing::StartsWith ("x: " + std::to_string (sent.back().value) + " @")) << "block " << block;
    }
}

// The text names what each output sends: the type in force (the common layer's unless the
// layer has its own), with its value at the type's resolution.
TEST (PlayingThePad, ThePadTextNamesTheMessagesEachOutputSends)
{
    struct Case
    {
        OutputType type;
        const char* x;
    };

    // At 0.5, 7-bit types read 63 and 14-bit types read 8192, the midpoint.
    const Case cases[] = {
        { OutputType::cc, "63 @ channel 1, cc 21" },          { OutputType::cc14, "8192 @ channel 1, cc 21 14-bit" },
        { OutputType::nrpn, "8192 @ channel 1, nrpn 1000" },  { OutputType::pitchBend, "8192 @ channel 1, pitch bend" },
        { OutputType::channelPressure, "63 @ channel 1, channel pressure" },
    };

    for (const auto& c : cases)
    {
        Pad pad;
        auto& common = *pad.model().main.session.group.layers.front();
        common.x.type = static_cast<std::uint8_t> (c.type);
        // The parameter number is what an NRPN output names, here 1000.
        common.x.parameter = 1000;
        common.hit.type = static_cast<std::uint8_t> (OutputType::note);
        pad.press (0.5f, 0.5f);
        pad.run (512);
        pad.settle();
        EXPECT_EQ (pad.view().xyView.displayText.value, std::string ("x: ") + c.x
                                                            + "\ny: 63 @ channel 1, cc 22\nhit: 127 @ channel 1, note 23\n");
    }
}

TEST (PlayingThePad, TheSmallButtonsCycleTheHoldModeAndTheLoopDirection)
{
    Pad pad;
    auto& view = pad.view();
    std::vector<std::string> holdTitles, loopTitles;

    for (int i = 0; i < 4; ++i)
    {
        pad.click (view.s_holdModeButton);
        holdTitles.push_back (view.s_holdModeButton.title);
    }

    for (int i = 0; i < 3; ++i)
    {
        pad.click (view.s_loopModeButton);
        loopTitles.push_back (view.s_loopModeButton.title);
    }

    // Four clicks run through hold, loop, once and off, which leaves the mode back at 0.
    EXPECT_EQ (holdTitles, (std::vector<std::string> { "H", "L", "1", "O" }));
    EXPECT_EQ (pad.scene().holdMode.value, 0u);
    EXPECT_EQ (view.holdModeSwitch.selected, 0u);
    // Three clicks run through reverse, ping and forward, so both reverse and ping end off.
    EXPECT_EQ (loopTitles, (std::vector<std::string> { "R", "P", "F" }));
    EXPECT_FALSE (view.reverseButton.on.value);
    EXPECT_FALSE (view.pingButton.on.value);
}

} // namespace
} // namespace morvane::test

namespace morvane::test
{
namespace
{

TEST (SceneEditorRebuild, EachChangeOfSceneLayerOrLayersBuildsTheEditorOfTheCurrentScene)
{
    Pad pad;
    auto& main = pad.model().main;
    auto layer = main.getCurrentLayerPtr();
    layer->scenes.push_back (std::make_shared<Scene>());
    auto& editor = pad.processor->controller.sceneEditor;

    // Each change must replace the editor with a new one for scenes[1] of the same layer.
    const std::vector<std::function<void()>> changes {
        [&] { main.performer.currentScene.set (1); },
        [&] { main.session.group.action.perform(); },
        [&] { main.performer.currentLayer.set (0); },
    };

    for (size_t i = 0; i < changes.size(); ++i)
    {
        const auto* before = editor.get();
        changes[i]();
        ASSERT_NE (editor.get(), before) << i;
        EXPECT_EQ (editor->scene, layer->scenes[1]) << i;
        EXPECT_EQ (editor->layer, layer) << i;
    }

    // Choosing a hold mode now changes scene 1 and leaves scene 0 alone.
    pad.choose (pad.view().holdModeSwitch, 2);
    EXPECT_EQ (layer->scenes[1]->holdMode.value, 2u) << "the new editor edits the current scene";
    EXPECT_EQ (layer->scenes[0]->holdMode.value, 0u);
}

} // namespace
} // namespace morvane::test
