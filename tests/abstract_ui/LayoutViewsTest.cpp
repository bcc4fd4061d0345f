/*
 * Tests the views that place their subviews from layout values. These are the horizontal and
 * vertical line layouts, the stack that gives every child the same rectangle, and the
 * size-selecting stacks that show one child per size band. Also covered are LayoutElement and
 * AddSpacer, which add a subview together with its slot. Each test builds views, sets a layout and
 * margins, then sets the parent frame to lay out the children. Child frames are relative to the
 * parent, so margins appear as offsets and the parent's own position does not.
 */
#include "abstract_ui/AddSpacer.h"
#include "abstract_ui/LayoutElement.h"
#include "abstract_ui/LineLayoutViews.h"
#include "abstract_ui/SizeSelectingStackViews.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace AbstractUI
{

namespace
{
    // Compares each field with EXPECT_FLOAT_EQ, so a failure names the field that differs.
    void expectFrame (const ViewBase& view, Frame expected)
    {
        const auto f = view.getFrame();
        EXPECT_FLOAT_EQ (f.x, expected.x);
        EXPECT_FLOAT_EQ (f.y, expected.y);
        EXPECT_FLOAT_EQ (f.width, expected.width);
        EXPECT_FLOAT_EQ (f.height, expected.height);
    }

    /** A layout view with three plain children. */
    template <typename Layout>
    struct ThreeChildren
    {
        explicit ThreeChildren (FlatLayoutData values)
        {
            // Subviews are added before setLayout, so the values map to children by index.
            for (auto& child : children)
                layout.addSubViewBase (child);

            layout.setLayout (values);
        }

        Layout layout;
        ViewBase children[3];
    };

    // 20 pixels, then a fill and Ratio (1), which share whatever is left equally.
    const FlatLayoutData pixelsFillRatio { { LayoutValue::Pixels (20), {}, LayoutValue::Ratio (1) } };
} // namespace

TEST (LineLayoutViews, HorizontalPlacesLeftToRightInsideTheMargins)
{
    ThreeChildren<HorizontalLayoutView> view (pixelsFillRatio);
    // Margins read as left 5, top 2, right 15 and bottom 8. The 120 × 50 frame leaves 100 × 40
    // inside: 20 for the first child and 40 for each of the others, at x 5, 25 and 65.
    view.layout.setMargins ({ 5, 2, 15, 8 });
    view.layout.setFrame ({ 100, 100, 120, 50 });

    expectFrame (view.children[0], { 5, 2, 20, 40 });
    expectFrame (view.children[1], { 25, 2, 40, 40 });
    expectFrame (view.children[2], { 65, 2, 40, 40 });
}

TEST (LineLayoutViews, VerticalPlacesTopToBottom)
{
    ThreeChildren<VerticalLayoutView> view (pixelsFillRatio);
    // In 100 pixels of height, 20 are fixed and the other two children get 40 each.
    view.layout.setFrame ({ 0, 0, 30, 100 });

    expectFrame (view.children[0], { 0, 0, 30, 20 });
    expectFrame (view.children[1], { 0, 20, 30, 40 });
    expectFrame (view.children[2], { 0, 60, 30, 40 });
}

TEST (LineLayoutViews, SubviewsWithoutAValueGetNoFrame)
{
    // Only one value is given for three children.
    ThreeChildren<HorizontalLayoutView> view (FlatLayoutData { { LayoutValue::Pixels (10) } });
    view.layout.setFrame ({ 0, 0, 100, 10 });

    expectFrame (view.children[0], { 0, 0, 10, 10 });
    // Children without a value keep the default frame.
    expectFrame (view.children[1], {});
}

TEST (LineLayoutViews, MarginsWiderThanTheFrameGiveEmptySlots)
{
    ThreeChildren<HorizontalLayoutView> view (pixelsFillRatio);
    view.layout.setMargins ({ 30, 0, 30, 0 });
    view.layout.setFrame ({ 0, 0, 40, 10 });

    // 30 + 30 of margin in a 40-wide frame leaves a negative inner width, yet no slot may come out
    // negative.
    for (const auto& child : view.children)
        EXPECT_GE (child.getFrame().width, 0.0f);
}

TEST (LineLayoutViews, SetLayoutValueRelaysOutOnlyForAnExistingIndex)
{
    ThreeChildren<HorizontalLayoutView> view (pixelsFillRatio);
    view.layout.setFrame ({ 0, 0, 100, 10 });
    int relayouts = 0;
    // The child's onResized counts how often the layout resizes it.
    view.children[0].onResized = [&] { ++relayouts; };

    // Index 3 is past the three values, so nothing is stored and nothing is relaid out.
    view.layout.setLayoutValue (3, LayoutValue::Pixels (50));
    EXPECT_EQ (relayouts, 0);
    EXPECT_EQ (view.layout.layout.values.size(), 3u);

    view.layout.setLayoutValue (0, LayoutValue::Pixels (50));
    EXPECT_EQ (relayouts, 1);
    // 50 pixels leave 50 for the fill and the ratio, 25 each, so the last child starts at 75.
    expectFrame (view.children[2], { 75, 0, 25, 10 });
}

TEST (LineLayoutViews, PushingAndClearingDoNotRelayOut)
{
    ThreeChildren<HorizontalLayoutView> view (FlatLayoutData {});
    int relayouts = 0;
    view.children[0].onResized = [&] { ++relayouts; };

    view.layout.pushLayoutValue (LayoutValue::Pixels (10));
    view.layout.clearLayout();

    EXPECT_EQ (relayouts, 0);
    EXPECT_TRUE (view.layout.layout.values.empty());
}

//==============================================================================
TEST (StackLayoutView, EveryChildTakesTheInnerRectangle)
{
    ThreeChildren<StackLayoutView> view (FlatLayoutData {});
    // Margins of 1, 2, 3 and 4 on a 50 × 40 frame leave 46 × 34 at (1, 2).
    view.layout.setMargins ({ 1, 2, 3, 4 });
    view.layout.setFrame ({ 10, 10, 50, 40 });

    for (const auto& child : view.children)
        expectFrame (child, { 1, 2, 46, 34 });

    // Shows only the given child and hides the rest; displayAllSubviews shows every child again.
    view.layout.displaySubview (view.children[1]);
    EXPECT_FALSE (view.children[0].isVisible());
    EXPECT_TRUE (view.children[1].isVisible());
    EXPECT_FALSE (view.children[2].isVisible());

    view.layout.displayAllSubviews();
    EXPECT_TRUE (view.children[0].isVisible() && view.children[2].isVisible());
}

namespace
{
    struct BandCase
    {
        std::string name;
        int children;
        float height;
        int shown;
    };

    class SizeSelectingStack : public testing::TestWithParam<BandCase>
    {
    };
} // namespace

TEST_P (SizeSelectingStack, ShowsTheChildOfTheSizeBand)
{
    const auto& c = GetParam();
    // Thresholds 50 and 160 split the height into three bands: up to 50 shows child 0, above 50 up
    // to 160 shows child 1, and above 160 shows child 2.
    VerticalSizeSelectingStackView stack ({ 50.0f, 160.0f });
    std::vector<std::unique_ptr<ViewBase>> children;

    for (int i = 0; i < c.children; ++i)
        stack.addSubViewBase (*children.emplace_back (std::make_unique<ViewBase>()));

    stack.setFrame ({ 0, 0, 1000, c.height });

    for (int i = 0; i < c.children; ++i)
        EXPECT_EQ (children[static_cast<size_t> (i)]->isVisible(), i == c.shown) << "child " << i;
}

// A height exactly at a threshold belongs to the lower band. With two children the top band falls
// to the last child, and with none no child is shown (-1 matches no index).
INSTANTIATE_TEST_SUITE_P (Thresholds,
                          SizeSelectingStack,
                          testing::Values (BandCase { "AtTheFirstThreshold", 3, 50.0f, 0 },
                                           BandCase { "JustAboveIt", 3, 50.5f, 1 },
                                           BandCase { "AtTheSecondThreshold", 3, 160.0f, 1 },
                                           BandCase { "AboveTheLast", 3, 161.0f, 2 },
                                           BandCase { "FewerChildrenThanBands", 2, 161.0f, 1 },
                                           BandCase { "NoChildren", 0, 161.0f, -1 }),
                          morvane::test::CaseName());

TEST (SizeSelectingStack, HorizontalChoosesByWidth)
{
    // A width of 400 is above the single 300 threshold, so the second child is shown.
    HorizontalSizeSelectingStackView stack ({ 300.0f });
    ViewBase narrow, wide;
    stack.addSubViewBase (narrow);
    stack.addSubViewBase (wide);

    stack.setFrame ({ 0, 0, 400, 100 });

    EXPECT_FALSE (narrow.isVisible());
    EXPECT_TRUE (wide.isVisible());
}

//==============================================================================
TEST (LayoutElement, BuildAddsTheViewAndFindsItsSlot)
{
    HorizontalLayoutView layout;
    // The spacer takes slot 0, so the element lands at index 1.
    AddSpacer spacer (&layout, LayoutValue::Pixels (10));
    // Build adds the view with a zero-pixel value until setLayoutValue changes it.
    LayoutElement element { LayoutElement::Build (layout).withView (new ViewBase()) };

    ASSERT_EQ (element.index, 1u);
    EXPECT_EQ (layout.getSubViewBases().at (1), element.view.get());
    EXPECT_EQ (layout.layout.values.at (1).type, LayoutValue::pixels);
    EXPECT_EQ (layout.layout.values.at (1).value, 0.0f);

    layout.setFrame ({ 0, 0, 100, 20 });
    element.setLayoutValue (LayoutValue::Ratio (1));

    // Ratio (1) takes all 90 pixels left after the spacer's 10.
    expectFrame (*element.view, { 10, 0, 90, 20 });
}

TEST (AddSpacer, TakesASlotAndKnowsItsLayout)
{
    VerticalLayoutView layout;
    AddSpacer spacer (&layout, LayoutValue::Pixels (30));
    ViewBase below;
    layout.addSubViewBase (below);
    // The spacer pushes its own value; the view added by hand needs a value of its own, here a
    // fill.
    layout.pushLayoutValue ({});

    layout.setFrame ({ 0, 0, 10, 100 });

    expectFrame (below, { 0, 30, 10, 70 });
    // The spacer's view is added as a subview of the layout.
    EXPECT_EQ (layout.getSubViewBases().front()->getParentViewBase(), &layout);
}

} // namespace AbstractUI
