/*
 * Tests scene fades on one layer. The Fading fixture builds scenes whose X motion is held at 0 in
 * scene 0 and at 1 in every other scene. The tests step the scenes through the view's buttons and
 * run the engine in sample blocks. They then read the X controller values that were sent to find
 * when a fade reached its target and how far along it was.
 */
#include "StructureFixture.h"

#include <gmock/gmock.h>

namespace morvane::test
{
namespace
{

// One second in samples. Fade times in seconds are scaled by this to compare against sample
// positions.
constexpr std::int64_t second = 44100;
constexpr std::int64_t tick = 220;  // a control tick at 44.1 kHz and 200 Hz

/** One layer whose scene s loops a motion held at s == 0 ? 0 : 1, and the common transition
    time of 1 s; scene 0 plays, without a fade.
*/
struct Fading : public TaggedPad
{
    explicit Fading (size_t sceneCount = 2)
    {
        build (1, sceneCount);

        for (size_t s = 0; s < sceneCount; ++s)
        {
            // Scene 0 gets a flat curve of 0 and every other scene a flat curve of 1, so during a
            // fade X is the weight of the incoming scene.
            auto& scene = *layers()[0]->scenes[s];
            scene.holdMode.value = 2;
            scene.automationData.settings.play.value = true;
            scene.automationData.automation_X.set (std::vector<float> (4, s == 0 ? 0.0f : 1.0f));
        }

        model().main.session.group.action.perform();
        // The jump ends the first transition at once, so scene 0 plays steadily before any test
        // acts.
        transitions().jump();
        run (second / 10);
    }

    TransitionsController& transitions() { return *processor->controller.transitionsController; }
    Scene& sceneAt (size_t s) { return *layers()[0]->scenes[s]; }

    /** The first sample from which X went out at value, or -1. */
    std::int64_t firstAt (int value, std::int64_t from)
    {
        // Scans the X values sent from the given sample on and returns the sample of the first
        // match.
        for (const auto& cc : sent (ccX, from))
            if (cc.value == value)
                return cc.sample;

        return -1;
    }

    /** The X value in force at sample. */
    int valueAt (std::int64_t sample)
    {
        // Keeps the last value sent at or before sample, assuming sent lists values in sample
        // order; stays -1 if nothing went out by then.
        int value = -1;

        for (const auto& cc : sent (ccX))
            if (cc.sample <= sample)
                value = cc.value;

        return value;
    }
};

TEST (Transitions, ASceneChangeCrossFadesOverTheCommonOrTheOverrideTime)
{
    for (const bool override : { false, true })
    {
        Fading pad;
        auto& view = pad.view();
        // A slider position of 0.15 gives 1.5 s, as the title check below shows.
        const auto seconds = override ? 1.5 : 1.0;

        if (override)
        {
            pad.click (view.overrideTransportButton);
            view.overrideTimeSlider.position = 0.15f;
            view.overrideTimeSlider.valueSet.perform();
            EXPECT_EQ (view.overrideTimeSlider.title, "override: 1.50 s");
            EXPECT_TRUE (view.overrideTransportButton.on.value);
        }

        pad.click (view.scenePlusButton);
        const auto changedAt = pad.position;
        pad.run (2 * second);

        // With the override, end lies 1.5 × 44100 = 66150 samples after the change; allowing 2
        // ticks (440 samples) absorbs control-rate rounding.
        const auto end = changedAt + (std::int64_t) (seconds * second);
        EXPECT_NEAR ((double) pad.firstAt (127, changedAt), (double) end, 2.0 * tick) << override;
        // A linear fade from 0 to 127 gives 63.5 half way and 31.75 at a quarter, so the expected
        // values are 63 and 31 with a margin of 2.
        EXPECT_NEAR (pad.valueAt ((changedAt + end) / 2), 63, 2) << "half way " << override;
        EXPECT_NEAR (pad.valueAt (changedAt + (end - changedAt) / 4), 31, 2) << "a quarter " << override;
    }
}

TEST (Transitions, WhileAFadeRunsOnlyJumpAndCancelTakeInputAndJumpEndsItAtOnce)
{
    Fading pad;
    auto& view = pad.view();
    EXPECT_FALSE (view.jumpButton.enabled);
    EXPECT_FALSE (view.cancelButton.enabled);

    pad.click (view.scenePlusButton);
    pad.run (second / 4);
    pad.settle();

    EXPECT_TRUE (view.jumpButton.enabled);
    EXPECT_TRUE (view.cancelButton.enabled);
    EXPECT_FALSE (view.xyView.touchEnabled.value);

    for (auto* button : { &view.gotoButton, &view.sceneStartButton, &view.sceneMinusButton, &view.scenePlusButton })
        EXPECT_FALSE (button->enabled) << button->title;

    EXPECT_FALSE (view.gotoSlider.enabled);

    // The position is taken before the click, so the full value must appear within one block of
    // it.
    const auto jumpedAt = pad.position;
    pad.click (view.jumpButton);
    pad.run (Pad::blockSize);  // the engine takes it at its next block
    EXPECT_EQ (pad.sceneAt (1).transitionState.value, transitionOn);
    EXPECT_EQ (pad.sceneAt (0).transitionState.value, transitionOff);
    EXPECT_EQ (pad.sceneAt (0).transitionPosition.value, 0.0f);

    pad.run (second / 10);
    EXPECT_NEAR ((double) pad.firstAt (127, jumpedAt), (double) jumpedAt, (double) Pad::blockSize);
    EXPECT_EQ (pad.layers()[0]->activeScenes.size(), 1u) << "the next tick drops the scene that is off";

    pad.settle();
    EXPECT_FALSE (view.jumpButton.enabled);
    EXPECT_TRUE (view.xyView.touchEnabled.value);
    EXPECT_TRUE (view.sceneMinusButton.enabled);
}

TEST (Transitions, CancelFadesBackToTheSceneBeforeTheLastChange)
{
    Fading pad;
    pad.click (pad.view().scenePlusButton);
    pad.run (second / 4);
    pad.settle();

    const auto cancelledAt = pad.position;
    pad.click (pad.view().cancelButton);
    EXPECT_EQ (pad.model().main.performer.currentScene.value, 0u);
    pad.run (Pad::blockSize);
    EXPECT_EQ (pad.sceneAt (0).transitionState.value, transitionOn);
    EXPECT_EQ (pad.sceneAt (1).transitionState.value, transitionOff);

    pad.run (second);
    EXPECT_NEAR ((double) pad.firstAt (0, cancelledAt), (double) cancelledAt, (double) Pad::blockSize);
    // From one block after the cancel on, every X value sent must be 0, meaning scene 1 no longer
    // contributes.
    EXPECT_THAT (pad.sent (Pad::ccX, cancelledAt + Pad::blockSize), testing::Each (testing::Field (&CC::value, 0)));

    // From 0 to 2 to 5: cancel returns to 2.
    Fading six (6);
    auto& current = six.model().main.performer.currentScene;
    // Two changes in a row; cancel must return to the scene before the latest change, not to the
    // first one.
    current.set (2);
    current.set (5);
    six.run (second / 10);
    six.settle();
    six.click (six.view().cancelButton);
    EXPECT_EQ (current.value, 2u);
}

/** Three scenes, a fade from 0 into 1; during it scene 1 is removed, or moved to the left:
    once the fades end exactly one scene is on, the current one, at weight 1, and a removed
    scene plays no more.
*/
TEST (Transitions, AfterAStructuralCommandDuringAFadeExactlyOneSceneIsOn)
{
    for (const bool remove : { true, false })
    {
        Fading pad (3);
        // The scene pointer is kept because the remove or move command changes its index.
        const auto fadingIn = pad.layers()[0]->scenes[1];
        pad.click (pad.view().scenePlusButton);
        pad.run (second / 4);
        pad.settle();
        pad.click (remove ? pad.view().sceneRemoveButton : pad.view().sceneMoveLeftButton);
        pad.settle();
        pad.run (2 * second);
        pad.settle();

        auto& layer = *pad.layers()[0];
        const auto current = layer.scenes.at (pad.model().main.performer.currentScene.value);
        // activeScenes is read under its lock, since the engine changes it from another thread.
        const std::lock_guard<std::mutex> guard (layer.activeScenesLock);
        ASSERT_EQ (layer.activeScenes.size(), 1u) << (remove ? "remove" : "move");
        EXPECT_EQ (layer.activeScenes[0], current);
        EXPECT_EQ (current->transitionState.value, transitionOn);
        EXPECT_EQ (current == fadingIn, ! remove) << "the removed scene plays no more; the moved one is current";
    }
}

} // namespace
} // namespace morvane::test
