#include "EngineFixture.h"
#include "support/CaseName.h"

namespace morvane::test
{
namespace
{

/** Runs one control tick (440 samples) at a time until the scene leaves its state; returns the ticks. */
int ticksUntilStateChanges (EngineFixture& f, Scene& scene)
{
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

INSTANTIATE_TEST_SUITE_P (LayerPlayer, TransitionLength, testing::Values (1, 2, 4));

TEST_P (TransitionLength, TakesTheSameTicksWhateverTheNumberOfLayers)
{
    EngineFixture f;

    for (size_t i = 1; i < GetParam(); ++i)
        f.addLayer();

    f.setSceneCount (2);
    f.run (440);  // the first scene is on

    for (auto& layer : f.main().session.group.layers)
        layer->scenes[1]->transitionTime.value = 2.0f;

    f.main().performer.currentScene.set (1);
    f.run (440);
    EXPECT_TRUE (f.main().performer.hasActiveTransition.value);

    const auto ticks = 1 + ticksUntilStateChanges (f, f.scene (0, 1));

    // 2 s at 200 Hz: one step of 2 * 0.005 / 2 per control tick.
    EXPECT_NEAR (ticks, 200, 1);

    for (size_t i = 0; i < GetParam(); ++i)
    {
        auto& layer = f.layer (i);
        EXPECT_EQ (layer.scenes[1]->transitionState.value, transitionOn);
        EXPECT_EQ (layer.scenes[0]->transitionState.value, transitionOff) << "the old scene ends at the same tick";

        const std::lock_guard<std::mutex> guard (layer.activeScenesLock);
        EXPECT_EQ (layer.activeScenes, std::vector<std::shared_ptr<Scene>> { layer.scenes[1] });
    }

    EXPECT_FALSE (f.main().performer.hasActiveTransition.value);
}

TEST (LayerPlayer, TransitionTimesAreLimitedToSixtySeconds)
{
    struct Case
    {
        float time;
        bool overridden;
        float positionAfterOneTick;
        std::uint64_t stateAfterOneTick;
    };

    for (const auto& c : { Case { 0.0f, false, 0.0f, transitionOn }, Case { 0.0f, true, 0.0f, transitionOn },
                           Case { 100.0f, false, 2.0f * 0.005f / 60.0f, transitionFadeIn },
                           Case { 30.0f, true, 2.0f * 0.005f / 30.0f, transitionFadeIn } })
    {
        EngineFixture f;
        f.setSceneCount (2);
        f.run (440);

        auto& session = f.main().session;
        session.overrideTransportTransition.value = c.overridden;
        session.overrideTransportTransitionTime.value = c.time;
        f.scene (0, 1).transitionTime.value = c.overridden ? 5.0f : c.time;

        f.main().performer.currentScene.set (1);
        f.run (440);

        EXPECT_EQ (f.scene (0, 1).transitionState.value, c.stateAfterOneTick) << c.time;
        EXPECT_FLOAT_EQ (f.scene (0, 1).transitionPosition.value, c.positionAfterOneTick) << c.time;
    }
}

TEST (LayerPlayer, CrossFadeWeighsTheScenesByTheTransitionPosition)
{
    EngineFixture f;
    f.setSceneCount (2);
    f.scene (0, 0).automationData.automation_X.set (std::vector<float> (4, 0.8f));
    f.scene (0, 1).automationData.automation_X.set (std::vector<float> (4, 0.4f));
    f.scene (0, 1).transitionTime.value = 60.0f;
    f.run (735);  // the old scene is on and has played a point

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
        layer.activeScenes.clear();
    }
    layer.activeScenesAction.perform();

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
    f.scene (0, 0).holdMode.value = GetParam().holdMode;
    auto& controls = f.main().controls;
    auto& layer = f.layer (0);

    controls.valueX.value = 0.3f;
    controls.valueY.value = 0.6f;
    controls.valueHit.value = 1.0f;
    f.run (1);

    EXPECT_EQ (layer.outputX.value == 0.3f && layer.outputY.value == 0.6f, GetParam().outputsFollowTheTouch);
    EXPECT_EQ (layer.outputHit.value, 1.0f);

    controls.valueHit.value = 0.0f;
    f.run (1);
    EXPECT_EQ (layer.outputHit.value, GetParam().hitWhileReleased);
}

TEST (LayerPlayer, OnlyTheCurrentLayerFollowsTheTouch)
{
    EngineFixture f;
    f.addLayer();
    f.main().controls.valueX.value = 0.7f;
    f.run (1);

    EXPECT_EQ (f.layer (0).outputX.value, 0.7f);
    EXPECT_EQ (f.layer (1).outputX.value, 0.0f);
}

} // namespace
} // namespace morvane::test
