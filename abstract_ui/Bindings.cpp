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

Bind_MomentaryOne::Bind_MomentaryOne (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue)
    : action (sourceAction),
      target (targetValue),
      other (otherValue),
      setter ([this] { target.set (true); })
{
    setter.subscribeWithoutUpdateTo (action);
}

Bind_MomentaryZero::Bind_MomentaryZero (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue)
    : action (sourceAction),
      target (targetValue),
      other (otherValue),
      setter ([this] { target.set (false); })
{
    setter.subscribeWithoutUpdateTo (action);
}

} // namespace AbstractUI
