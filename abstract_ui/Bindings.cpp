/*
 * Wires bindings through action subscriptions: the toggle flips an atomic state on each click and
 * copies that state into a display value whenever it changes, and the momentary binding sets its
 * target to one fixed state on each perform.
 */
#include "abstract_ui/Bindings.h"

namespace AbstractUI
{

Bind_ToggleButtonAtomic::Bind_ToggleButtonAtomic (Action& clickAction, AtomicBoolValue& stateValue, BoolValue& displayValue)
    : click (clickAction),
      state (stateValue),
      display (displayValue),
      toggle ([this] { state.set (! state.value.load()); }),
      mirror ([this] { display.set (state.value.load()); })
{
    toggle.subscribeWithoutUpdateTo (click);
    mirror.subscribeTo (state.action);
}

Bind_Momentary::Bind_Momentary (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue, bool stateToSet)
    : action (sourceAction),
      target (targetValue),
      other (otherValue),
      setter ([this, stateToSet] { target.set (stateToSet); })
{
    setter.subscribeWithoutUpdateTo (action);
}

} // namespace AbstractUI
