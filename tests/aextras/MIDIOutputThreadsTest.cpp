#include "FakeMIDIDevices.h"
#include "aextras/MIDIOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace AExtras::test
{
namespace
{

/** The audio thread keeps sending while the message thread switches devices: every record
    goes out once, in order, and none is sent on a device while it is being closed.
*/
TEST (MIDIOutputThreads, SwitchingDevicesWhileSendingLosesAndReordersNothing)
{
    auto devices = std::make_shared<FakeMIDIDeviceProvider> (
        std::vector<MIDIDeviceInfo> { { "A", "id-a" }, { "B", "id-b" } });
    MIDIOutput output ({ "morvane-ff" }, devices);
    output.setPortByName (0, "morvane-ff");
    auto& model = output.dataModelForPort (0);

    constexpr int total = 3000;  // below the queue's capacity: records waiting during a switch all fit
    std::atomic<bool> sending { true };

    std::thread audio ([&]
    {
        for (int i = 0; i < total; ++i)
        {
            {
                const std::lock_guard<std::mutex> guard (model.controlChangesLock);
                model.controlChanges.push_back (
                    { 1, static_cast<std::uint8_t> (i / 128), static_cast<std::uint8_t> (i % 128) });
            }
            model.controlChangesAction.perform();
        }

        sending = false;
    });

    for (size_t n = 0; sending; ++n)
        output.setPortByName (0, std::vector<std::string> { "A", "B", "morvane-ff" }[n % 3]);

    audio.join();
    output.setPortByName (0, "A");
    model.controlChangesAction.perform();

    const auto sent = devices->log->takeSent();
    ASSERT_EQ (sent.size(), static_cast<size_t> (total));

    for (int i = 0; i < total; ++i)
        ASSERT_EQ (sent[static_cast<size_t> (i)].bytes[1] * 128 + sent[static_cast<size_t> (i)].bytes[2], i);
}

} // namespace
} // namespace AExtras::test
