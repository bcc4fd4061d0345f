/*
 * Tests FlatLayoutData::calculate, which splits a length into one size per LayoutValue. Each
 * LayoutCase gives the values, a length and the expected sizes, compared within 0.01. The cases
 * show that pixels and percents are taken first and shrink proportionally when they overflow, that
 * ratios and fills share the rest, that an unknown type gets nothing, and that an empty list gives
 * no sizes.
 */
#include "abstract_ui/FlatLayoutData.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    struct LayoutCase
    {
        std::string name;
        std::vector<LayoutValue> values;
        float length;
        std::vector<float> expected;
    };

    class FlatLayoutCalculate : public testing::TestWithParam<LayoutCase>
    {
    };

    // A default LayoutValue is the fill in these cases; in FillAndRatioShareByCount it takes the
    // same share as Ratio (1).
    const LayoutValue fill {};
} // namespace

TEST_P (FlatLayoutCalculate, GivesOneSizePerValue)
{
    const auto& c = GetParam();
    const auto sizes = FlatLayoutData { c.values }.calculate (c.length);

    // A wrong count stops the case before either vector is indexed past its end.
    ASSERT_EQ (sizes.size(), c.expected.size());

    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_NEAR (sizes[i], c.expected[i], 0.01f) << "size " << i;
}

// In OverflowShrinksFixedSizes, 80 + 40 = 120 pixels must fit in 100, so both are scaled by
// 100/120 to 66.667 and 33.333, leaving 0 for the fill and the ratio. In
// PercentOverflowIsScaledToo, 100% of 100 plus 100 pixels is 200, which is halved to 50 each.
INSTANTIATE_TEST_SUITE_P (
    Cases, FlatLayoutCalculate,
    testing::Values (
        LayoutCase{ "PixelsThenTwoFills", { LayoutValue::Pixels (20), fill, fill }, 100, { 20, 40, 40 } },
        LayoutCase{ "RatiosShareByValue",
                    { LayoutValue::Pixels (20), LayoutValue::Ratio (1), LayoutValue::Ratio (3) },
                    100,
                    { 20, 20, 60 } },
        LayoutCase{ "FillAndRatioShareByCount",
                    { LayoutValue::Pixels (20), fill, LayoutValue::Ratio (1) },
                    100,
                    { 20, 40, 40 } },
        LayoutCase{ "OverflowShrinksFixedSizes",
                    { LayoutValue::Pixels (80), LayoutValue::Pixels (40), fill, LayoutValue::Ratio (2) },
                    100,
                    { 66.667f, 33.333f, 0, 0 } },
        LayoutCase{ "PercentOfTheLength", { LayoutValue::Percent (25), fill }, 200, { 50, 150 } },
        LayoutCase{
            "PercentOverflowIsScaledToo", { LayoutValue::Percent (100), LayoutValue::Pixels (100) }, 100, { 50, 50 } },
        LayoutCase{ "RatiosAloneTakeEverything", { LayoutValue::Ratio (1), LayoutValue::Ratio (1) }, 90, { 45, 45 } },
        LayoutCase{ "UnknownTypeTakesNothing", { LayoutValue{ 7, 10 }, fill }, 100, { 0, 100 } },
        LayoutCase{ "Empty", {}, 100, {} }),
    morvane::test::CaseName());

} // namespace AbstractUI
