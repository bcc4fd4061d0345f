/*
 * Tests MIDIOutput against a fake device provider. Each test queues records into a port's data
 * model, performs that queue's action, and reads back what the fake log recorded as sent, opened
 * or started. The fixture's queue helper acts like a producer: it pushes under the queue's lock
 * and then performs. The cc helper builds the bytes the log should hold for it. Ports are chosen
 * with setPortByName or setPortByIndex over an option list of the port's own name followed by the
 * provider's destinations. The last test uses the system's MIDI services instead of the fake, so
 * it checks only outcomes that hold either way.
 */
#include "FakeMIDIDevices.h"
#include "aextras/MIDIOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace AExtras::test
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

/** One port "morvane-ff" on a system with the destinations "A" and "B". */
struct MIDIOutputFixture : testing::Test
{
    // Pushes a control change on channel 1, controller 21, under controlChangesLock, and only then
    // performs the action, so the drain sees the record already in the queue.
    void queue (std::uint8_t value)
    {
        auto& model = output.dataModelForPort (0);
        {
            const std::lock_guard<std::mutex> guard (model.controlChangesLock);
            model.controlChanges.push_back ({ 1, 21, value });
        }
        model.controlChangesAction.perform();
    }

    // Expected bytes for queue: status 0xB0 is a control change on channel 1, followed by
    // controller 21 and the value.
    SentMessage cc (const std::string& device, std::uint8_t value) { return { device, { 0xB0, 21, value } }; }

    std::shared_ptr<FakeMIDIDeviceProvider> devices = std::make_shared<FakeMIDIDeviceProvider> (
        std::vector<MIDIDeviceInfo> { { "A", "id-a" }, { "B", "id-b" } });
    // One port named "morvane-ff". Its option list is that name followed by the provider's "A" and
    // "B".
    MIDIOutput output { { "morvane-ff" }, devices };
    FakeMIDILog& log = *devices->log;
};

TEST_F (MIDIOutputFixture, OptionsAreThePortNamesThenTheSystemDestinations)
{
    // Index 0 is the port's own name and the destinations follow, so "A" is option 1 and "B" is
    // option 2.
    EXPECT_EQ (output.getPortOptions(), (std::vector<std::string> { "morvane-ff", "A", "B" }));
    EXPECT_TRUE (MIDIOutput ({}, devices).getPortOptions().empty()) << "no ports, no options";
}

TEST_F (MIDIOutputFixture, RecordsWaitUntilADeviceIsChosenThenGoOutOnIt)
{
    EXPECT_EQ (output.getPortName (0), "");
    // Before any choice the port reports an empty name, and the maximum size_t as its index.
    EXPECT_EQ (output.getPortIndex (0), std::numeric_limits<size_t>::max());

    queue (1);
    EXPECT_TRUE (log.takeSent().empty());

    output.setPortByName (0, "morvane-ff");
    EXPECT_EQ (output.getPortName (0), "morvane-ff");
    EXPECT_EQ (output.getPortIndex (0), 0u);

    queue (2);
    EXPECT_EQ (log.takeSent(), (std::vector<SentMessage> { cc ("morvane-ff", 1), cc ("morvane-ff", 2) }));
    // The own source was started exactly once by selecting it.
    EXPECT_EQ (log.started.count ("morvane-ff"), 1u);
}

TEST_F (MIDIOutputFixture, SelectingADestinationOpensItAndTheOwnNameClosesIt)
{
    output.setPortByName (0, "A");
    queue (1);
    EXPECT_EQ (output.getPortName (0), "A");
    EXPECT_EQ (output.getPortIndex (0), 1u);

    output.setPortByIndex (0, 2);
    queue (2);
    EXPECT_EQ (output.getPortName (0), "B");
    // The multiset of open devices shows that "morvane-ff" stays open while "A" was closed on the
    // switch to "B".
    EXPECT_EQ (log.open, (std::multiset<std::string> { "B", "morvane-ff" })) << "A was closed";

    output.setPortByName (0, "morvane-ff");
    queue (3);
    EXPECT_EQ (log.open, (std::multiset<std::string> { "morvane-ff" })) << "B was closed";

    EXPECT_EQ (log.takeSent(), (std::vector<SentMessage> { cc ("A", 1), cc ("B", 2), cc ("morvane-ff", 3) }));
}

TEST_F (MIDIOutputFixture, ANameThatOpensNothingKeepsTheCurrentDevice)
{
    // "C" fails to open through failingIdentifiers, "D" has an empty identifier, and "nothing" is
    // not an option. The test asserts that each of the three leaves "A" in use.
    devices->destinations.push_back ({ "C", "id-c" });
    devices->destinations.push_back ({ "D", "" });
    devices->failingIdentifiers.insert ("id-c");
    output.setPortByName (0, "A");

    for (const auto* name : { "nothing", "C", "D" })
    {
        output.setPortByName (0, name);
        queue (7);
        EXPECT_EQ (output.getPortName (0), "A") << name;
        // Each round's record still goes out on "A", and takeSent empties the log so the next
        // round starts clean.
        EXPECT_EQ (log.takeSent(), (std::vector<SentMessage> { cc ("A", 7) })) << name;
    }
}

TEST_F (MIDIOutputFixture, TheLastMatchingDestinationThatOpensWins)
{
    // Three destinations share the name "A". Opening id-2 closes id-1, and id-3 fails, so id-2
    // stays.
    devices->destinations = { { "A", "id-1" }, { "A", "id-2" }, { "A", "id-3" } };
    devices->failingIdentifiers.insert ("id-3");
    output.setPortByName (0, "A");

    EXPECT_EQ (output.getPortOptions(), (std::vector<std::string> { "morvane-ff", "A", "A", "A" }));
    // The own port appears in the log as "virtual:morvane-ff", next to the one surviving "A".
    EXPECT_EQ (log.openIdentifiers, (std::multiset<std::string> { "id-2", "virtual:morvane-ff" }))
        << "id-1 was closed when id-2 opened; id-3 failed";
}

TEST_F (MIDIOutputFixture, AVirtualSourceThatCannotBeMadeLeavesThePortWithoutDevice)
{
    // With virtual devices failing, the own name is neither offered nor selectable, and the port
    // stays without a device.
    devices->virtualDevicesWork = false;
    MIDIOutput withoutSource ({ "morvane-ff" }, devices);
    withoutSource.setPortByName (0, "morvane-ff");

    EXPECT_EQ (withoutSource.getPortName (0), "");
    EXPECT_EQ (withoutSource.getPortIndex (0), std::numeric_limits<size_t>::max());
    EXPECT_EQ (withoutSource.getPortOptions(), (std::vector<std::string> { "A", "B" })) << "no source to offer";

    auto& model = withoutSource.dataModelForPort (0);
    // The record is pushed without the lock because only this thread touches the queue.
    model.controlChanges.push_back ({ 1, 21, 5 });
    model.controlChangesAction.perform();
    EXPECT_TRUE (log.takeSent().empty());

    withoutSource.setPortByName (0, "B");
    // The model reference still refers to the same queue after the port change. Performing again
    // sends the record that was waiting.
    model.controlChangesAction.perform();
    EXPECT_EQ (log.takeSent(), (std::vector<SentMessage> { cc ("B", 5) })) << "the waiting record goes out";
}

TEST_F (MIDIOutputFixture, EveryQueueDrainsIntoTheDevice)
{
    output.setPortByName (0, "A");
    auto& m = output.dataModelForPort (0);

    // Every queue uses a different channel, 1 to 6. The status bytes below are therefore the
    // kind's high nibble plus channel minus one, for example 0x90 for a note on channel 1.
    m.notes.push_back ({ 1, 60, 100, 0 });
    m.notesAction.perform();
    m.controlChanges.push_back ({ 2, 21, 63 });
    m.controlChangesAction.perform();
    // Pitch bend 0x2000 = 8192 = 64 × 128 + 0, so it is sent as the low 7 bits (0) and then the
    // high 7 bits (64).
    m.pitchBends.push_back ({ 3, 0x2000 });
    m.pitchBendsAction.perform();
    m.polyAftertouches.push_back ({ 4, 60, 10 });
    m.polyAftertouchesAction.perform();
    m.programChanges.push_back ({ 5, 9 });
    m.programChangesAction.perform();
    m.afterTouches.push_back ({ 6, 11 });
    m.afterTouchesAction.perform();
    // System exclusive data is sent framed by 0xF0 and 0xF7 around the two given bytes.
    m.sysExMessages.push_back ({ { 0x7E, 0x01 } });
    m.sysExMessagesAction.perform();

    EXPECT_EQ (log.takeSent(), (std::vector<SentMessage> { { "A", Bytes { 0x90, 60, 100 } },
                                                           { "A", Bytes { 0xB1, 21, 63 } },
                                                           { "A", Bytes { 0xE2, 0, 64 } },
                                                           { "A", Bytes { 0xA3, 60, 10 } },
                                                           { "A", Bytes { 0xC4, 9 } },
                                                           { "A", Bytes { 0xD5, 11 } },
                                                           { "A", Bytes { 0xF0, 0x7E, 0x01, 0xF7 } } }));
    // The performs also emptied the queues they drained.
    EXPECT_TRUE (m.notes.empty() && m.sysExMessages.empty());
}

TEST_F (MIDIOutputFixture, ABadPortIndexThrowsAndChangesNothing)
{
    // Index 1 is past the only port of output and past every port of noPorts. Each operation must
    // therefore throw the same runtime_error.
    const std::vector<std::function<void (MIDIOutput&)>> operations {
        [] (MIDIOutput& o) { o.getPortName (1); },
        [] (MIDIOutput& o) { o.getPortIndex (1); },
        [] (MIDIOutput& o) { o.setPortByName (1, "A"); },
        [] (MIDIOutput& o) { o.setPortByIndex (1, 1); },
        [] (MIDIOutput& o) { o.dataModelForPort (1); },
    };
    MIDIOutput noPorts ({}, devices);
    output.setPortByName (0, "morvane-ff");

    for (size_t i = 0; i < operations.size(); ++i)
    {
        for (auto* o : { &output, &noPorts })
        {
            try
            {
                operations[i] (*o);
                ADD_FAILURE() << "operation " << i << " did not throw";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ (e.what(), "MIDIData: bad port index") << "operation " << i;
            }
        }
    }

    // The failed calls left the chosen device open and unchanged.
    EXPECT_EQ (output.getPortName (0), "morvane-ff");
    EXPECT_EQ (log.open, (std::multiset<std::string> { "morvane-ff" }));
}

TEST_F (MIDIOutputFixture, AnOptionIndexBeyondTheListIsOutOfRange)
{
    output.setPortByName (0, "A");

    // Option index 3 is past the three options. That gives std::out_of_range, unlike the
    // runtime_error for a bad port index.
    EXPECT_THROW (output.setPortByIndex (0, 3), std::out_of_range);
    EXPECT_EQ (output.getPortName (0), "A");
}

TEST (MIDIOutputJUCE, SystemWithoutMIDIServicesGivesPortsWithoutDevices)
{
    // No provider is passed, so this output works with the system's own MIDI services.
    MIDIOutput output ({ "morvane-ff" });
    output.setPortByName (0, "morvane-ff");
    auto& model = output.dataModelForPort (0);
    model.controlChanges.push_back ({ 1, 21, 63 });
    model.controlChangesAction.perform();

    // The own source is offered exactly when the system could make it.
    const auto options = output.getPortOptions();
    const bool sourceMade = output.getPortName (0) == "morvane-ff";
    EXPECT_TRUE (sourceMade || output.getPortName (0) == "");
    // Options start with the own name exactly when the own source was made. The line after adds
    // that making it requires a MIDI system.
    EXPECT_EQ (! options.empty() && options.front() == "morvane-ff", sourceMade);
    EXPECT_TRUE (output.hasMIDISystem() || ! sourceMade);
}

} // namespace
} // namespace AExtras::test
