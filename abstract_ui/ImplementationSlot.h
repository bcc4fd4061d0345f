/*
 * Holds one value of any copyable type behind a mutex, so a context can be stored and read from
 * different threads. get() returns a copy of the held value, and it throws when the held type
 * differs from the one requested.
 */
#pragma once

#include <any>
#include <mutex>
#include <stdexcept>

namespace AbstractUI
{

/** Holds one drawing context of any copyable type; a read of another type throws. */
class ImplementationSlot
{
public:
    template <typename Context>
    void store (const Context& context)
    {
        const std::lock_guard<std::mutex> guard (lock);
        held = context;
    }

    template <typename Context>
    bool holds() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        // The pointer form of any_cast yields null on a type mismatch instead of throwing, so this
        // is only a test.
        return std::any_cast<Context> (&held) != nullptr;
    }

    template <typename Context>
    Context get() const
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (const auto* context = std::any_cast<Context> (&held))
            return *context;

        throw std::runtime_error ("bad type requested");
    }

private:
    mutable std::mutex lock;
    std::any held;
};

} // namespace AbstractUI
