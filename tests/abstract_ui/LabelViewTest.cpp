/*
 * Tests how View::Label maps horizontal and vertical alignment indices to a juce::Justification
 * and where its text actually lands, and that View::VLine draws a centred line. renderLabel builds
 * a fresh model and view on each call and renders them at 300 by 90. It then reduces the image to
 * the bounding box of pixels with alpha above 0x40, so positions are checked against that box
 * rather than exact glyph shapes.
 */
#include "abstract_ui/LabelView.h"
#include "abstract_ui/VLineView.h"
#include "abstract_ui/ViewRendering.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    /** The bounding box of every pixel with ink. */
    juce::Rectangle<int> inkBounds (const juce::Image& image)
    {
        juce::Rectangle<int> box;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0x40)
                    box = box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });

        // The box stays empty when nothing is drawn, which AlignmentOutOfRangeDrawsNothing relies
        // on.
        return box;
    }

    juce::Rectangle<int> renderLabel (std::int32_t horizontal, std::int32_t vertical)
    {
        ViewModel::Label model;
        model.text = "Hg";
        model.fontSize = 20.0f;
        model.horizontalAlignment = horizontal;
        model.verticalAlignment = vertical;
        View::Label view (model);
        test::AttachedView attached (view, 300, 90);
        return inkBounds (attached.render());
    }
} // namespace

TEST (LabelView, JustificationOfTheNineAlignments)
{
    using J = juce::Justification;
    // Rows are vertical indices 0 to 2 (top, centre, bottom) and columns are horizontal indices 0
    // to 2 (left, centre, right).
    const int expected[3][3] = { { J::topLeft, J::centredTop, J::topRight },
                                 { J::centredLeft, J::centred, J::centredRight },
                                 { J::bottomLeft, J::centredBottom, J::bottomRight } };

    for (std::int32_t v = 0; v < 3; ++v)
        for (std::int32_t h = 0; h < 3; ++h)
            EXPECT_EQ (View::Label::justificationFor (h, v)->getFlags(), expected[v][h]) << h << ", " << v;

    // An index outside 0 to 2 on either axis gives no justification.
    EXPECT_FALSE (View::Label::justificationFor (3, 0).has_value());
    EXPECT_FALSE (View::Label::justificationFor (0, -1).has_value());
}

TEST (LabelView, DrawsTheTextWhereItsAlignmentsSay)
{
    const auto topLeft = renderLabel (0, 0);
    const auto middleLeft = renderLabel (0, 1);
    const auto bottomRight = renderLabel (2, 2);

    // Each edge gets 15 pixels of slack in the 300 × 90 image, and the middle must be centred on
    // 45 within 8.
    EXPECT_LT (topLeft.getY(), 15);
    EXPECT_LT (topLeft.getX(), 15);
    EXPECT_NEAR (middleLeft.getCentreY(), 45, 8);
    EXPECT_LT (middleLeft.getX(), 15);
    EXPECT_GT (bottomRight.getBottom(), 75);
    EXPECT_GT (bottomRight.getRight(), 285);
}

TEST (LabelView, AlignmentOutOfRangeDrawsNothing)
{
    EXPECT_TRUE (renderLabel (5, 1).isEmpty());
}

TEST (VLineView, DrawsThroughTheMiddle)
{
    View::VLine line;
    test::AttachedView attached (line, 10, 40);
    const auto image = attached.render();

    // x 5 is the centre column of the 10-pixel-wide view, and x 1 must stay empty.
    EXPECT_GT (image.getPixelAt (5, 20).getAlpha(), 0x40);
    EXPECT_EQ (image.getPixelAt (1, 20).getAlpha(), 0);
}

} // namespace AbstractUI
