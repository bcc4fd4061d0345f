#pragma once

#include "abstract_ui/LayoutViewCommon.h"

namespace AbstractUI
{

/** Places its subviews left to right, each as high as the inner rectangle. */
class HorizontalLayoutView : public LayoutViewCommon
{
protected:
    void _layoutViewResized() override;
};

/** Places its subviews top to bottom, each as wide as the inner rectangle. */
class VerticalLayoutView : public LayoutViewCommon
{
protected:
    void _layoutViewResized() override;
};

} // namespace AbstractUI
