#pragma once

#include "abstract_ui/ViewBase.h"

namespace AbstractUI
{

/** A view whose set of children is fixed: adding or removing a subnode does nothing. */
class ConstViewContainer : public ViewBase
{
public:
    virtual void addSubnode (ViewBase&) {}
    virtual void removeSubnode (ViewBase&) {}
};

} // namespace AbstractUI
