/*
 * Tests the slider view through an AttachedView, by clicking it and by reading rendered pixels. A
 * press jumps the position to the pointer, touched lasts from down to up, a disabled view ignores
 * hits, and a double hit restores the default. Pixel checks compare against colours derived from
 * the shared ColorScheme background: the track brightened by 0.33 and the bar fully brightened. A
 * view wider than tall is horizontal; any other shape, square included, is vertical, with the
 * value rising upward.
 */
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/PerformCounter.h"
#include "abstract_ui/SliderView.h"
#include "abstract_ui/ViewRendering.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    // One parameterised press: the view size, whether travel is shortened, the pixel pressed and
    // the position expected. name labels the instantiated case.
    struct SliderHitCase
    {
        std::string name;
        int width;
        int height;
        bool shortTravel;
        int x;
        int y;
        float position;
    };

    class SliderHits : public testing::TestWithParam<SliderHitCase>
    {
    };

    // Reads the scheme at call time, so the expected colour follows whatever scheme is current.
    juce::Colour trackColour()
    {
        return ColorScheme::instance()->background.brighter (0.33f);
    }

    juce::Colour barColour()
    {
        return ColorScheme::instance()->background.brighter (1.0f);
    }
} // namespace

// Each case presses once and expects exactly one valueChanged and one valueSet, whatever the
// resulting position.
TEST_P (SliderHits, JumpToThePointer)
{
    const auto& c = GetParam();
    ViewModel::Slider model;
    model.shortTravel = c.shortTravel;
    View::Slider view (model);
    test::AttachedView attached (view, c.width, c.height);
    PerformCounter changed (model.valueChanged), set (model.valueSet);

    attached.press (c.x, c.y);

    EXPECT_FLOAT_EQ (model.position, c.position);
    EXPECT_EQ (changed.count, 1);
    EXPECT_EQ (set.count, 1);
}

// Horizontal, 50 of 200 gives 0.25 and -40 clamps to 0. With shortTravel, 180 (90% across) already
// reaches 1.0 and 85 gives 0.5, so the whole range fits in less than the full width. Vertical, y =
// 0 gives 1 and y = 200 gives 0. At 100 by 100, y = 25 gives 0.75, so a square reads vertically
// and x plays no part.
INSTANTIATE_TEST_SUITE_P (Cases,
                          SliderHits,
                          testing::Values (SliderHitCase { "HorizontalFarRight", 200, 30, false, 200, 15, 1.0f },
                                           SliderHitCase { "HorizontalQuarter", 200, 30, false, 50, 15, 0.25f },
                                           SliderHitCase { "BeyondTheLeftEnd", 200, 30, false, -40, 15, 0.0f },
                                           SliderHitCase { "ShortTravelAt90Percent", 200, 30, true, 180, 15, 1.0f },
                                           SliderHitCase { "ShortTravelScales", 200, 30, true, 85, 15, 0.5f },
                                           SliderHitCase { "VerticalTop", 30, 200, false, 15, 0, 1.0f },
                                           SliderHitCase { "VerticalBottom", 30, 200, false, 15, 200, 0.0f },
                                           SliderHitCase { "SquareIsVertical", 100, 100, false, 90, 25, 0.75f }),
                          morvane::test::CaseName());

//==============================================================================
namespace
{
    // The view is declared after the model, so it is built after the model it binds to and
    // destroyed before it.
    struct SliderFixture : testing::Test
    {
        ViewModel::Slider model;
        View::Slider view { model };
    };
} // namespace

// A press, a drag and a release give three touchChanged calls. The drag to x = 60 of 100 gives
// 0.6.
TEST_F (SliderFixture, TouchedLastsFromHitDownToHitUp)
{
    test::AttachedView attached (view, 100, 20);
    PerformCounter touches (model.touchChanged);

    attached.press (10, 10);
    attached.component.hitDrag (1, { 60, 10 });
    EXPECT_TRUE (model.touched);
    EXPECT_FLOAT_EQ (model.position, 0.6f);

    attached.release (60, 10);
    EXPECT_FALSE (model.touched);
    EXPECT_EQ (touches.count, 3);
}

// With enabled false, neither a press nor a double hit calls valueSet or sets touched.
TEST_F (SliderFixture, DisabledIgnoresHits)
{
    test::AttachedView attached (view, 100, 20);
    PerformCounter set (model.valueSet);
    model.enabled = false;

    attached.press (50, 10);
    attached.component.hitDouble (1, { 50, 10 });

    EXPECT_EQ (set.count, 0);
    EXPECT_FALSE (model.touched);
}

// The default maps to (0 - -10) / (30 - -10) = 0.25, whichever pixel was double-hit.
TEST_F (SliderFixture, DoubleHitRestoresTheDefault)
{
    test::AttachedView attached (view, 100, 20);
    PerformCounter set (model.valueSet);
    model.min = -10.0f;
    model.max = 30.0f;
    model.defaultValue = 0.0f;

    attached.component.hitDouble (1, { 90, 10 });
    EXPECT_FLOAT_EQ (model.position, 0.25f);

    // Without a range no position stands for the default.
    model.max = model.min;
    attached.component.hitDouble (1, { 90, 10 });
    EXPECT_FLOAT_EQ (model.position, 0.25f);
    // valueSet stays at one, so the double hit with an empty range neither moved the slider nor
    // announced anything.
    EXPECT_EQ (set.count, 1);
}

// At 0.5 of 200 pixels the bar ends near x = 100; pixels 98 and 103 lie just either side of that
// edge.
TEST_F (SliderFixture, HorizontalBarFillsTheTrackUpToThePosition)
{
    model.position = 0.5f;
    test::AttachedView attached (view, 200, 30);
    const auto image = attached.render();

    EXPECT_TRUE (test::pixelIs (image, 50, 15, barColour()));
    EXPECT_TRUE (test::pixelIs (image, 98, 15, barColour()));
    EXPECT_TRUE (test::pixelIs (image, 103, 15, trackColour()));
    EXPECT_TRUE (test::pixelIs (image, 150, 15, trackColour()));
}

// 0.25 of 200 rows fills the bottom 50, so y = 180 is bar and y = 100 is track.
TEST_F (SliderFixture, VerticalBarGrowsFromTheBottom)
{
    model.position = 0.25f;
    test::AttachedView attached (view, 30, 200);
    const auto image = attached.render();

    EXPECT_TRUE (test::pixelIs (image, 15, 180, barColour()));
    EXPECT_TRUE (test::pixelIs (image, 15, 100, trackColour()));
}

// The bipolar bar starts at the middle, y = 50 of 100. At 0.75 it fills upward, so y = 35 is bar
// and y = 60 is track; at 0.25 it fills downward and the two swap.
TEST_F (SliderFixture, BipolarBarGrowsAwayFromTheMiddle)
{
    model.bipolar = true;
    model.position = 0.75f;
    test::AttachedView attached (view, 30, 100);

    auto image = attached.render();
    EXPECT_TRUE (test::pixelIs (image, 15, 35, barColour()));
    EXPECT_TRUE (test::pixelIs (image, 15, 60, trackColour()));

    model.position = 0.25f;
    image = attached.render();
    EXPECT_TRUE (test::pixelIs (image, 15, 35, trackColour()));
    EXPECT_TRUE (test::pixelIs (image, 15, 60, barColour()));
}

// Dimmed draws the track at alpha 0x54. Disabled instead lays the background at alpha 0xBF over
// the normal track.
TEST_F (SliderFixture, DimmedAndDisabledAreVeiled)
{
    model.dimmed = true;
    test::AttachedView attached (view, 200, 30);
    const auto dimmedTrack = trackColour().withAlpha (static_cast<juce::uint8> (0x54));
    EXPECT_TRUE (test::pixelIs (attached.render(), 150, 15, dimmedTrack));

    model.dimmed = false;
    model.enabled = false;
    const auto veil = ColorScheme::instance()->background.withAlpha (static_cast<juce::uint8> (0xBF));
    EXPECT_TRUE (test::pixelIs (attached.render(), 150, 15, trackColour().overlaidWith (veil)));
}

// colour is a string in the model. A full bar showing 0xff00c000 at x = 100 proves the string is
// read as that ARGB value.
TEST_F (SliderFixture, ACustomColourPaintsTheBar)
{
    model.customColour = true;
    model.colour = "0xff00c000";
    model.position = 1.0f;
    test::AttachedView attached (view, 200, 30);

    EXPECT_TRUE (test::pixelIs (attached.render(), 100, 15, juce::Colour (0xff00c000)));
}

} // namespace AbstractUI
