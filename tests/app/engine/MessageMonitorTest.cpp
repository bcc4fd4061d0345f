/*
 * Checks several things about MessageMonitor. It hands pushed messages back through takeInto in
 * push order. It keeps at most capacity of them by dropping the oldest, reports how many it
 * dropped, and gives each message out only once. Messages are built by numbered, so the n-th one
 * can be rebuilt and compared field by field.
 */
#include "app/engine/MessageMonitor.h"

#include <gtest/gtest.h>

namespace morvane::test
{
namespace
{

MonitoredMessage numbered (std::uint64_t n)
{
    // Every field runs through its whole range, its ends included.
    return { (double) n, (MonitoredMessage::Kind) (n % 7), (std::uint8_t) (n % 16 + 1), (std::uint16_t) ((n * 8191) % 16384),
             (std::uint16_t) (16383 - n % 16384), (std::uint8_t) (n % 256), (MonitoredMessage::Output) (n % 3),
             (MonitoredMessage::Source) (n % 5), n % 2 == 0 };
}

TEST (MessageMonitor, HandsOverInOrderAndTheOldestGiveWayWhenFull)
{
    struct Case
    {
        std::uint64_t pushed, dropped;
    };

    // With 3 * capacity + 1 pushes the monitor keeps the last capacity messages. That drops 2 *
    // capacity + 1, so the first message taken is number 2 * capacity + 1.
    for (const auto c : { Case { 0, 0 }, Case { 5, 0 }, Case { MessageMonitor::capacity, 0 },
                          Case { MessageMonitor::capacity + 7, 7 }, Case { 3 * MessageMonitor::capacity + 1, 2 * MessageMonitor::capacity + 1 } })
    {
        auto monitor = std::make_unique<MessageMonitor>();

        for (std::uint64_t n = 0; n < c.pushed; ++n)
            monitor->push (numbered (n));

        std::vector<MonitoredMessage> taken;
        EXPECT_EQ (monitor->takeInto (taken), c.dropped) << c.pushed;
        ASSERT_EQ (taken.size(), c.pushed - c.dropped);

        for (size_t i = 0; i < taken.size(); ++i)
        {
            // The survivors begin at message number dropped and follow in push order.
            const auto expected = numbered (c.dropped + i);
            EXPECT_EQ (taken[i].time, expected.time);
            EXPECT_EQ (taken[i].kind, expected.kind);
            EXPECT_EQ (taken[i].channel, expected.channel);
            EXPECT_EQ (taken[i].number, expected.number);
            EXPECT_EQ (taken[i].value, expected.value);
            EXPECT_EQ (taken[i].source, expected.source);
            EXPECT_EQ (taken[i].layer, expected.layer);
            EXPECT_EQ (taken[i].output, expected.output);
            EXPECT_EQ (taken[i].muted, expected.muted);
        }

        taken.clear();
        EXPECT_EQ (monitor->takeInto (taken), 0u);
        EXPECT_TRUE (taken.empty()) << "each message is taken once";
    }
}

} // namespace
} // namespace morvane::test
