#pragma once

#include "abstract_ui/Action.h"

namespace AbstractUI
{

/** Counts the performs of one action from construction on. */
struct PerformCounter
{
    explicit PerformCounter (Action& action) : function (action, [this] { ++count; }) {}

    int count = 0;
    SubscribeWithoutUpdateToActionFunction function;
};

} // namespace AbstractUI
