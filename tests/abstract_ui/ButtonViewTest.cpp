/*
 * Renders a View::Button over its ViewModel::Button at 80 × 30 pixels and checks chosen pixels.
 * The centre shows the fill: the accent when on, transparent when off, with an overlay while
 * pressed. Rows near the top show the outline. The tests also check custom colours, that a
 * disabled button ignores hits, that a wide title is drawn whole, and that corner styles round
 * only the outer ends of a row.
 */
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/ButtonView.h"
#include "abstract_ui/PerformCounter.h"
#include "abstract_ui/SchemeFixture.h"
#include "abstract_ui/ViewRendering.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    constexpr int width = 80;
    constexpr int height = 30;

    /** An untitled button of 80 × 30 pixels and its component. */
    struct ButtonFixture : test::SchemeFixture
    {
        // Renders afresh and samples the centre pixel (40, 15), where only the fill shows.
        juce::Colour centre() { return attached.render().getPixelAt (width / 2, height / 2); }

        ViewModel::Button model;
        View::Button view { model };
        test::AttachedView attached { view, width, height };
    };

    juce::Colour overlay()
    {
        // The pressed overlay is the scheme's text colour with a fixed alpha.
        return ColorScheme::instance()->text.withAlpha (static_cast<juce::uint8> (0x54));
    }
} // namespace

TEST_F (ButtonFixture, OnIsFilledWithTheAccent)
{
    model.on.set (true);
    EXPECT_TRUE (test::pixelIs (attached.render(), width / 2, height / 2, juce::Colour (0xFF5020FF)));

    // Changing the scheme with no other notice changes the next render, so the accent is read when
    // drawing.
    scheme.accent = juce::Colour (0xff358389);
    EXPECT_TRUE (test::pixelIs (attached.render(), width / 2, height / 2, juce::Colour (0xff358389)));
}

TEST_F (ButtonFixture, OffIsOnlyOutlined)
{
    const auto image = attached.render();

    EXPECT_EQ (image.getPixelAt (width / 2, height / 2).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (width / 2, 1).getAlpha(), 0x40);
}

// A fill darkened enough to mark "disabled" would leave its text unreadable: outlined twice instead.
TEST_F (ButtonFixture, DisabledAndOnIsOutlinedTwiceInTheTextDarkenedToAQuarter)
{
    model.highlight = true;
    model.enabled = false;
    model.enabledChanged.perform();

    const auto image = attached.render();
    const auto text = scheme.text;
    // Each channel of the text colour is integer-divided by 4.
    const auto quarter = juce::Colour::fromRGB (static_cast<juce::uint8> (text.getRed() / 4),
                                                static_cast<juce::uint8> (text.getGreen() / 4),
                                                static_cast<juce::uint8> (text.getBlue() / 4));
    EXPECT_EQ (image.getPixelAt (width / 2, height / 2).getAlpha(), 0) << "not filled";

    // Rows 1 and 3 both carry an outline when disabled and highlighted; the red channel must be
    // within 8 of the darkened text.
    for (const int y : { 1, 3 })
    {
        EXPECT_GT (image.getPixelAt (width / 2, y).getAlpha(), 0x40) << "the outline at " << y;
        EXPECT_NEAR (image.getPixelAt (width / 2, y).getRed(), quarter.getRed(), 8) << y;
    }

    model.highlight = false;
    // With highlight cleared, row 3 is empty, leaving only the outer outline.
    EXPECT_EQ (attached.render().getPixelAt (width / 2, 3).getAlpha(), 0) << "off: a single outline";
}

TEST_F (ButtonFixture, PressedGetsTheTranslucentOverlay)
{
    PerformCounter pressed (model.pressed), released (model.released);

    attached.press (10, 10);
    EXPECT_TRUE (test::pixelIs (attached.render(), width / 2, height / 2, overlay()));

    model.on.set (true);
    // While pressed and on, the overlay is composited over the accent.
    EXPECT_TRUE (test::pixelIs (attached.render(), width / 2, height / 2, scheme.accent.overlaidWith (overlay())));

    attached.release (10, 10);
    EXPECT_TRUE (test::pixelIs (attached.render(), width / 2, height / 2, scheme.accent));
    EXPECT_EQ (pressed.count, 1);
    EXPECT_EQ (released.count, 1);
    // Press and release only perform the model's actions; on is changed only by the test.
    EXPECT_TRUE (model.on.value) << "the view never changes on itself";
}

TEST_F (ButtonFixture, DisabledIgnoresHitsCompletely)
{
    PerformCounter pressed (model.pressed), released (model.released);
    // enabled is written without any perform; the view still drops the press, draws no overlay and
    // performs neither action.
    model.enabled = false;

    attached.press (10, 10);
    EXPECT_EQ (centre().getAlpha(), 0) << "no overlay while disabled";
    attached.release (10, 10);

    EXPECT_EQ (pressed.count + released.count, 0);
}

TEST_F (ButtonFixture, CustomColoursFillAndColourTheText)
{
    model.customColours = true;
    // The colours are given as strings. The on fill must equal the same number as a juce::Colour,
    // and the off outline follows offTextColour (high red, no green).
    model.colour = "0xff00c000";
    model.offTextColour = "0xffc00000";

    const auto outline = attached.render().getPixelAt (width / 2, 1);
    EXPECT_GT (outline.getRed(), 0x80);
    EXPECT_EQ (outline.getGreen(), 0);

    model.on.set (true);
    EXPECT_TRUE (test::pixelIs (attached.render(), width / 2, height / 2, juce::Colour (0xff00c000)));
}

//==============================================================================
TEST_F (ButtonFixture, ATitleWiderThanTheButtonIsDrawnWholeNotCut)
{
    // A cut title loses its last letters, so two titles that differ only there look alike.
    model.title = "transitions";
    const auto whole = attached.render();
    model.title = "transitiona";
    const auto shorter = attached.render();
    bool differ = false;

    // Stops at the first differing pixel; a single difference shows the final letter was drawn.
    for (int y = 0; y < height && ! differ; ++y)
        for (int x = 0; x < width && ! differ; ++x)
            differ = whole.getPixelAt (x, y) != shorter.getPixelAt (x, y);

    EXPECT_TRUE (differ);
}

namespace
{
    struct CornerCase
    {
        std::string name;
        int style;
        bool leftRounded;
        bool rightRounded;
    };

    class ButtonCorners : public testing::TestWithParam<CornerCase>
    {
    };
} // namespace

TEST_P (ButtonCorners, RoundOnlyTheOuterEndsOfARow)
{
    const auto& c = GetParam();
    ViewModel::Button model;
    model.cornerStyle = c.style;
    View::Button view (model);
    test::AttachedView attached (view, width, height);
    const auto image = attached.render();

    // A square corner's outline passes through the corner pixel; a rounded one misses it.
    const int leftX = c.style >= 2 ? 0 : 1;
    const int rightX = (c.style == 1 || c.style == 2) ? width - 1 : width - 2;
    EXPECT_EQ (image.getPixelAt (leftX, 1).getAlpha() < 0x20, c.leftRounded);
    EXPECT_EQ (image.getPixelAt (rightX, 1).getAlpha() < 0x20, c.rightRounded);
}

// Style numbers 0 to 3 stand for Alone, FirstOfARow, Middle and LastOfARow, as each case's rounded
// flags require.
INSTANTIATE_TEST_SUITE_P (Styles,
                          ButtonCorners,
                          testing::Values (CornerCase { "Alone", 0, true, true },
                                           CornerCase { "FirstOfARow", 1, true, false },
                                           CornerCase { "Middle", 2, false, false },
                                           CornerCase { "LastOfARow", 3, false, true }),
                          morvane::test::CaseName());

} // namespace AbstractUI
