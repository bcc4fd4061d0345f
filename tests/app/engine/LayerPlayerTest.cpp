/*
 * Drives the engine fixture through whole audio blocks to check how each layer's player handles
 * scene transitions, cross-fades, hold modes and which layer follows the touch. Each test builds a
 * fresh EngineFixture, sets model values directly, then calls run with a sample count and reads
 * the layers' and controls' values back. Transition tests change performer.currentScene and count
 * runs of 440 samples, two control ticks of 220, to measure how long a fade lasts. Flags the
 * performer keeps, such as hasActiveTransition, are read only after relays.dispatch, after which
 * they reflect the engine's state.
 */
#include "EngineFixture.h"
#include "support/CaseName.h"

namespace morvane::test
{
namespace
{

/** Runs 440 samples (two control ticks) at a time until the scene leaves its state; returns the runs. */
int ticksUntilStateChanges (EngineFixture& f, Scene& scene)
{
    // The starting state is captured once. The loop ends on the first run after which the state
    // differs, or after 100000 runs, so a transition that never ends fails the test instead of
    // hanging it.
    const auto state = scene.transitionState.value.load();
    int ticks = 0;

    while (scene.transitionState.value == state && ticks < 100000)
    {
        f.run (440);
        ++ticks;
    }

    return ticks;
}

struct TransitionLength : testing::TestWithParam<size_t>
{
};

// One, two and four layers: the fixture starts with one, so the loop below adds GetParam() - 1.
INSTANTIATE_TEST_SUITE_P (LayerPlayer, TransitionLength, testing::Values (1, 2, 4));

TEST_P (TransitionLength, TakesTheSameTicksWhateverTheNumberOfLayers)
{
    EngineFixture f;

    for (size_t i = 1; i < GetParam(); ++i)
        f.addLayer();

    f.setSceneCount (2);
    f.run (440);  // the first scene is on

    // Scene 0's time is the common transition time (see the next test), so setting it on every
    // layer makes each layer fade over 2 s.
    for (auto& layer : f.main().session.group.layers)
        layer->scenes[0]->transitionTime.value = 2.0f;

    f.main().performer.currentScene.set (1);
    f.run (440);
    f.data.relays.dispatch();
    EXPECT_TRUE (f.main().performer.hasActiveTransition.value);

    // The extra 1 counts the run that started the transition.
    const auto ticks = 1 + ticksUntilStateChanges (f, f.scene (0, 1));

    // 2 s at 44.1 kHz: 200 runs of 440 samples.
    EXPECT_NEAR (ticks, 200, 1);

    // Every layer must switch at the same tick: the new scene on, the old one off, and the new one
    // as the only active scene.
    for (size_t i = 0; i < GetParam(); ++i)
    {
        auto& layer = f.layer (i);
        EXPECT_EQ (layer.scenes[1]->transitionState.value, transitionOn);
        EXPECT_EQ (layer.scenes[0]->transitionState.value, transitionOff) << "the old scene ends at the same tick";

        // activeScenes is shared with the engine and is read under activeScenesLock.
        const std::lock_guard<std::mutex> guard (layer.activeScenesLock);
        EXPECT_EQ (layer.activeScenes, std::vector<std::shared_ptr<Scene>> { layer.scenes[1] });
    }

    f.data.relays.dispatch();
    EXPECT_FALSE (f.main().performer.hasActiveTransition.value);
}

TEST (LayerPlayer, TransitionTimeIsTheCommonOneUnlessTheSceneOverridesIt)
{
    struct Case
    {
        const char* name;
        float commonTime;
        bool sceneOverrides;
        bool sessionOverrides;
        float sessionTime;
        float effectiveTime;  // 0: the transition ends at the first tick
    };

    // Scene 1's own time is 0.5 s; scene 0's time is the common one.
    for (const auto& c : { Case { "common", 1.0f, false, false, 0.0f, 1.0f },
                           Case { "own", 1.0f, true, false, 0.0f, 0.5f },
                           Case { "common limited", 100.0f, false, false, 0.0f, 60.0f },
                           Case { "common instant", 0.0f, false, false, 0.0f, 0.0f },
                           Case { "session", 1.0f, true, true, 30.0f, 30.0f },
                           Case { "session instant", 1.0f, false, true, 0.0f, 0.0f } })
    {
        // Worked cases: "common limited" asks for 100 s but gets 60, so the time is capped at 60
        // s. "session" turns on the session override, whose 30 s wins over the scene's own 0.5 s.
        // "session instant" shows that a session override of 0 makes the change immediate even
        // without a scene override.
        EngineFixture f;
        f.setSceneCount (2);
        f.run (440);

        auto& session = f.main().session;
        session.overrideTransportTransition.value = c.sessionOverrides;
        session.overrideTransportTransitionTime.value = c.sessionTime;
        f.scene (0, 0).transitionTime.value = c.commonTime;
        f.scene (0, 1).transitionTime.value = 0.5f;
        f.scene (0, 1).override_transitionTime.value = c.sceneOverrides;

        f.main().performer.currentScene.set (1);
        f.run (440);  // two control ticks of 220 samples

        const auto& scene = f.scene (0, 1);
        // After two ticks of 220 samples the position is 2 * 220 / 44100 / time: 0.009977 for 1 s,
        // 0.019955 for 0.5 s, 0.000166 for 60 s. A time of 0 skips the fade, so the scene is
        // already on and its position is expected to be 0.
        const auto expectedPosition = c.effectiveTime > 0.0f ? 2.0f * (220.0f / 44100.0f) / c.effectiveTime : 0.0f;
        EXPECT_EQ (scene.transitionState.value, c.effectiveTime > 0.0f ? transitionFadeIn : transitionOn) << c.name;
        EXPECT_FLOAT_EQ (scene.transitionPosition.value, expectedPosition) << c.name;
    }
}

TEST (LayerPlayer, CrossFadeWeighsTheScenesByTheTransitionPosition)
{
    EngineFixture f;
    f.setSceneCount (2);
    f.scene (0, 0).automationData.automation_X.set (std::vector<float> (4, 0.8f));
    f.scene (0, 1).automationData.automation_X.set (std::vector<float> (4, 0.4f));

    // Only a looping (or "once") scene brings its motion into the mix; others stand for where
    // the outputs were.
    for (auto* scene : { &f.scene (0, 0), &f.scene (0, 1) })
        scene->holdMode.value = 2;

    // 735 samples are 1/60 s at 44.1 kHz.
    f.run (735);  // the old scene is on and has played a point

    // A 60 s fade keeps the new scene fading in, with both scenes still in the mix, when the
    // positions are forced below.
    f.scene (0, 0).transitionTime.value = 60.0f;
    f.main().performer.currentScene.set (1);
    f.run (735);  // the new scene has played a point too
    ASSERT_EQ (f.scene (0, 1).transitionState.value, transitionFadeIn);

    for (auto* scene : { &f.scene (0, 0), &f.scene (0, 1) })
        scene->transitionPosition.value = 0.25f;

    f.run (1);
    EXPECT_FLOAT_EQ (f.layer (0).motionX.value, 0.75f * 0.8f + 0.25f * 0.4f);
}

TEST (LayerPlayer, ALayerWithoutActiveScenesSendsNothing)
{
    EngineFixture f;
    auto& layer = f.layer (0);
    {
        const std::lock_guard<std::mutex> guard (layer.activeScenesLock);
        // The list is emptied under its lock; performing activeScenesAction afterwards makes the
        // player take up the change.
        layer.activeScenes.clear();
    }
    layer.activeScenesAction.perform();

    // Without active scenes, even a touch with a hit must produce no message.
    f.main().controls.valueX.value = 0.5f;
    f.main().controls.valueHit.value = 1.0f;

    EXPECT_TRUE (f.run (2048).empty());
}

//==============================================================================
struct HoldModeCase
{
    std::string name;
    std::uint64_t holdMode;
    bool outputsFollowTheTouch;
    float hitWhileReleased;
};

struct HoldModes : testing::TestWithParam<HoldModeCase>
{
};

INSTANTIATE_TEST_SUITE_P (LayerPlayer, HoldModes,
                          testing::Values (HoldModeCase { "Off", 0, true, 0.0f }, HoldModeCase { "Hold", 1, true, 1.0f },
                                           HoldModeCase { "Loop", 2, true, 1.0f }, HoldModeCase { "Once", 3, false, 0.0f }),
                          CaseName {});

TEST_P (HoldModes, DecideWhetherTheTouchDrivesTheOutputsAndWhatTheHitSends)
{
    EngineFixture f;
    // holdMode values follow the cases: Off 0, Hold 1, Loop 2, Once 3. Hold and Loop keep the hit
    // at 1 after release, while Once neither follows the touch nor keeps the hit.
    f.scene (0, 0).holdMode.value = GetParam().holdMode;
    auto& controls = f.main().controls;
    auto& layer = f.layer (0);

    controls.valueX.value = 0.3f;
    controls.valueY.value = 0.6f;
    controls.valueHit.value = 1.0f;
    f.run (1);

    // A following case needs both coordinates to match the touch; for Once, at least one of them
    // must differ.
    EXPECT_EQ (layer.outputX.value == 0.3f && layer.outputY.value == 0.6f, GetParam().outputsFollowTheTouch);
    EXPECT_EQ (layer.outputHit.value, 1.0f);

    controls.valueHit.value = 0.0f;
    f.run (1);
    EXPECT_EQ (layer.outputHit.value, GetParam().hitWhileReleased);
}

TEST (LayerPlayer, OnlyTheCurrentLayerFollowsTheTouch)
{
    EngineFixture f;
    // The added layer is not current, so its X stays at 0.
    f.addLayer();
    f.main().controls.valueX.value = 0.7f;
    f.run (1);

    EXPECT_EQ (f.layer (0).outputX.value, 0.7f);
    EXPECT_EQ (f.layer (1).outputX.value, 0.0f);
}

TEST (LayerPlayer, ThePadAndTheHostFollowOnlyTheCurrentLayersOutputs)
{
    EngineFixture f;
    f.addLayer();
    f.moveOutput (0, LayerPlayer::Output::x, 0.4f);
    f.moveOutput (0, LayerPlayer::Output::y, 0.9f);
    // Layer 1 moves last; if its outputs reached the controls, X would read 0.2 instead of 0.4.
    f.moveOutput (1, LayerPlayer::Output::x, 0.2f);

    EXPECT_EQ (f.main().controls.valueX.value, 0.4f);
    EXPECT_EQ (f.main().controls.valueY.value, 0.9f);
}

} // namespace
} // namespace morvane::test
