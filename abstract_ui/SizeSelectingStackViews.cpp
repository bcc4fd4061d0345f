/*
 * Shows one subview chosen by the new frame's width or height. After the base layout, bandOf
 * counts the thresholds the size exceeds, and setFrame limits that to the last subview.
 */
#include "abstract_ui/SizeSelectingStackViews.h"

#include <algorithm>

namespace AbstractUI
{

BaseSizeSelectingStackView::BaseSizeSelectingStackView (std::uint8_t sizeAxis, std::vector<float> sizeThresholds)
    : axis (sizeAxis)
    , thresholds (std::move (sizeThresholds))
{
}

size_t BaseSizeSelectingStackView::bandOf (float size) const
{
    size_t chosen = 0;

    // With thresholds {300, 600}: 300 gives 0, 450 gives 1, 700 gives 2.
    for (size_t i = 0; i < thresholds.size(); ++i)
        if (size > thresholds[i])
            chosen = i + 1;

    return chosen;
}

void BaseSizeSelectingStackView::setFrame (const Frame& newFrame)
{
    StackLayoutView::setFrame (newFrame);

    const auto subviewsNow = getSubViewBases();

    if (subviewsNow.empty())
        return;

    // Fewer subviews than bands fall back to the last subview.
    const auto chosen = std::min (bandOf (axis == 0 ? newFrame.width : newFrame.height), subviewsNow.size() - 1);
    displaySubview (*subviewsNow[chosen]);
}

} // namespace AbstractUI
