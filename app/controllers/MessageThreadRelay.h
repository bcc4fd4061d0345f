#pragma once

#include "aextras/Timer.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace morvane
{

class MessageThreadRelay;

/** Runs reactions on the message thread that other threads asked for.

    A thread that must not allocate or wait (the audio thread, a host's parameter thread, a
    timer) only raises a relay's flag. A background poster notices raised flags and posts one
    dispatch to the message thread, which runs every raised relay once, reading the values as
    they are then: the latest value wins. One per controller instance.
*/
class MessageThreadRelays
{
public:
    MessageThreadRelays();
    ~MessageThreadRelays();

    MessageThreadRelays (const MessageThreadRelays&) = delete;
    MessageThreadRelays& operator= (const MessageThreadRelays&) = delete;

    /** Runs every raised relay now. Message thread; the offline renderer calls it between blocks. */
    void dispatch();

    /** Runs no relay from now on, and waits for one that runs meanwhile to end. The owner calls
        it first when it goes (a host may delete a plug-in on a thread of its own while the
        message thread runs a relay), before the relays' targets go. Not from inside a relay.
    */
    void stop();

    /** The relays and their dispatcher; a dispatch still queued holds it weakly. */
    struct State
    {
        std::mutex lock;
        std::condition_variable finished;
        std::vector<MessageThreadRelay*> relays;  // guarded by lock
        const MessageThreadRelay* running = nullptr;  // guarded by lock
        bool stopped = false;  // guarded by lock
        std::atomic<bool> anyRaised { false };
        std::atomic<bool> dispatchQueued { false };

        void dispatch();
    };

private:
    friend class MessageThreadRelay;

    void postDispatchIfRaised();

    std::shared_ptr<State> state = std::make_shared<State>();
    AExtras::Timer poster;
};

/** One reaction that runs on the message thread after post(). Built and destroyed on the
    message thread, or while no dispatch can run; destruction waits for its own run to end.
*/
class MessageThreadRelay
{
public:
    MessageThreadRelay (MessageThreadRelays& relays, std::function<void()> function);
    ~MessageThreadRelay();

    MessageThreadRelay (const MessageThreadRelay&) = delete;
    MessageThreadRelay& operator= (const MessageThreadRelay&) = delete;

    /** Asks for one run on the message thread. Any thread; neither allocates nor waits. */
    void post() noexcept;

    /** Drops a request that has not run yet. Any thread. */
    void cancel() noexcept { raised.store (false); }

private:
    friend struct MessageThreadRelays::State;

    MessageThreadRelays::State& state;
    std::function<void()> fn;
    std::atomic<bool> raised { false };
};

} // namespace morvane
