#include "app/engine/EngineCommands.h"

namespace morvane
{

// A slot is free for the writer of number n while its sequence is n, and holds that writer's
// command once its sequence is n + 1; the reader frees it for the next round with n + capacity.
EngineCommands::EngineCommands() noexcept
{
    for (std::uint64_t i = 0; i < capacity; ++i)
        slots[i].sequence.store (i, std::memory_order_relaxed);
}

bool EngineCommands::push (const EngineCommand& command) noexcept
{
    auto n = written.load (std::memory_order_relaxed);

    for (;;)
    {
        auto& slot = slots[n % capacity];
        const auto sequence = slot.sequence.load (std::memory_order_acquire);

        if (sequence == n)
        {
            if (written.compare_exchange_weak (n, n + 1, std::memory_order_relaxed))
            {
                slot.command = command;
                slot.sequence.store (n + 1, std::memory_order_release);
                return true;
            }
        }
        else if (sequence < n)
        {
            return false;  // the reader has not freed it yet: full
        }
        else
        {
            n = written.load (std::memory_order_relaxed);  // another writer took it
        }
    }
}

bool EngineCommands::take (EngineCommand& command) noexcept
{
    auto& slot = slots[read % capacity];

    if (slot.sequence.load (std::memory_order_acquire) != read + 1)
        return false;

    command = slot.command;
    slot.sequence.store (read + capacity, std::memory_order_release);
    ++read;
    return true;
}

} // namespace morvane
