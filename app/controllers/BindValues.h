#pragma once

#include "abstract_ui/Action.h"
#include "app/controllers/MessageThreadRelay.h"

#include <memory>

namespace morvane
{

/** True on a thread while one of its BindValues copies: a copy never starts another one. */
inline bool& bindValuesCopying()
{
    thread_local bool copying = false;
    return copying;
}

/** Keeps two values of one type equal: a change of either is copied into the other.

    Nothing is copied on construction. Copying into one value performs its action, which would
    copy straight back, or through a second binding of the same pair (an editor and the one
    replacing it) into the first value again while its action's lock is still held on this
    thread. The guard is per thread, so that changes on other threads are never dropped.

    Given relays, a change of b is stored into a at once but a's action is performed on the
    message thread: b's action lock is then never held while a's is taken, so a change of a on
    the message thread and one of b on another thread cannot wait for each other.
*/
template <typename Value>
struct BindValues
{
    BindValues (Value& valueA, Value& valueB, MessageThreadRelays* relays = nullptr)
        : a (valueA),
          b (valueB),
          performA (relays != nullptr ? std::make_unique<MessageThreadRelay> (*relays, [this] { performWithoutEcho (a); })
                                      : nullptr),
          aToB (a.action, [this] { copy (a, b, nullptr); }),
          bToA (b.action, [this] { copy (b, a, performA.get()); })
    {
    }

    Value& a;
    Value& b;
    std::unique_ptr<MessageThreadRelay> performA;
    AbstractUI::SubscribeWithoutUpdateToActionFunction aToB;
    AbstractUI::SubscribeWithoutUpdateToActionFunction bToA;

private:
    static void copy (Value& from, Value& to, MessageThreadRelay* deferred)
    {
        if (bindValuesCopying())
            return;

        to.value.store (from.value.load());

        if (deferred != nullptr)
            deferred->post();
        else
            performWithoutEcho (to);
    }

    static void performWithoutEcho (Value& value)
    {
        auto& copying = bindValuesCopying();
        copying = true;
        value.action.perform();
        copying = false;
    }
};

} // namespace morvane
