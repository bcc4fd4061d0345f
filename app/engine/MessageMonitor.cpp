#include "app/engine/MessageMonitor.h"

#include <cstring>

namespace morvane
{

namespace
{
    // The fields' places in the packed word: kind 3 bits, channel 4, number 14, value 14,
    // layer 8, output 2, source 3, muted 1.
    std::uint64_t pack (const MonitoredMessage& m)
    {
        return (std::uint64_t) m.kind | (std::uint64_t) ((m.channel - 1) & 0x0F) << 3 | (std::uint64_t) (m.number & 0x3FFF) << 7
               | (std::uint64_t) (m.value & 0x3FFF) << 21 | (std::uint64_t) m.layer << 35 | (std::uint64_t) (m.output & 3) << 43
               | (std::uint64_t) ((std::uint8_t) m.source & 7) << 45 | (std::uint64_t) m.muted << 48;
    }

    MonitoredMessage unpack (std::uint64_t timeBits, std::uint64_t fields)
    {
        MonitoredMessage m;
        std::memcpy (&m.time, &timeBits, sizeof (double));
        m.kind = (MonitoredMessage::Kind) (fields & 7);
        m.channel = (std::uint8_t) (((fields >> 3) & 0x0F) + 1);
        m.number = (std::uint16_t) ((fields >> 7) & 0x3FFF);
        m.value = (std::uint16_t) ((fields >> 21) & 0x3FFF);
        m.layer = (std::uint8_t) (fields >> 35);
        m.output = (MonitoredMessage::Output) ((fields >> 43) & 3);
        m.source = (MonitoredMessage::Source) ((fields >> 45) & 7);
        m.muted = ((fields >> 48) & 1) != 0;
        return m;
    }
} // namespace

void MessageMonitor::push (const MonitoredMessage& message) noexcept
{
    const auto n = written.load (std::memory_order_relaxed);
    auto& slot = slots[n % capacity];
    std::uint64_t timeBits = 0;
    std::memcpy (&timeBits, &message.time, sizeof (double));

    // A reader that sees either word of this message also sees the odd sequence before it.
    slot.sequence.store (2 * n + 1, std::memory_order_relaxed);
    slot.time.store (timeBits, std::memory_order_release);
    slot.fields.store (pack (message), std::memory_order_release);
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
        // Acquired, so that the sequence read after them is at least the one of the message
        // they belong to.
        const auto timeBits = slot.time.load (std::memory_order_acquire);
        const auto fields = slot.fields.load (std::memory_order_acquire);

        if (before != 2 * read + 2 || slot.sequence.load (std::memory_order_relaxed) != before)
            ++dropped;  // overwritten by a later message while it was read
        else
            into.push_back (unpack (timeBits, fields));
    }

    return dropped;
}

} // namespace morvane
