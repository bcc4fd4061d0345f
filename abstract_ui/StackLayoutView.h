#pragma once

#include "abstract_ui/LayoutViewCommon.h"

namespace AbstractUI
{

/** Gives every subview the whole inner rectangle; usually one of them is visible. */
class StackLayoutView : public LayoutViewCommon
{
public:
    /** Shows v and hides every other subview. */
    void displaySubview (const ViewBase& v);
    void displayAllSubviews();

protected:
    void _layoutViewResized() override;
};

} // namespace AbstractUI
