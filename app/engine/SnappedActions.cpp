#include "app/engine/SnappedActions.h"

#include "app/model/Scene.h"

namespace morvane
{

void SnappedActions::request (Kind kind, std::int64_t value, std::uint64_t fromSample, bool fromParameter) noexcept
{
    if (kind == scene)
        parameterRequest.store (fromParameter);

    from[kind].store (fromSample, std::memory_order_relaxed);
    slots[kind].store (value, std::memory_order_release);
}

bool SnappedActions::requestIfSnapped (Kind kind, std::int64_t value, const Scene* current, const SongClock& clock) noexcept
{
    // A trigger that does not wait for the grid still goes through the engine, which restarts
    // the motion at the first sample of its next block instead of at the motion's next step.
    const bool snapped = current != nullptr && current->enableActionQuantize.value && clock.actionsWait();

    if (current == nullptr || (! snapped && ! (kind == trigger && clock.blocksRun())))
    {
        slots[kind].store (none);
        return false;
    }

    request (kind, value);
    return true;
}

std::int64_t SnappedActions::take (Kind kind) noexcept
{
    return slots[kind].exchange (none);
}

void SnappedActions::blockDone() noexcept
{
    for (auto& sample : from)
        if (sample.load (std::memory_order_relaxed) != 0)
            sample.store (0, std::memory_order_relaxed);
}

void SnappedActions::perform (Kind kind, std::int64_t value, Scene& target)
{
    auto& settings = target.automationData.settings;

    switch (kind)
    {
        case trigger:
            settings.trigger.action.perform();
            break;
        case toggle:
        case pause:
            target.toggle.set (true);

            if (kind == toggle)
                settings.trigger.action.perform();

            if (value == pressedAndReleased)
                release (target);

            break;
        case reverse:
            settings.reverse.set (value != 0);
            break;
        case ping:
            settings.ping.set (value != 0);
            break;
        case scene:
        case kindCount:
            break;
    }
}

void SnappedActions::release (Scene& target)
{
    // A release restarts a motion that is not playing, then ends the toggle.
    auto& settings = target.automationData.settings;

    if (! settings.play.value)
        settings.trigger.action.perform();

    target.toggle.set (false);
}

bool SnappedActions::releaseWaitingPress (Kind kind) noexcept
{
    auto expected = pressed;
    return slots[kind].compare_exchange_strong (expected, pressedAndReleased);
}

} // namespace morvane
