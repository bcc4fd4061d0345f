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

TEST (SingleSceneRecorder, ThePadFollowsTheCurrentLayersOutputs)
{
    EngineFixture f;
    f.layer (0).outputX.set (0.4f);
    f.layer (0).outputY.set (0.9f);

    EXPECT_EQ (f.main().controls.valueX.value, 0.4f);
    EXPECT_EQ (f.main().controls.valueY.value, 0.9f);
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

} // namespace
} // namespace morvane::test
