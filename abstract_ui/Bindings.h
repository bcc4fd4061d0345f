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

/** Each perform of action sets target to one fixed state. */
struct Bind_Momentary
{
    Bind_Momentary (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue, bool stateToSet);

    Action& action;
    BoolValue& target;
    BoolValue& other;  // held only, never read or written
    ActionFunction setter;
    ActionFunction idle;  // never subscribed
};

/** Each perform of action sets target to true. */
struct Bind_MomentaryOne : Bind_Momentary
{
    Bind_MomentaryOne (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue)
        : Bind_Momentary (sourceAction, targetValue, otherValue, true)
    {
    }
};

/** Each perform of action sets target to false. */
struct Bind_MomentaryZero : Bind_Momentary
{
    Bind_MomentaryZero (Action& sourceAction, BoolValue& targetValue, BoolValue& otherValue)
        : Bind_Momentary (sourceAction, targetValue, otherValue, false)
    {
    }
};

} // namespace AbstractUI
