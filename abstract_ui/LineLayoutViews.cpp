/*
 * Horizontal views lay subviews out along the width, vertical ones along the height.
 */
#include "abstract_ui/LineLayoutViews.h"

namespace AbstractUI
{

void HorizontalLayoutView::_layoutViewResized()
{
    placeInLine (true);
}

void VerticalLayoutView::_layoutViewResized()
{
    placeInLine (false);
}

} // namespace AbstractUI
