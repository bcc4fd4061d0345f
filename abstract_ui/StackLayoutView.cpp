/*
 * Lays out a stack of subviews that all share the inner rectangle, and picks which are shown by
 * toggling visibility; each pass holds subviewsLock.
 */
#include "abstract_ui/StackLayoutView.h"

namespace AbstractUI
{

void StackLayoutView::_layoutViewResized()
{
    const auto inner = innerRectangle();
    const std::lock_guard<std::mutex> guard (subviewsLock);

    // Each setFrame runs that subview's onResized while the lock is held.
    for (auto* view : subviews)
        view->setFrame (inner);
}

void StackLayoutView::displaySubview (const ViewBase& v)
{
    const std::lock_guard<std::mutex> guard (subviewsLock);

    // Views are compared by address: a v that is not a subview leaves every subview hidden.
    for (auto* view : subviews)
        view->setVisible (view == &v);
}

void StackLayoutView::displayAllSubviews()
{
    const std::lock_guard<std::mutex> guard (subviewsLock);

    for (auto* view : subviews)
        view->setVisible (true);
}

} // namespace AbstractUI
