#pragma once

#include "abstract_ui/LayoutViewCommon.h"

namespace AbstractUI
{

/** An empty view that takes one slot of a layout; owners keep spacers as members. */
class AddSpacer : private ViewBase
{
public:
    /** Adds itself to layout with the slot size v. */
    AddSpacer (LayoutViewCommon* layout, const LayoutValue& v);
};

} // namespace AbstractUI
