#pragma once

#include "abstract_ui/Action.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace AbstractUI
{

/** Observable values: a payload and the Action performed after each change.
    Writing always means storing the payload, then performing the action; set() does both.
*/

/** Message thread only. */
struct BoolValue
{
    bool value = false;
    Action action;

    void set (bool newValue)
    {
        value = newValue;
        action.perform();
    }
};

/** Any thread; sequentially consistent stores. */
struct AtomicBoolValue
{
    std::atomic<bool> value { false };
    Action action;

    void set (bool newValue)
    {
        value.store (newValue);
        action.perform();
    }
};

/** Any thread. */
struct AtomicFloatValue
{
    std::atomic<float> value { 0.0f };
    Action action;

    void set (float newValue)
    {
        value.store (newValue);
        action.perform();
    }
};

/** Any thread; indices, counts and enumerations. */
struct AtomicSizeTValue
{
    std::atomic<std::uint64_t> value { 0 };
    Action action;

    void set (std::uint64_t newValue)
    {
        value.store (newValue);
        action.perform();
    }
};

/** Message thread only. */
struct StringValue
{
    std::string value;
    Action action;

    void set (std::string newValue)
    {
        value = std::move (newValue);
        action.perform();
    }
};

/** Any thread; values is only touched while lock is held. */
struct FloatVectorValue
{
    mutable std::mutex lock;
    std::vector<float> values;
    Action action;

    void set (std::vector<float> newValues)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            values = std::move (newValues);
        }

        action.perform();
    }

    std::vector<float> copy() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return values;
    }
};

} // namespace AbstractUI
