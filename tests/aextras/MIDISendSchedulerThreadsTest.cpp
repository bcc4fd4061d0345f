/*
 * Checks that MIDISendScheduler sends messages queued from another thread in order, each no
 * earlier than its due time. It also checks that queuing them allocated nothing on the sending
 * thread.
 */
#include "aextras/MIDISendScheduler.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace AExtras::test
{
namespace
{

struct Received
{
    int controller;
    double at;
};

// Messages queued from another thread, without allocating, leave in their order, none before
// its time, and one that is due sooner than the message before it waits behind it.
TEST (MIDISendSchedulerThreads, SendsInOrderNeverBeforeTheirTimes)
{
    std::mutex lock;
    std::vector<Received> received;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Message 1 is due before message 0 and message 2 at time 0, yet both wait for message 0. The
    // lower bounds are therefore 30, 30, 30 and 40 ms after start.
    const double due[] { start + 30.0, start + 10.0, 0.0, start + 40.0 };

    {
        // The callback runs on the scheduler's side while the test thread reads received, so both
        // go through lock.
        MIDISendScheduler scheduler ([&] (const juce::MidiMessage& m) {
            const std::lock_guard<std::mutex> guard (lock);
            received.push_back ({ m.getControllerNumber(), juce::Time::getMillisecondCounterHiRes() });
        });

        std::size_t allocations = 0;
        std::thread audio ([&] {
            const morvane::test::ScopedAllocationCounter counter;

            for (int i = 0; i < 4; ++i)
                scheduler.sendAt (juce::MidiMessage::controllerEvent (1, i, 0), due[i]);

            allocations = counter.count();
        });
        audio.join();
        EXPECT_EQ (allocations, 0u);

        // Polls at most 500 times 2 ms, about one second, for all four messages. The scheduler's
        // scope then ends before the results are checked.
        for (int wait = 0; wait < 500; ++wait)
        {
            {
                const std::lock_guard<std::mutex> guard (lock);

                if (received.size() == 4)
                    break;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    ASSERT_EQ (received.size(), 4u);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (received[(size_t) i].controller, i);
        // For i = 1: max(start + 10, start + 30) = start + 30, since it leaves behind message 0.
        EXPECT_GE (received[(size_t) i].at, std::max (due[i], start + (i > 0 ? 30.0 : 0.0))) << i;
    }
}

} // namespace
} // namespace AExtras::test
