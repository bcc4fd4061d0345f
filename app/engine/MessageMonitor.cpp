#include "app/engine/MessageMonitor.h"

#include <cstring>

namespace morvane
{

namespace
{
    std::uint64_t pack (const MonitoredMessage& m)
    {
        return (std::uint64_t) m.bytes[0] | (std::uint64_t) m.bytes[1] << 8 | (std::uint64_t) m.bytes[2] << 16
               | (std::uint64_t) m.layer << 24 | (std::uint64_t) m.output << 32 | (std::uint64_t) m.muted << 40;
    }

    MonitoredMessage unpack (std::uint64_t timeBits, std::uint64_t fields)
    {
        MonitoredMessage m;
        std::memcpy (&m.time, &timeBits, sizeof (double));
        m.bytes = { (std::uint8_t) fields, (std::uint8_t) (fields >> 8), (std::uint8_t) (fields >> 16) };
        m.layer = (std::uint8_t) (fields >> 24);
        m.output = (MonitoredMessage::Output) (std::uint8_t) (fields >> 32);
        m.muted = ((fields >> 40) & 1) != 0;
        return m;
    }
} // namespace

void MessageMonitor::push (const MonitoredMessage& message) noexcept
{
    const auto n = written.load (std::memory_order_relaxed);
    auto& slot = slots[n % capacity];
    std::uint64_t timeBits = 0;
    std::memcpy (&timeBits, &message.time, sizeof (double));

    slot.sequence.store (2 * n + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    slot.time.store (timeBits, std::memory_order_relaxed);
    slot.fields.store (pack (message), std::memory_order_relaxed);
    slot.sequence.store (2 * n + 2, std::memory_order_release);
    written.store (n + 1, std::memory_order_release);
}

std::uint64_t MessageMonitor::takeInto (std::vector<MonitoredMessage>& into)
{
    const auto end = written.load (std::memory_order_acquire);
    std::uint64_t dropped = 0;

    if (end - read > capacity)
    {
        dropped += end - capacity - read;
        read = end - capacity;
    }

    for (; read < end; ++read)
    {
        auto& slot = slots[read % capacity];
        const auto before = slot.sequence.load (std::memory_order_acquire);
        const auto timeBits = slot.time.load (std::memory_order_relaxed);
        const auto fields = slot.fields.load (std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_acquire);

        if (before != 2 * read + 2 || slot.sequence.load (std::memory_order_relaxed) != before)
            ++dropped;  // overwritten by a later message while it was read
        else
            into.push_back (unpack (timeBits, fields));
    }

    return dropped;
}

} // namespace morvane
