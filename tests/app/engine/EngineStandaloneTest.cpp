/*
 * Checks standalone operation, in which the engine sends its MIDI to its own port instead of to
 * the host's list. StandaloneEngine replaces the fixture's ports with an AExtras::MIDIOutput of
 * one port, named "morvane-ff", over a fake device provider whose log records what is sent, and
 * turns standalone on. The tests show which ports ControllerData makes, that records wait in port
 * 0's queue until a device is chosen, and that they are then sent within the block. They also
 * check that a block's messages leave in sample order with millisecond timing, that outside
 * standalone they go to the host, and that sending to the port allocates nothing.
 */
#include "EngineFixture.h"
#include "aextras/FakeMIDIDevices.h"
#include "aextras/MIDIOutput_Implementation.h"
#include "support/AllocationCounter.h"

namespace morvane::test
{
namespace
{

using AExtras::test::SentMessage;

/** An engine in standalone operation whose port 0 sends to a fake virtual source. */
struct StandaloneEngine : EngineFixture
{
    // The block size defaults to 512, as the fixture's does.
    explicit StandaloneEngine (size_t blockSizeToUse = 512) : EngineFixture (blockSizeToUse)
    {
        // devices is already set when this body runs, since members are initialized before the
        // constructor body.
        data.midiPorts = AExtras::MIDIOutput ({ "morvane-ff" }, devices);
        data.dataModel.standalone.value = true;
    }

    AExtras::MIDIDataModel& port() { return data.midiPorts.dataModelForPort (0); }

    // Shared, so the test can read the log of what the MIDI output sends.
    std::shared_ptr<AExtras::test::FakeMIDIDeviceProvider> devices =
        std::make_shared<AExtras::test::FakeMIDIDeviceProvider>();
};

TEST (EngineStandalone, ControllerDataHasTheOwnPortOnlyWhenStandalone)
{
    // Constructed with true it has one port, named "morvane-ff"; with false it has none.
    EXPECT_EQ (ControllerData (true).midiPorts.getNumPorts(), 1u);
    EXPECT_EQ (ControllerData (true).midiPorts.impl->portNames, std::vector<std::string> { "morvane-ff" });
    EXPECT_EQ (ControllerData (false).midiPorts.getNumPorts(), 0u);
}

TEST (EngineStandalone, EveryKindOfMessageLeavesOnThePortAndASoundingNoteEndsWithTheEngine)
{
    StandaloneEngine f;
    // Chooses the device of that name for port 0, so messages leave at once instead of queueing.
    f.data.midiPorts.setPortByName (0, "morvane-ff");
    f.layer (0).x.type = (std::uint8_t) OutputType::pitchBend;
    f.layer (0).y.type = (std::uint8_t) OutputType::channelPressure;
    f.layer (0).hit.type = (std::uint8_t) OutputType::note;
    // X at 0.5 becomes the centre of the pitch bend range, 8192 = 64 × 128, sent as LSB 0 and MSB
    // 64; Y at 1.0 becomes pressure 127.
    f.main().controls.valueX.value = 0.5f;
    f.main().controls.valueY.value = 1.0f;
    f.main().controls.valueHit.value = 1.0f;
    f.run (512);

    EXPECT_EQ (f.devices->log->takeSent(), (std::vector<SentMessage> { { "morvane-ff", { 0xE0, 0, 64 } },
                                                                       { "morvane-ff", { 0xD0, 127 } },
                                                                       { "morvane-ff", { 0x90, 23, 127 } } }));

    // Destroying the engine sends a note off, with velocity 0, for the note still sounding.
    f.engine.reset();
    EXPECT_EQ (f.devices->log->takeSent(), (std::vector<SentMessage> { { "morvane-ff", { 0x80, 23, 0 } } }))
        << "the app going away ends its note";
}

TEST (EngineStandalone, ABlocksMessagesGoToPortZeroNotToTheHost)
{
    StandaloneEngine f;
    // The first 4096 samples run before any device is chosen.
    f.run (4096);

    // Without commonChannel, Y uses its own channel, 16.
    f.layer (0).commonChannel.value = false;
    f.layer (0).y.channel = 16;
    f.main().controls.valueX.value = 0.5f;
    // 0.25 × 127 = 31.75, truncated to 31; X at 0.5 gives 63.
    f.main().controls.valueY.value = 0.25f;
    EXPECT_TRUE (f.run (512).empty()) << "the host-facing list stays empty";

    auto& queue = f.port().controlChanges;
    std::vector<std::array<int, 3>> queued;

    // The queue is drained as it is read, leaving it empty for the sends below.
    for (; ! queue.empty(); queue.pop_front())
        queued.push_back ({ queue.front().channel, queue.front().controller, queue.front().value });

    EXPECT_EQ (queued, (std::vector<std::array<int, 3>> { { 1, 21, 63 }, { 16, 22, 31 }, { 1, 23, 0 } }))
        << "no device chosen yet: the records wait in port 0's queue";

    f.data.midiPorts.setPortByName (0, "morvane-ff");
    f.main().controls.valueX.value = 1.0f;
    EXPECT_TRUE (f.run (512).empty());
    // Only X changed, to 1.0 and so 127, so this is the single message.
    EXPECT_EQ (f.devices->log->takeSent(), (std::vector<SentMessage> { { "morvane-ff", { 0xB0, 21, 127 } } }))
        << "sent at once, within the block";
}

TEST (EngineStandalone, ABlocksMessagesLeaveInSampleOrderAtTheirOffsets)
{
    // Two layers play motions, each stepping within the block: the host gets them at their
    // samples; the port gets the same messages in sample order, timed from the block's start.
    StandaloneEngine host (4096), standalone (4096);
    // The host instance turns standalone off, so its messages come back from run for comparison.
    host.data.dataModel.standalone.value = false;
    standalone.data.midiPorts.setPortByName (0, "morvane-ff");

    // Both instances are set up the same way and warmed up for three blocks.
    for (auto* f : { &host, &standalone })
    {
        f->addLayer();
        f->makeBusy (300);
        f->run (3 * 4096);
    }

    // Drops whatever the standalone instance sent during warm-up.
    standalone.devices->log->takeSent();
    auto expected = host.run (4096);
    standalone.run (4096);
    const auto sent = standalone.devices->log->takeSent();

    // The stable sort orders the host's messages by sample and keeps the order of those sharing a
    // sample.
    std::stable_sort (expected.begin(), expected.end(), [] (const Message& a, const Message& b) { return a.time < b.time; });
    ASSERT_EQ (sent.size(), expected.size());
    ASSERT_GT (expected.back().time, expected.front().time) << "the block's messages lie at several samples";

    for (size_t i = 0; i < sent.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (sent[i].bytes, std::vector<std::uint8_t> (expected[i].bytes.begin(), expected[i].bytes.end()));
        // Port times are in milliseconds: an offset of 441 samples is 441 × 1000 / 44100 = 10 ms,
        // measured from the first message.
        EXPECT_NEAR (sent[i].time - sent[0].time, (double) (expected[i].time - expected[0].time) * 1000.0 / 44100.0, 1.0e-6);
    }
}

TEST (EngineStandalone, OutsideStandaloneOperationMessagesGoToTheHost)
{
    StandaloneEngine f;
    // A device is chosen, but with standalone off the port must receive nothing.
    f.data.dataModel.standalone.value = false;
    f.data.midiPorts.setPortByName (0, "morvane-ff");
    f.run (4096);

    f.main().controls.valueX.value = 0.5f;
    // 4096 is the first sample of the second run, where the new value is taken up.
    EXPECT_EQ (f.run (512), (std::vector<Message> { cc (4096, 0xB0, 21, 63), cc (4096, 0xB0, 22, 0),
                                                    cc (4096, 0xB0, 23, 0) }));
    EXPECT_TRUE (f.devices->log->takeSent().empty());
}

TEST (EngineStandalone, BlocksAllocateNothingWhileMessagesGoToThePort)
{
    StandaloneEngine f (256);
    f.data.midiPorts.setPortByName (0, "morvane-ff");
    // The log then keeps only its count, received, which the end of the test compares.
    f.devices->log->keepMessages = false;
    f.addLayer();
    f.makeBusy (300);
    f.run (50 * 256);

    std::size_t allocations = 0;
    const auto receivedBefore = f.devices->log->received;

    for (int block = 0; block < 400; ++block)
    {
        f.main().controls.valueX.value = static_cast<float> (block % 17) / 16.0f;
        AExtras::BusReference none;

        const ScopedAllocationCounter counter;
        f.engine->process (none, none, 256);
        f.engine->processRawMIDIOutput (f.collected);
        allocations += counter.count();
        // In standalone operation nothing is left in the host-facing list.
        EXPECT_TRUE (f.collected.empty());
    }

    EXPECT_EQ (allocations, 0u);
    // More than 100 messages reached the device during the counted blocks.
    EXPECT_GT (f.devices->log->received - receivedBefore, 100u) << "messages flowed while counting";
}

} // namespace
} // namespace morvane::test
