/*
 * Checks that the engine's block work, process followed by processRawMIDIOutput, makes no heap
 * allocation while many motions play and messages flow. Each test builds an EngineFixture with
 * 256-sample blocks, adds layers, makes them busy and runs 50 uncounted blocks first. It then
 * loops over blocks, changing inputs, the song clock, commands or the monitor between them, and
 * wraps only the block calls in a ScopedAllocationCounter. Message-thread work such as
 * _updateLayers and reading the monitor stays outside the counted scopes. The last test shows that
 * the counter does see allocations.
 */
#include "EngineFixture.h"
#include "support/AllocationCounter.h"

#include <set>
#include <sstream>

namespace morvane::test
{
namespace
{

TEST (EngineRealTime, BlocksAllocateNothingWhileMotionsPlayAndMessagesFlow)
{
    // The block size matches the 256 samples that process is given below.
    EngineFixture f (256);
    f.addLayer();
    f.addLayer();
    // With the two added layers there are three, each with two looping 300-point scenes.
    f.makeBusy (300);
    // 50 blocks of 256 samples, 12800 in all, run uncounted before measuring starts.
    f.run (50 * 256);

    // Stdout is captured so that the end of the test can require that nothing was printed.
    testing::internal::CaptureStdout();
    std::vector<Message> messages;
    std::size_t allocations = 0;

    for (int block = 0; block < 400; ++block)
    {
        // X steps through 17 values, 0, 1/16 up to 1, so it changes in most blocks; block 20 gives
        // 3/16.
        f.main().controls.valueX.value = static_cast<float> (block % 17) / 16.0f;
        // The hit flips every 50 blocks: 0 for blocks 0 to 49, 1 for blocks 50 to 99, and so on.
        f.main().controls.valueHit.value = static_cast<float> ((block / 50) % 2);

        AExtras::BusReference none;
        {
            // Only the process call is counted here; the _updateLayers call that follows stays
            // outside both counters.
            const ScopedAllocationCounter counter;
            f.engine->process (none, none, 256);
            allocations += counter.count();
        }

        // The message thread rebuilds the players in mid-block now and then.
        if (block % 40 == 0)
            f.engine->_updateLayers();

        {
            const ScopedAllocationCounter counter;
            f.engine->processRawMIDIOutput (f.collected);
            allocations += counter.count();
        }

        // These times are offsets within the block, not absolute positions as in
        // EngineFixture::run.
        for (const auto& m : f.collected)
            messages.push_back ({ m.time, m.bytes });
    }

    // The total over all 800 counted scopes must be zero.
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "") << "nothing is printed";
    EXPECT_GT (messages.size(), 100u) << "messages flowed while counting";
}

TEST (EngineRealTime, SnappedLoopsFollowTheSongClockThroughSeeksStopsAndTempoChangesWithoutAllocating)
{
    EngineFixture f (256);
    f.addLayer();
    f.makeBusy (300);

    for (auto& layer : f.main().session.group.layers)
        for (auto& scene : layer->scenes)
        {
            // Every scene of both layers snaps its loop, quantized to 0.5.
            scene->snapLoop.value = true;
            scene->loopQuantize.value = 0.5f;
        }

    f.run (50 * 256);
    std::size_t allocations = 0, messages = 0;

    for (int block = 0; block < 400; ++block)
    {
        // A fresh transport each block moves the position, play state, tempo and meter.
        HostTransport transport;
        transport.hasPosition = true;
        // The transport stops on blocks 0, 9, 18 and so on.
        transport.playing = block % 9 != 0;
        // The position jumps about: block 1 gives 37 / 4 = 9.25, block 2 gives 74 % 64 / 4 = 2.5,
        // so it also runs backwards.
        transport.ppq = (block * 37) % 64 / 4.0;
        transport.hasTempo = true;
        // Every 11th block reports a tempo of 0; the others range from 80 to 129.
        transport.bpm = block % 11 == 0 ? 0.0 : 80.0 + block % 50;
        transport.numerator = 3 + block % 3;
        transport.denominator = 4;
        f.data.songClock.setHostTransport (transport);

        AExtras::BusReference none;
        // One counter covers both process and the MIDI output here.
        const ScopedAllocationCounter counter;
        f.engine->process (none, none, 256);
        f.engine->processRawMIDIOutput (f.collected);
        allocations += counter.count();
        messages += f.collected.size();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (messages, 100u) << "the loops sent while counting";
}

TEST (EngineRealTime, BlocksAllocateNothingWithEveryOutputTypeSmoothed)
{
    EngineFixture f (256);

    while (f.main().session.group.layers.size() < 6)
        f.addLayer();

    f.makeBusy (300);

    // The first three layers play motions, X and Y of each another type, several NRPN outputs on
    // one channel; the other three play no motion, the hit of the current one, the fourth,
    // follows the touch as a note.
    for (size_t l = 0; l < 6; ++l)
    {
        auto& layer = f.layer (l);

        for (auto* control : { &layer.x, &layer.y, &layer.hit })
        {
            // The hit is always a note; X takes the type numbered l % 5 and Y (l + 2) % 5, so
            // layer 4 gets X of type 4 and Y of type 1.
            const auto type = control == &layer.hit ? OutputType::note : (OutputType) ((l + (control == &layer.y ? 2 : 0)) % 5);
            control->type = (std::uint8_t) type;
            control->smoothing = 40.0f;
            control->curve = 0.5f;
            // All three override flags are set, so the smoothing, curve and type set just above
            // take effect.
            control->override_type.value = control->override_smoothing.value = control->override_curve.value = true;
        }

        if (l >= 3)
            for (auto& scene : layer.scenes)
                scene->holdMode.value = 0;
    }

    f.main().performer.currentLayer.set (3);
    f.run (50 * 256);
    std::size_t allocations = 0;
    std::set<int> kinds;

    for (int block = 0; block < 400; ++block)
    {
        f.main().controls.valueX.value = static_cast<float> (block % 17) / 16.0f;
        // The hit flips every 25 blocks, so the note on the fourth layer starts and ends often.
        f.main().controls.valueHit.value = static_cast<float> ((block / 25) % 2);
        // The stage centres the bends of muted outputs and resends after a bypass.
        f.data.engineCommands.push ({ EngineCommand::Kind::mute, 0, (std::uint8_t) (block / 30 % 3), block % 30 < 10 });

        AExtras::BusReference none;
        {
            const ScopedAllocationCounter counter;
            f.engine->process (none, none, 256);
            f.engine->processRawMIDIOutput (f.collected);

            // bypassBlock runs on blocks 30, 90, 150 and so on, inside the counted scope, so it
            // must not allocate either.
            if (block % 60 == 30)
                f.engine->bypassBlock();

            allocations += counter.count();
        }

        // The message thread rebuilds the players in mid-block now and then.
        if (block % 40 == 0)
            f.engine->_updateLayers();

        for (const auto& m : f.collected)
            kinds.insert (m.bytes[0] & 0xF0);
    }

    EXPECT_EQ (allocations, 0u);
    // The sets must be equal, so exactly these five kinds, and no others, went out.
    EXPECT_EQ (kinds, (std::set<int> { 0x80, 0x90, 0xB0, 0xD0, 0xE0 })) << "every kind of message went out";
}

TEST (EngineRealTime, BlocksAllocateNothingWithTheMonitorShownAndSixteenLayersSending)
{
    EngineFixture f (256);

    // Sixteen layers in all.
    while (f.main().session.group.layers.size() < 16)
        f.addLayer();

    f.makeBusy (300);

    // With the monitor attached, every block also records into it; entry 1 is muted.
    f.data.monitor.attached = true;
    f.data.monitor.muted[1] = true;
    f.run (50 * 256);

    std::vector<MonitoredMessage> taken;
    taken.reserve (MessageMonitor::capacity);
    std::size_t allocations = 0, monitored = 0, sent = 0;
    std::set<int> layersSeen;

    for (int block = 0; block < 200; ++block)
    {
        // The monitor's "send", and "jump" and "cancel", come in as commands.
        f.data.engineCommands.push ({ EngineCommand::Kind::send, 0, (std::uint8_t) (block % 3), false });
        // Jump and cancel alternate from block to block.
        f.data.engineCommands.push ({ block % 2 == 0 ? EngineCommand::Kind::jump : EngineCommand::Kind::cancel, 0 });
        AExtras::BusReference none;
        {
            const ScopedAllocationCounter counter;
            f.engine->process (none, none, 256);
            f.engine->processRawMIDIOutput (f.collected);
            allocations += counter.count();
        }

        sent += f.collected.size();
        // Cleared each block so that taken.size counts only this block's records.
        taken.clear();
        f.data.monitor.takeInto (taken);
        monitored += taken.size();

        for (const auto& m : taken)
            layersSeen.insert (m.layer);
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (layersSeen.size(), 16u) << "every layer sent";
    // More than eight records per block on average.
    EXPECT_GT (monitored, 200u * 8u) << "in most blocks";
    EXPECT_GT (monitored, sent) << "the monitor saw them all, the muted ones too";
    EXPECT_GT (sent, 200u) << "the others went out";
}

TEST (EngineRealTime, TheCounterSeesAnAllocation)
{
    const ScopedAllocationCounter counter;
    auto vector = std::make_unique<std::vector<int>> (10);
    // Two allocations: one for the vector object and one for its ten ints.
    EXPECT_EQ (counter.count(), 2u);
}

} // namespace
} // namespace morvane::test
