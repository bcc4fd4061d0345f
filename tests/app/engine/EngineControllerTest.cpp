/*
 * Drives EngineController through EngineFixture. The tests cover how prepare and the control
 * frequency set samples per tick, and how layer players follow the layer list. They also cover
 * which control changes leave the engine when the pad moves, a loop plays, scenes change or
 * players are rebuilt. Each run returns messages built as cc (sample position, 0xB0, controller,
 * value). In these tests, controllers 21, 22 and 23 carry X, Y and hit.
 */
#include "EngineFixture.h"

#include <cmath>

namespace morvane::test
{
namespace
{

TEST (EngineController, PrepareDerivesSamplesPerTickFromTheControlFrequency)
{
    struct Case
    {
        std::uint64_t frequency, sampleRate, samplesPerTick, storedFrequency;
    };

    // At 44100, 200 Hz gives 220 (220.5 cut to 220). 8000 Hz comes out at 40 though the setting
    // keeps 8000, and a 3 MHz rate is held at 11025. A frequency of 0 is replaced by 60 Hz, which
    // is 735 samples.
    for (const auto& c : { Case { 200, 44100, 220, 200 }, Case { 8000, 44100, 40, 8000 },
                           Case { 200, 3000000, 11025, 200 }, Case { 0, 44100, 735, 60 } })
    {
        EngineFixture f;
        f.data.dataModel.setup.controlFrequency.value = c.frequency;
        f.engine->prepare (c.sampleRate, 512);

        EXPECT_EQ (f.engine->samplesPerTick.load(), c.samplesPerTick) << c.frequency << " Hz at " << c.sampleRate;
        EXPECT_EQ (f.data.dataModel.setup.controlFrequency.value, c.storedFrequency);
        EXPECT_EQ (f.engine->layerPlayers[0]->samplesPerTick, c.samplesPerTick) << "the players tick with the engine";
    }
}

TEST (EngineController, ANewControlFrequencyAppliesAtOnce)
{
    EngineFixture f (512, 48000);
    // Set rather than assigned, so the change reaches the engine without a new prepare: 48000 /
    // 100 gives 480 samples per tick and a tick period of 0.01 s.
    f.data.dataModel.setup.controlFrequency.set (100);

    EXPECT_EQ (f.engine->samplesPerTick.load(), 480u);
    EXPECT_EQ (f.engine->layerPlayers[0]->samplesPerTick, 480u);
    EXPECT_FLOAT_EQ (f.engine->layerPlayers[0]->activeScenesController.tickPeriod, 0.01f);
}

TEST (EngineController, KeepsOnePlayerPerLayerInLayerOrder)
{
    EngineFixture f;
    f.addLayer();
    f.addLayer();

    ASSERT_EQ (f.engine->layerPlayers.size(), 3u);

    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (f.engine->layerPlayers[i]->layer.get(), &f.layer (i));

    auto& group = f.main().session.group;
    {
        // The list is edited under the group's lock. Performing the action afterwards makes the
        // engine drop the first player, so the old second layer ends up at index 0.
        const std::lock_guard<std::mutex> guard (group.lock);
        group.layers.erase (group.layers.begin());
    }
    group.action.perform();

    ASSERT_EQ (f.engine->layerPlayers.size(), 2u);
    EXPECT_EQ (f.engine->layerPlayers[0]->layer.get(), &f.layer (0));
}

//==============================================================================
struct BlockSizes : testing::TestWithParam<size_t>
{
};

// Sizes of 1 and 7 put block edges at awkward samples, and 4096 covers a whole settle in one
// block.
INSTANTIATE_TEST_SUITE_P (EngineController, BlockSizes, testing::Values (1, 7, 250, 512, 4096));

TEST_P (BlockSizes, TouchBecomesControlChangesAtTheFirstSampleAfterIt)
{
    EngineFixture f (GetParam());
    // Rounds 4096 up to whole blocks: for 250, (4096 + 249) / 250 = 17 blocks, or 4250 samples;
    // for 7, it is 4102.
    const auto settle = GetParam() * ((4096 + GetParam() - 1) / GetParam());

    EXPECT_TRUE (f.run (settle).empty()) << "nothing changes, nothing is sent";

    auto& controls = f.main().controls;
    controls.valueX.value = 0.5f;
    controls.valueY.value = 0.25f;
    controls.valueHit.value = 1.0f;
    // 0.5, 0.25 and 1.0 map to bytes 63, 31 and 127, all sent at sample settle, the first sample
    // of this run.
    EXPECT_EQ (f.run (settle), (std::vector<Message> { cc (settle, 0xB0, 21, 63), cc (settle, 0xB0, 22, 31),
                                                       cc (settle, 0xB0, 23, 127) }));

    controls.valueX.value = 0.501f;
    // 0.501 maps to the same byte as 0.5, and only changed bytes are sent.
    EXPECT_TRUE (f.run (settle).empty()) << "the X byte is still 63";

    controls.valueX.value = 1.0f;
    controls.valueHit.value = 0.0f;
    // 3 * settle is the first sample of the fourth run; Y is unchanged, so no message is sent for
    // controller 22.
    EXPECT_EQ (f.run (settle), (std::vector<Message> { cc (3 * settle, 0xB0, 21, 127), cc (3 * settle, 0xB0, 23, 0) }));
}

/** Records a motion in hold mode "loop" and checks that the release plays it back in a loop,
    one point per 735 samples.
*/
TEST_P (BlockSizes, ALoopRecordedByTouchPlaysBackInALoop)
{
    const auto blockSize = GetParam();
    EngineFixture f (blockSize);
    auto& main = f.main();
    auto& scene = f.scene (0, 0);
    scene.holdMode.value = 2;

    main.controls.valueHit.value = 1.0f;
    main.performer.record.set (true);

    // Ten points, the pad moving between them.
    const std::uint64_t recordLength = 10 * 735;

    // Runs in 147-sample steps, five per 735-sample point, with X flipping between 0 and 1 at
    // every point.
    for (std::uint64_t s = 0; s < recordLength; s += 147)
    {
        main.controls.valueX.value = static_cast<float> ((s / 735) % 2);
        f.run (147);
    }

    main.performer.record.set (false);
    main.controls.valueHit.value = 0.0f;

    // Ten points and the value where the take ended.
    const auto curve = scene.automationData.automation_X.copy();
    // Ten recorded points plus the value where the take ended make 11.
    ASSERT_EQ (curve.size(), 11u);

    // The block in which the pad is released still sees play off; playback starts after it.
    const auto releaseBlockEnd = f.position + blockSize;
    const auto played = f.run (4 * recordLength);

    std::vector<Message> xMessages;

    for (const auto& m : played)
        if (m.bytes[1] == 21)
            xMessages.push_back (m);

    // A step sends when the motion moves to a point whose byte differs from the last one sent;
    // the pad left the output at 1.0 and the motion at 0.
    std::vector<Message> expected;
    // At release, the motion was at 0, while X had last been sent at 1.0, byte 127.
    auto lastMotion = 0.0f;
    int lastByte = 127;
    auto step = releaseBlockEnd;

    // Advances to the first sample whose position mod 735 is 734; for example, 1000 becomes 1469.
    while (step % 735 != 734)
        ++step;

    // Models playback: each tick takes the next point, wrapping over the 11. An equal value is
    // skipped, and a new value is sent only if its byte differs from the last one sent.
    for (size_t point = 0; step < f.position; step += 735, ++point)
    {
        const auto v = curve[point % curve.size()];

        if (v == lastMotion)
            continue;

        lastMotion = v;
        const int byte = controlValueByte (v, 0, 127);

        if (byte != lastByte)
            expected.push_back (cc (step, 0xB0, 21, static_cast<std::uint8_t> (byte)));

        lastByte = byte;
    }

    EXPECT_EQ (xMessages, expected);
    // 4 * 7350 samples give 40 ticks over an 11-point loop, so more than 20 sends means it
    // wrapped.
    EXPECT_GT (expected.size(), 20u) << "the motion looped";
    EXPECT_EQ (main.controls.valueX.value, f.layer (0).outputX.value) << "the pad follows the played motion";
}

//==============================================================================
TEST (EngineController, CollectsMessagesLayerByLayer)
{
    EngineFixture f (512);
    f.main().performer.currentLayer.value = 1;
    f.addLayer();

    // Layer 0 plays a motion that moves at sample 734; layer 1 is driven by the pad at 512.
    auto& motionScene = f.scene (0, 0);
    motionScene.holdMode.value = 2;
    motionScene.automationData.automation_X.set ({ 0.5f, 0.5f });
    f.main().performer.currentScene.set (0);  // the recorder now mirrors layer 1

    EXPECT_TRUE (f.run (512).empty());
    f.main().controls.valueX.value = 0.25f;

    // Layer 0's messages at 734 come before layer 1's at 512, so the output is grouped by layer,
    // not sorted by time; 0.5 gives 63 and 0.25 gives 31.
    EXPECT_EQ (f.run (512), (std::vector<Message> { cc (734, 0xB0, 21, 63), cc (734, 0xB0, 22, 0), cc (734, 0xB0, 23, 0),
                                                   cc (512, 0xB0, 21, 31), cc (512, 0xB0, 22, 0), cc (512, 0xB0, 23, 0) }));
}

TEST (EngineController, ARebuiltPlayerSendsOnlyWhatChanged)
{
    EngineFixture f;
    f.main().controls.valueX.value = 0.5f;
    f.run (512);

    f.addLayer();
    f.main().controls.valueX.value = 1.0f;

    // The player rebuilt by addLayer still sends only X's new byte 127, not Y and hit again.
    EXPECT_EQ (f.run (512), (std::vector<Message> { cc (512, 0xB0, 21, 127) }));
}

TEST (EngineController, ASceneChangeWhileThePadIsHeldSendsNoJump)
{
    EngineFixture f;
    f.setSceneCount (2);
    f.scene (0, 0).holdMode.value = 1;
    f.scene (0, 1).holdMode.value = 1;
    auto& controls = f.main().controls;
    controls.valueX.value = 0.5f;
    controls.valueY.value = 0.25f;
    controls.valueHit.value = 1.0f;
    // Three messages, for X, Y and hit, set the outputs that the scene change must leave alone.
    ASSERT_EQ (f.run (512).size(), 3u);

    f.main().performer.currentScene.set (1);

    EXPECT_EQ (f.run (4096), std::vector<Message> {}) << "the outputs stay where the pad holds them";
}

TEST (EngineController, ARebuildBetweenABlockAndItsCollectionLosesNoMessage)
{
    EngineFixture f;
    f.addLayer();
    f.main().controls.valueX.value = 0.5f;
    f.moveOutput (1, LayerPlayer::Output::y, 1.0f);

    AExtras::BusReference none;
    // A 100-sample block is processed, the players are rebuilt, and only then is the output
    // collected. The six messages from before the rebuild must still come out, all at time 0.
    f.engine->process (none, none, 100);
    f.engine->_updateLayers();
    f.engine->processRawMIDIOutput (f.collected);

    std::vector<Message> collected;

    for (const auto& m : f.collected)
        collected.push_back ({ m.time, m.bytes });

    EXPECT_EQ (collected, (std::vector<Message> { cc (0, 0xB0, 21, 63), cc (0, 0xB0, 22, 0), cc (0, 0xB0, 23, 0),
                                                  cc (0, 0xB0, 21, 0), cc (0, 0xB0, 22, 127), cc (0, 0xB0, 23, 0) }));
    EXPECT_TRUE (f.run (512).empty()) << "and sends none of them again";
}

TEST (EngineController, FollowsTheCurrentLayer)
{
    EngineFixture f;
    f.addLayer();
    // Layer 1's X is moved to controller 30, so its messages can be told apart from layer 0's 21.
    f.layer (1).x.override_cc.value = true;
    f.layer (1).x.cc = 30;

    f.main().performer.currentLayer.set (1);
    f.main().controls.valueX.value = 0.5f;
    const auto sent = f.run (512);

    EXPECT_NE (std::find (sent.begin(), sent.end(), cc (0, 0xB0, 30, 63)), sent.end());
    EXPECT_EQ (std::count_if (sent.begin(), sent.end(), [] (const Message& m) { return m.bytes[1] == 21; }), 0)
        << "layer 0 no longer follows the pad";
    EXPECT_EQ (f.engine->sceneRecorder->layer.get(), &f.layer (1)) << "the recorder mirrors the current layer";
}

//==============================================================================
struct HandOver : testing::TestWithParam<bool>
{
};

// The parameter is the new scene's retrigger flag.
INSTANTIATE_TEST_SUITE_P (EngineController, HandOver, testing::Bool());

TEST_P (HandOver, ASceneWithoutRetriggerStartsWhereThePreviousOneWas)
{
    const bool retrigger = GetParam();
    EngineFixture f;
    f.addLayer();
    f.setSceneCount (2);

    for (size_t layer = 0; layer < 2; ++layer)
    {
        for (size_t scene = 0; scene < 2; ++scene)
        {
            f.scene (layer, scene).automationData.automation_X.set (std::vector<float> (10, 0.5f));
            f.scene (layer, scene).automationData.automation_Y.set (std::vector<float> (10, 0.5f));
        }

        f.scene (layer, 1).retrigger.value = retrigger;
    }

    // Play is switched on only after every curve is set.
    for (size_t layer = 0; layer < 2; ++layer)
        for (size_t scene = 0; scene < 2; ++scene)
            f.scene (layer, scene).automationData.settings.play.value = true;

    // After three ticks of 735 samples, the first scene player's X position has reached 3.
    f.run (3 * 735);
    const float reached = f.engine->layerPlayers[0]->scenePlayers[0]->playerX.position;
    ASSERT_EQ (reached, 3.0f);

    // Output is captured around the scene change alone, since that is where a hand-over could
    // print.
    testing::internal::CaptureStdout();
    f.main().performer.currentScene.set (1);
    const auto printed = testing::internal::GetCapturedStdout();

    for (size_t layer = 0; layer < 2; ++layer)
    {
        auto& player = *f.engine->layerPlayers[layer];
        ASSERT_EQ (player.scenePlayers.size(), 2u) << "the old scene fades out, the new one fades in";
        auto& taking = *player.scenePlayers[1];
        EXPECT_EQ (taking.scene.get(), &f.scene (layer, 1));
        // Without retrigger, the new scene starts at the old one's position of 3; with it, the new
        // scene starts at 0.
        EXPECT_EQ (taking.playerX.position, retrigger ? 0.0f : reached);
        EXPECT_EQ (taking.playerY.position, retrigger ? 0.0f : reached);
    }

    EXPECT_EQ (printed, "") << "a plug-in writes nothing to the host's standard output";
    EXPECT_EQ (f.engine->sceneRecorder->scene.get(), &f.scene (0, 1)) << "the recorder follows the current scene";
}

} // namespace
} // namespace morvane::test
