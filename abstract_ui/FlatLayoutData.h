#pragma once

#include "abstract_ui/LayoutValue.h"

#include <vector>

namespace AbstractUI
{

/** One LayoutValue per subview of a line layout, resolved into sizes along its length. */
struct FlatLayoutData
{
    /** One size per value: pixels and percentages first (shrunk together when they do
        not fit), then the rest shared between fills and ratios by their counts, equally
        among fills and by value among ratios. Sizes are not rounded.
    */
    std::vector<float> calculate (float length) const;

    float getFillCount() const;
    float getRatioValueCount() const;
    float getRatioValueLength() const;
    float getPixelSum (float length) const;

    std::vector<LayoutValue> values;
};

} // namespace AbstractUI
