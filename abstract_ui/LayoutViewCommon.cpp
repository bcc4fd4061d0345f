/*
 * Keeps a layout's values and margins under layoutLock and places the subviews again whenever the
 * frame, the layout or the margins change. The actual placement is left to _layoutViewResized() in
 * subclasses, which may use placeInLine(). The push, store and clear calls change values without
 * laying out, so a caller making several changes can apply them with one later call that lays out.
 */
#include "abstract_ui/LayoutViewCommon.h"

#include <algorithm>

namespace AbstractUI
{

void LayoutViewCommon::setFrame (const Frame& newFrame)
{
    ViewBase::setFrame (newFrame);
    _layoutViewResized();
}

void LayoutViewCommon::setLayout (const FlatLayoutData& newLayout)
{
    {
        const std::lock_guard<std::mutex> guard (layoutLock);

        // Guards against assigning the layout to itself when a caller passes back the stored
        // layout.
        if (&newLayout != &layout)
            layout = newLayout;
    }

    _layoutViewResized();
}

void LayoutViewCommon::pushLayoutValue (const LayoutValue& value)
{
    const std::lock_guard<std::mutex> guard (layoutLock);
    layout.values.push_back (value);
}

void LayoutViewCommon::setLayoutValue (size_t index, const LayoutValue& value)
{
    // Lays out only when the index was valid and a value really changed.
    if (storeLayoutValue (index, value))
        _layoutViewResized();
}

bool LayoutViewCommon::storeLayoutValue (size_t index, const LayoutValue& value)
{
    const std::lock_guard<std::mutex> guard (layoutLock);

    if (index >= layout.values.size())
        return false;

    layout.values[index] = value;
    return true;
}

void LayoutViewCommon::setMargins (const Margins& newMargins)
{
    {
        const std::lock_guard<std::mutex> guard (layoutLock);
        margins = newMargins;
    }

    _layoutViewResized();
}

void LayoutViewCommon::clearLayout()
{
    const std::lock_guard<std::mutex> guard (layoutLock);
    layout.values.clear();
}

Frame LayoutViewCommon::innerRectangle()
{
    // The frame is read before layoutLock is taken, so the frame lookup never runs under this
    // lock.
    const auto f = getFrame();
    const std::lock_guard<std::mutex> guard (layoutLock);

    // The rectangle is in the view's own coordinates, offset by the left and top margins.
    return { margins.left,
             margins.top,
             std::max (f.width - margins.left - margins.right, 0.0f),
             std::max (f.height - margins.top - margins.bottom, 0.0f) };
}

void LayoutViewCommon::placeInLine (bool horizontal)
{
    const auto inner = innerRectangle();
    std::vector<float> sizes;

    {
        // Sizes are computed under layoutLock, which is released before subviewsLock is taken, so
        // this method never holds both locks.
        const std::lock_guard<std::mutex> guard (layoutLock);
        sizes = layout.calculate (horizontal ? inner.width : inner.height);
    }

    const std::lock_guard<std::mutex> guard (subviewsLock);
    // Extra values or extra subviews beyond the shorter list are ignored.
    const auto count = std::min (sizes.size(), subviews.size());
    float offset = 0.0f;

    for (size_t i = 0; i < count; ++i)
    {
        if (horizontal)
            subviews[i]->setFrame ({ inner.x + offset, inner.y, sizes[i], inner.height });
        else
            subviews[i]->setFrame ({ inner.x, inner.y + offset, inner.width, sizes[i] });

        // Slots follow each other without gaps. For example, sizes 50 and 150 with a left margin
        // of 10 give x positions 10 and 60.
        offset += sizes[i];
    }
}

} // namespace AbstractUI
