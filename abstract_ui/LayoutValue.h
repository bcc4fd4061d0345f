#pragma once

#include <cstdint>

namespace AbstractUI
{

/** The size of one slot of a layout: what is left over (fill), a number of pixels,
    a share of what is left over (ratio), or a percentage of the layout's length.
*/
struct LayoutValue
{
    enum Type : std::int32_t
    {
        fill = 0,
        pixels = 1,
        ratio = 2,
        percent = 3
    };

    std::int32_t type = fill;
    float value = 0.0f;  // not read for fill

    static LayoutValue Pixels (float v) { return { pixels, v }; }
    static LayoutValue Ratio (float v) { return { ratio, v }; }
    static LayoutValue Percent (float v) { return { percent, v }; }
};

} // namespace AbstractUI
