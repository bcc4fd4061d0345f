/*
 * Tests View::NSwitch, which draws a row of equal segments for a ViewModel::NSwitch and reports
 * presses to it. SwitchFixture attaches a three-segment switch at 300 by 30, so each segment is
 * 100 pixels wide. Tests press and release through the attached view and check hitIndex and the
 * hitDown and hitUp counts. Other tests render after changing selected, enabled or the change
 * actions, and the view itself never changes selected.
 */
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/PerformCounter.h"
#include "abstract_ui/ViewRendering.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    /** A three-way switch without texts, 300 × 30 pixels. */
    struct SwitchFixture : testing::Test
    {
        ViewModel::NSwitch model { { "", "", "" } };
        View::NSwitch view { model };
        test::AttachedView attached { view, 300, 30 };
    };
} // namespace

TEST_F (SwitchFixture, HitsNameTheSegmentUnderThem)
{
    PerformCounter downs (model.hitDown), ups (model.hitUp);

    // x 150 lies in the middle segment (100 to 200), and the release at 299 lies in the last.
    attached.press (150, 15);
    EXPECT_EQ (model.hitIndex, 1u);
    attached.release (299, 15);
    EXPECT_EQ (model.hitIndex, 2u);

    EXPECT_EQ (downs.count, 1);
    EXPECT_EQ (ups.count, 1);
    EXPECT_EQ (model.selected, 0u) << "the controller selects, not the view";
}

TEST_F (SwitchFixture, AReleaseOutsideNamesNoSegment)
{
    // Positions left of the switch, at exactly its width and beyond it.
    for (const int x : { -30, 300, 450 })
    {
        attached.press (10, 15);
        attached.release (x, 15);
        // Any index at or past the option count means no segment.
        EXPECT_GE (model.hitIndex, model.options.size()) << "released at " << x;
    }
}

TEST_F (SwitchFixture, WithoutOptionsHitsDoNothing)
{
    ViewModel::NSwitch empty { {} };
    View::NSwitch emptyView (empty);
    test::AttachedView emptyAttached (emptyView, 300, 30);
    PerformCounter downs (empty.hitDown);

    // With no options, a press performs nothing.
    emptyAttached.press (10, 10);

    EXPECT_EQ (downs.count, 0);
}

TEST_F (SwitchFixture, ShowsItsSelectedSegment)
{
    model.selected = 2;
    model.valueChanged.perform();
    const auto image = attached.render();
    const auto accent = ColorScheme::instance()->accent;

    // Only the selected segment is filled with the accent; the others stay transparent.
    EXPECT_TRUE (test::pixelIs (image, 250, 15, accent));
    EXPECT_EQ (image.getPixelAt (150, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 15).getAlpha(), 0);
}

TEST_F (SwitchFixture, NothingSelectedShowsNoSegment)
{
    // 7 is past the three options, so no segment counts as selected.
    model.selected = 7;
    const auto image = attached.render();

    for (const int x : { 50, 150, 250 })
        EXPECT_EQ (image.getPixelAt (x, 15).getAlpha(), 0);
}

TEST_F (SwitchFixture, AHeldSegmentGetsTheOverlay)
{
    attached.press (150, 15);
    // A held segment is overlaid with the text colour at alpha 0x54.
    const auto overlay = ColorScheme::instance()->text.withAlpha (static_cast<juce::uint8> (0x54));

    EXPECT_TRUE (test::pixelIs (attached.render(), 150, 15, overlay));
}

TEST_F (SwitchFixture, FollowsTheModelsEnabledFlag)
{
    // enabled is read when selectedChanged is performed.
    model.enabled = false;
    model.selectedChanged.perform();

    EXPECT_FALSE (view.isEnabled());
    // Segment 0, the selection the model starts with, is drawn in the accent darkened by 3 while
    // the switch is disabled.
    EXPECT_TRUE (test::pixelIs (attached.render(), 50, 15, ColorScheme::instance()->accent.darker (3.0f)));

    model.enabled = true;
    model.selectedChanged.perform();
    EXPECT_TRUE (view.isEnabled());
}

} // namespace AbstractUI
