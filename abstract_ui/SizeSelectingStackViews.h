#pragma once

#include "abstract_ui/StackLayoutView.h"

#include <cstdint>
#include <vector>

namespace AbstractUI
{

/** A stack that shows one subview chosen by its own width or height: subview i for
    the i-th size band, where the bands are separated by ascending thresholds and a
    size equal to a threshold still belongs to the band below it.
*/
class BaseSizeSelectingStackView : public StackLayoutView
{
public:
    BaseSizeSelectingStackView (std::uint8_t sizeAxis, std::vector<float> sizeThresholds);

    void setFrame (const Frame& newFrame) override;

    /** The index of the subview that a size selects, before limiting to the subview count. */
    size_t bandOf (float size) const;

    std::uint8_t axis;  // 0 width, 1 height
    std::vector<float> thresholds;
};

/** Chooses by height. */
class VerticalSizeSelectingStackView : public BaseSizeSelectingStackView
{
public:
    explicit VerticalSizeSelectingStackView (std::vector<float> sizeThresholds)
        : BaseSizeSelectingStackView (1, std::move (sizeThresholds))
    {
    }
};

/** Chooses by width. */
class HorizontalSizeSelectingStackView : public BaseSizeSelectingStackView
{
public:
    explicit HorizontalSizeSelectingStackView (std::vector<float> sizeThresholds)
        : BaseSizeSelectingStackView (0, std::move (sizeThresholds))
    {
    }
};

} // namespace AbstractUI
