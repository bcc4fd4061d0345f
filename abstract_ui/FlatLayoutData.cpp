/*
 * Turns a list of slot sizes into one length per slot along a line. calculate() first sums the
 * pixel and percent slots through getPixelSum(), then shares what is left between fill and ratio
 * slots using the counts and the ratio total from the other getters. The getters each walk the
 * whole value list on every call, and none of them keeps any state. Entries of an unknown type are
 * counted nowhere and get a size of zero.
 */
#include "abstract_ui/FlatLayoutData.h"

namespace AbstractUI
{

namespace
{
    // Returns a float so the counts can be used directly in calculate()'s share arithmetic.
    float countOf (const std::vector<LayoutValue>& values, std::int32_t type)
    {
        float count = 0.0f;

        for (const auto& v : values)
            if (v.type == type)
                count += 1.0f;

        return count;
    }
} // namespace

float FlatLayoutData::getFillCount() const
{
    return countOf (values, LayoutValue::fill);
}

float FlatLayoutData::getRatioValueCount() const
{
    return countOf (values, LayoutValue::ratio);
}

float FlatLayoutData::getRatioValueLength() const
{
    float sum = 0.0f;

    for (const auto& v : values)
        if (v.type == LayoutValue::ratio)
            sum += v.value;

    return sum;
}

// A percent entry adds value/100 of length, summed in double. For example, pixels 40 and percent
// 25 of a length of 200 give 40 + 50 = 90.
float FlatLayoutData::getPixelSum (float length) const
{
    float fixed = 0.0f;

    for (const auto& v : values)
    {
        if (v.type == LayoutValue::pixels)
            fixed += v.value;
        else if (v.type == LayoutValue::percent)
            fixed = static_cast<float> (static_cast<double> (fixed)
                                        + static_cast<double> (v.value) / 100.0 * static_cast<double> (length));
    }

    return fixed;
}

std::vector<float> FlatLayoutData::calculate (float length) const
{
    const auto ratioSum = getRatioValueLength();
    const auto fixed = getPixelSum (length);
    // Only a positive fixed total larger than length counts as overflow. Pixel and percent slots
    // are then scaled by length/fixed, and nothing is left for fills or ratios. For example,
    // pixels 80 and percent 50 of 100 give fixed 130, so the slots become about 61.5 and 38.5.
    const bool overflow = fixed > length && fixed > 0.0f;
    const auto remaining = overflow ? 0.0f : length - fixed;
    const auto scale = overflow ? length / fixed : 1.0f;

    const auto fills = getFillCount();
    const auto ratios = getRatioValueCount();
    // Each fill and each ratio entry counts as one share of the remainder. For example, with 200
    // left, one fill and ratios 1 and 3, the fill gets 66.7, and the ratios share 133.3 as 33.3
    // and 100.
    const auto fillSize = fills > 0.0f ? remaining / fills * (fills / (fills + ratios)) : 0.0f;
    const auto ratioSpace = ratios > 0.0f ? remaining * (ratios / (fills + ratios)) : remaining;
    // A zero ratio total falls back to 1 so the division cannot fail.
    const auto ratioNorm = ratioSum > 0.0f ? 1.0f / ratioSum : 1.0f;

    std::vector<float> sizes;
    sizes.reserve (values.size());

    for (const auto& v : values)
    {
        switch (v.type)
        {
            case LayoutValue::pixels:  sizes.push_back (v.value * scale); break;
            case LayoutValue::ratio:   sizes.push_back (v.value * ratioSpace * ratioNorm); break;
            case LayoutValue::percent: sizes.push_back (v.value / 100.0f * length * scale); break;
            case LayoutValue::fill:    sizes.push_back (fillSize); break;
            default:                   sizes.push_back (0.0f); break;
        }
    }

    return sizes;
}

} // namespace AbstractUI
