/*
 * Tests View::IndexedOptionValue, the scrolling list that shows a ViewModel::IndexedOptionValue's
 * options and highlights its selected row. OptionListFixture configures the model before the view
 * is built from it, attaches the view at 200 by 200, and reads rendered pixels relative to the
 * viewport's contents component. Tests either change the model and perform optionsChanged, or call
 * hitDown on the contents directly and read the selection and the selectionChanged count.
 */
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/IndexedOptionValueView.h"
#include "abstract_ui/PerformCounter.h"
#include "abstract_ui/ViewRendering.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    /** A list of three untitled rows of 20 pixels under a header of 20, 200 × 200 pixels. */
    struct OptionListFixture : testing::Test
    {
        // Returns its argument, so it can be used in the view's member initialiser and the model
        // is filled before the view reads it.
        static ViewModel::IndexedOptionValue& configured (ViewModel::IndexedOptionValue& m)
        {
            m.options = { "", "", "" };
            m.headerHeight = 20;
            m.rowHeight = 20;
            return m;
        }

        AbstractUIComponent& contentsComponent()
        {
            // Requires that the viewport's viewed component is an AbstractUIComponent.
            return *dynamic_cast<AbstractUIComponent*> (view.viewport.getViewedComponent());
        }

        /** A pixel of row i in the rendered list, left of any text. */
        juce::Colour rowPixel (int row)
        {
            // Adding the viewport position and the contents offset turns content coordinates into
            // image coordinates; x 10 and row × 20 + 10 land in the middle-left of each 20-pixel
            // row.
            const auto origin = view.viewport.getPosition() + contentsComponent().getPosition();
            return attached.render().getPixelAt (origin.x + 10, origin.y + row * 20 + 10);
        }

        ViewModel::IndexedOptionValue model;
        // This is declared after model and built from configured (model), so the options and
        // heights are set before the view reads them.
        View::IndexedOptionValue view { configured (model) };
        test::AttachedView attached { view, 200, 200 };
    };
} // namespace

TEST_F (OptionListFixture, HighlightsTheSelectedRow)
{
    model.selected = 1;
    // optionsChanged is performed after setting selected so that the view takes up the change.
    model.optionsChanged.perform();

    // A pixel within 3 per channel of the accent counts as highlighted.
    EXPECT_LE (test::channelDistance (rowPixel (1), ColorScheme::instance()->accent), 3);
    EXPECT_GT (test::channelDistance (rowPixel (0), ColorScheme::instance()->accent), 3);
}

TEST_F (OptionListFixture, NoSelectionDrawsNoBox)
{
    for (int row = 0; row < 3; ++row)
        EXPECT_GT (test::channelDistance (rowPixel (row), ColorScheme::instance()->accent), 3) << "row " << row;
}

TEST_F (OptionListFixture, AClickSelectsTheRowUnderIt)
{
    PerformCounter selections (model.selectionChanged);

    // Content y 25 falls in row 1, which spans 20 to 40.
    contentsComponent().hitDown (1, { 10, 25 });
    EXPECT_EQ (model.selected, 1u);

    // Below the last row: the selection stays, the click is still reported.
    contentsComponent().hitDown (2, { 10, 70 });
    EXPECT_EQ (model.selected, 1u);
    EXPECT_EQ (selections.count, 2);
}

TEST_F (OptionListFixture, ZeroRowHeightSelectsNothing)
{
    // With a row height of 0, the click leaves selected at none.
    model.rowHeight = 0;

    contentsComponent().hitDown (1, { 10, 25 });

    EXPECT_EQ (model.selected, ViewModel::IndexedOptionValue::none);
}

TEST_F (OptionListFixture, MoreOptionsGrowTheScrollableContents)
{
    // Three rows of 20 plus the 20-pixel header make 80; with twelve options this becomes 20 + 12
    // × 20 = 260.
    EXPECT_FLOAT_EQ (view.contents.getFrame().height, 80.0f);
    EXPECT_EQ (view.viewport.getBounds(), juce::Rectangle<int> (3, 25, 194, 165));

    model.options.resize (12);
    model.optionsChanged.perform();

    EXPECT_FLOAT_EQ (view.contents.getFrame().height, 260.0f);
    EXPECT_EQ (contentsComponent().getHeight(), 260);
    EXPECT_TRUE (view.viewport.isVerticalScrollBarShown());
}

} // namespace AbstractUI
