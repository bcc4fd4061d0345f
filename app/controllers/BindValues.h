#pragma once

#include "abstract_ui/Action.h"

#include <atomic>

namespace morvane
{

/** Keeps two values of one type equal: a change of either is copied into the other.

    Nothing is copied on construction. Copying into one value performs its action,
    which would copy straight back and perform the first action again while its lock
    is still held; busy stops that echo. It guards re-entry on one thread, it is not a lock.
*/
template <typename Value>
struct BindValues
{
    BindValues (Value& valueA, Value& valueB)
        : a (valueA),
          b (valueB),
          aToB (a.action, [this] { copy (a, b); }),
          bToA (b.action, [this] { copy (b, a); })
    {
    }

    Value& a;
    Value& b;
    std::atomic<bool> busy { false };
    AbstractUI::SubscribeWithoutUpdateToActionFunction aToB;
    AbstractUI::SubscribeWithoutUpdateToActionFunction bToA;

private:
    void copy (Value& from, Value& to)
    {
        if (busy.exchange (true))
            return;

        to.value.store (from.value.load());
        to.action.perform();
        busy = false;
    }
};

} // namespace morvane
