/*
 * Tests RecordQueue, a fixed-capacity first-in first-out queue. Records come out in order after
 * the ring wraps, with no allocation. When it is full, pushing drops the oldest record.
 */
#include "aextras/MIDIMessages.h"
#include "aextras/RecordQueue.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace AExtras
{
namespace
{

TEST (RecordQueue, FirstInFirstOutAcrossTheRingWithoutAllocating)
{
    // Capacity 4, drained after every third push, so the queue is never full while its ends wrap
    // around ten times over 30 records.
    RecordQueue<ControlChange> queue (4);
    std::vector<std::uint8_t> taken;
    // Reserved before the counter starts, so collecting values does not count as an allocation.
    taken.reserve (100);

    const morvane::test::ScopedAllocationCounter counter;

    for (std::uint8_t value = 0; value < 30; ++value)
    {
        queue.push_back ({ 1, 21, value });

        if (value % 3 == 2)
        {
            while (! queue.empty())
            {
                taken.push_back (queue.front().value);
                queue.pop_front();
            }
        }
    }

    EXPECT_EQ (counter.count(), 0u);
    ASSERT_EQ (taken.size(), 30u);

    for (std::uint8_t value = 0; value < 30; ++value)
        EXPECT_EQ (taken[value], value);
}

TEST (RecordQueue, AFullQueueDropsItsOldestRecord)
{
    // Pushing 1 to 5 into capacity 3 drops 1 and then 2, leaving 3, 4 and 5 in order.
    RecordQueue<ControlChange> queue (3);

    for (std::uint8_t value = 1; value <= 5; ++value)
        queue.push_back ({ 1, 21, value });

    ASSERT_EQ (queue.size(), 3u);

    for (std::uint8_t value = 3; value <= 5; ++value)
    {
        EXPECT_EQ (queue.front().value, value);
        queue.pop_front();
    }

    EXPECT_TRUE (queue.empty());
}

} // namespace
} // namespace AExtras
