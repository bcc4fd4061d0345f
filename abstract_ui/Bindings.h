#pragma once

#include "abstract_ui/Values.h"

namespace AbstractUI
{

/** A click flips state; state, whoever changes it, is mirrored into display. */
struct Bind_ToggleButtonAtomic
{
    Bind_ToggleButtonAtomic (Action& clickAction, AtomicBoolValue& stateValue, BoolValue& displayValue);

    Action& click;
    AtomicBoolValue& state;
    BoolValue& display;
    ActionFunction toggle;
    ActionFunction mirror;
};

/** Each perform of action sets target to true. */
struct Bind_MomentaryOne
{
    Bind_MomentaryOne (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue);

    Action& action;
    BoolValue& target;
    BoolValue& other;  // held only, never read or written
    ActionFunction setter;
    ActionFunction idle;  // never subscribed
};

/** Each perform of action sets target to false. */
struct Bind_MomentaryZero
{
    Bind_MomentaryZero (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue);

    Action& action;
    BoolValue& target;
    BoolValue& other;  // held only, never read or written
    ActionFunction setter;
    ActionFunction idle;  // never subscribed
};

} // namespace AbstractUI
