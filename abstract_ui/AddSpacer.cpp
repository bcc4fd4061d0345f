/*
 * Reserves one slot of a layout with an empty view that adds itself and then pushes its slot size.
 */
#include "abstract_ui/AddSpacer.h"

namespace AbstractUI
{

AddSpacer::AddSpacer (LayoutViewCommon* layout, const LayoutValue& v)
{
    parent = layout;
    layout->addSubViewBase (*this);
    layout->pushLayoutValue (v);
}

} // namespace AbstractUI
