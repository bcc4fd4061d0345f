#include "app/controllers/MessageThreadRelay.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace morvane
{

namespace
{
constexpr int pollIntervalMs = 10;
}

MessageThreadRelays::MessageThreadRelays()
{
    poster.setInterval ([this] { postDispatchIfRaised(); }, pollIntervalMs);
}

MessageThreadRelays::~MessageThreadRelays()
{
    poster.stop();
}

void MessageThreadRelays::dispatch()
{
    // The owner may go on another thread once a running relay has ended (see stop()).
    const auto keep = state;
    keep->dispatch();
}

void MessageThreadRelays::stop()
{
    std::unique_lock<std::mutex> guard (state->lock);
    state->stopped = true;
    state->finished.wait (guard, [this] { return state->running == nullptr; });
}

/** Poster thread: the allocation of the posted message happens here, never where a relay was raised. */
void MessageThreadRelays::postDispatchIfRaised()
{
    if (! state->anyRaised.load() || state->dispatchQueued.exchange (true))
        return;

    const std::weak_ptr<State> weak = state;

    juce::MessageManager::callAsync ([weak] {
        if (const auto alive = weak.lock())
        {
            alive->dispatchQueued = false;
            alive->dispatch();
        }
    });
}

void MessageThreadRelays::State::dispatch()
{
    // A reaction may raise other relays: a few more passes run those too.
    for (int pass = 0; pass < 4 && anyRaised.exchange (false); ++pass)
    {
        std::unique_lock<std::mutex> guard (lock);

        // By index: a reaction may build or destroy relays while it runs.
        for (size_t i = 0; i < relays.size() && ! stopped; ++i)
        {
            auto* relay = relays[i];

            if (! relay->raised.exchange (false))
                continue;

            running = relay;
            guard.unlock();
            relay->fn();
            guard.lock();
            running = nullptr;
            finished.notify_all();
        }
    }
}

MessageThreadRelay::MessageThreadRelay (MessageThreadRelays& relays, std::function<void()> function)
    : state (*relays.state),
      fn (std::move (function))
{
    const std::lock_guard<std::mutex> guard (state.lock);
    state.relays.push_back (this);
}

MessageThreadRelay::~MessageThreadRelay()
{
    std::unique_lock<std::mutex> guard (state.lock);
    state.finished.wait (guard, [this] { return state.running != this; });
    state.relays.erase (std::remove (state.relays.begin(), state.relays.end(), this), state.relays.end());
}

void MessageThreadRelay::post() noexcept
{
    raised.store (true);
    state.anyRaised.store (true);
}

} // namespace morvane
