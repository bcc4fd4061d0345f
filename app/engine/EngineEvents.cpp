/*
 * A ring of slots shared by one writer and one reader, indexed by two ever-growing 64-bit
 * counters, plus one word of signal bits. push fills slot n % capacity with relaxed stores, then
 * publishes it by storing written with release. drain loads written with acquire, so the slot's
 * fields are visible, and frees each slot by advancing read before its handler runs.
 */
#include "app/engine/EngineEvents.h"

namespace morvane
{

bool EngineEvents::push (const EngineEvent& event) noexcept
{
    const auto n = written.load (std::memory_order_relaxed);
    const auto taken = read.load (std::memory_order_acquire);

    // n - taken is the count of unread entries: with written 300 and read 44 it is 256, which
    // equals capacity, so the event is dropped.
    if (n - taken >= capacity)
    {
        dropped.store (true, std::memory_order_release);
        return false;
    }

    auto& slot = slots[n % capacity];
    slot.kind.store ((std::uint8_t) event.kind, std::memory_order_relaxed);
    slot.scene.store (event.scene, std::memory_order_relaxed);
    slot.action.store (event.action, std::memory_order_relaxed);
    written.store (n + 1, std::memory_order_release);

    if (wakeReader)
        wakeReader();

    return true;
}

void EngineEvents::raise (Signal signal) noexcept
{
    const auto bit = (std::uint32_t) signal;

    // Only the raise that sets the bit wakes the reader; raises that find it already set stay
    // silent until takeSignal clears it.
    if ((signals.fetch_or (bit, std::memory_order_acq_rel) & bit) == 0 && wakeReader)
        wakeReader();
}

bool EngineEvents::takeSignal (Signal signal) noexcept
{
    const auto bit = (std::uint32_t) signal;
    return (signals.fetch_and (~bit, std::memory_order_acq_rel) & bit) != 0;
}

bool EngineEvents::drain (const std::function<void (const EngineEvent&)>& handle)
{
    const auto end = written.load (std::memory_order_acquire);

    for (auto n = read.load (std::memory_order_relaxed); n < end; ++n)
    {
        const auto& slot = slots[n % capacity];
        const EngineEvent event { (EngineEvent::Kind) slot.kind.load (std::memory_order_relaxed),
                                  slot.scene.load (std::memory_order_relaxed), slot.action.load (std::memory_order_relaxed) };
        // The slot is free again before the handler runs: it may take long.
        read.store (n + 1, std::memory_order_release);
        handle (event);
    }

    // exchange clears the flag, so each overflow is reported by one drain only.
    return dropped.exchange (false, std::memory_order_acq_rel);
}

} // namespace morvane
