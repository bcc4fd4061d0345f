#include "EngineFixture.h"

namespace morvane::test
{
namespace
{

TEST (SingleSceneRecorder, LoopModePlaysWhileThePadIsReleased)
{
    EngineFixture f (64);
    auto& settings = f.scene (0, 0).automationData.settings;
    f.scene (0, 0).holdMode.value = 2;

    f.run (1);
    EXPECT_TRUE (settings.loop.value);
    EXPECT_TRUE (settings.play.value);

    f.main().controls.valueHit.value = 1.0f;
    f.run (64);
    EXPECT_FALSE (settings.play.value);

    f.main().controls.valueHit.value = 0.0f;
    f.run (64);
    EXPECT_TRUE (settings.play.value);
}

TEST (SingleSceneRecorder, OnceModePlaysOnlyWithItsToggle)
{
    EngineFixture f (64);
    auto& scene = f.scene (0, 0);
    scene.holdMode.value = 3;

    f.run (64);
    EXPECT_FALSE (scene.automationData.settings.play.value);
    EXPECT_FALSE (scene.automationData.settings.loop.value);

    scene.toggle.value = true;
    f.run (64);
    EXPECT_TRUE (scene.automationData.settings.play.value);
}

TEST (SingleSceneRecorder, AOnceMotionThatHasEndedStaysEndedWhileTheToggleIsHeld)
{
    EngineFixture f (64);
    auto& scene = f.scene (0, 0);
    auto& play = scene.automationData.settings.play;
    scene.holdMode.value = 3;
    scene.toggle.value = true;
    f.run (64);
    ASSERT_TRUE (play.value);

    // The motion plays to its end; the toggle is still held: it is not started again.
    play.set (false);
    f.run (64 * 20);
    EXPECT_FALSE (play.value);

    // Let go of the toggle and hold it again: it plays once more.
    scene.toggle.value = false;
    f.run (64);
    scene.toggle.value = true;
    f.run (64);
    EXPECT_TRUE (play.value);
}

TEST (SingleSceneRecorder, RecordsOnlyInLoopAndOnceModes)
{
    for (const auto holdMode : std::initializer_list<std::uint64_t> { 0, 1, 2, 3 })
    {
        EngineFixture f;
        auto& scene = f.scene (0, 0);
        scene.holdMode.value = holdMode;
        scene.automationData.settings.play.value = false;
        f.main().controls.valueHit.value = 1.0f;
        f.main().performer.record.set (true);

        f.run (735 * 3);

        EXPECT_EQ (scene.automationData.automation_X.copy().size(), holdMode >= 2 ? 3u : 0u) << holdMode;
        EXPECT_EQ (scene.automationData.settings.loop.value, holdMode == 2);

        if (holdMode < 2)
        {
            EXPECT_FALSE (scene.automationData.settings.play.value) << "play is left alone";
        }
    }
}

TEST (SingleScenePlayer, TriggerRestartsTheStartEndAndSpeedAutomations)
{
    auto scene = std::make_shared<Scene>();
    SingleScenePlayer player (scene);
    player.startAutomation.playIndex = 5;
    player.endAutomation.playIndex = 6;
    player.speedAutomation.playIndex = 7;

    scene->automationData.settings.trigger.set (true);

    EXPECT_EQ (player.startAutomation.playIndex, 0u);
    EXPECT_EQ (player.endAutomation.playIndex, 0u);
    EXPECT_EQ (player.speedAutomation.playIndex, 0u);
}

// The automations play while their ">" is on, with the scene's reverse while "use scene" is on
// and the timing panel's otherwise; a trigger of the scene restarts them only while "use scene"
// or the timing panel's "trigger" is on.
TEST (SingleScenePlayer, AutomationsFollowTheirSwitchesAndTheChosenLoopSettings)
{
    struct Case
    {
        const char* name;
        bool useScene;
        bool sceneReverse;
        bool timingReverse;
        bool timingTrigger;
        std::vector<float> expected;  // two points, a trigger of the scene, two points
    };

    const Case cases[] {
        { "scene's forward", true, false, true, false, { 0.1f, 0.2f, 0.1f, 0.2f } },
        { "scene's reverse", true, true, false, false, { 0.3f, 0.2f, 0.3f, 0.2f } },
        { "own reverse, free", false, false, true, false, { 0.3f, 0.2f, 0.1f, 0.3f } },
        { "own forward, triggered", false, true, false, true, { 0.1f, 0.2f, 0.1f, 0.2f } },
    };

    for (const auto& c : cases)
    {
        auto scene = std::make_shared<Scene>();
        auto& motion = scene->automationData;
        motion.automation_speed.values = { 0.1f, 0.2f, 0.3f };
        motion.useSceneAutomationSettings.value = c.useScene;
        motion.settings.reverse.value = c.sceneReverse;
        motion.timingSettings.reverse.value = c.timingReverse;
        motion.timingSettings.trigger.value = c.timingTrigger;
        motion.enableMotionSpeed.value = true;
        SingleScenePlayer player (scene, 10);
        std::vector<float> played;

        auto step = [&] {
            for (size_t i = 0; i < 10; ++i)
                player.sampleTick (i);

            played.push_back (motion.settings.speed.value);
        };

        step();
        step();
        motion.settings.trigger.set (true);
        step();
        step();

        EXPECT_EQ (played, c.expected) << c.name;
    }

    auto scene = std::make_shared<Scene>();
    scene->automationData.automation_start.values = { 0.5f };
    SingleScenePlayer player (scene, 10);

    for (size_t i = 0; i < 10; ++i)
        player.sampleTick (i);

    EXPECT_EQ (scene->automationData.settings.start.value, 0.0f) << "does not play while its switch is off";
}

/** A take that fills its curve takes no more points and ends on the message thread, where its
    reactions (the undo step, the loop's length) may allocate, never in the block that filled it.
*/
TEST (SingleSceneRecorder, AFullTakeEndsOnTheMessageThread)
{
    EngineFixture f (64);
    f.scene (0, 0).holdMode.value = 2;
    auto& record = f.main().performer.record;

    for (auto* recorder : { &f.engine->sceneRecorder->recorderX, &f.engine->sceneRecorder->recorderY })
        recorder->maxPoints = 4;

    record.set (true);
    f.main().controls.valueHit.value = 1.0f;
    f.run (735 * 10);

    EXPECT_TRUE (record.value) << "ended in the block";
    EXPECT_EQ (f.scene (0, 0).automationData.automation_X.copy().size(), 4u);

    f.data.relays.dispatch();
    EXPECT_FALSE (record.value);
    EXPECT_EQ (f.scene (0, 0).automationData.automation_X.copy().size(), 4u);
}

} // namespace
} // namespace morvane::test
