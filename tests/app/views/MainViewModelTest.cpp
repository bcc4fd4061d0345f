/*
 * Checks the state a freshly built MainView model starts in: button titles, corner styles and
 * colours, slider ranges and positions, switch options and selections, and label texts and
 * alignment. Most tests are table driven. Each row pairs a member name with a pointer to that
 * member, the loop reads the member from one default-constructed view, and the name is streamed
 * into any failure. The last test draws buttons through the scheme fixture, so it checks that a
 * custom colour reaches the drawn outline and not just the model.
 */
#include "app/views/MainViewModel.h"

#include "abstract_ui/ButtonView.h"
#include "abstract_ui/SchemeFixture.h"
#include "abstract_ui/ViewRendering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace morvane::ViewModel
{

namespace
{
    using Button = MainView::Button;
    using NSwitch = MainView::NSwitch;
    using Slider = MainView::Slider;

    // The largest uint64 value, used as a switch's selected index when no segment is chosen; step
    // switches expect it, mode switches expect 0.
    constexpr auto noSegment = std::numeric_limits<std::uint64_t>::max();

    // One row of expected button defaults; member only labels failure messages, while button
    // selects the field that the loop reads with view.*button.
    struct ButtonCase
    {
        const char* member;
        Button MainView::*button;
        const char* title;
        // Compared as a raw integer; the rows use only 0, 1 and 3.
        std::int32_t cornerStyle;
    };

    // One row of expected slider defaults. The range, default and starting position are checked
    // separately, since the position need not equal the default.
    struct SliderCase
    {
        const char* member;
        Slider MainView::*slider;
        float min, max, defaultValue, position;
        const char* title;
    };

    // One row of expected switch defaults; selected is either an index into options or noSegment.
    struct SwitchCase
    {
        const char* member;
        NSwitch MainView::*nSwitch;
        std::vector<std::string> options;
        std::uint64_t selected;
    };
} // namespace

TEST (MainViewModel, ButtonsStartWithTheirTitlesAndCorners)
{
    // Some titles repeat, such as "reverse" on reverseButton and timingReverseButton, so each
    // field is listed by member rather than found by title.
    const std::vector<ButtonCase> cases {
        { "reverseButton", &MainView::reverseButton, "reverse", 1 },
        { "pingButton", &MainView::pingButton, "ping", 3 },
        { "triggerButton", &MainView::triggerButton, "trigger", 0 },
        { "toggleButton", &MainView::toggleButton, "toggle", 1 },
        { "pauseButton", &MainView::pauseButton, "+ pause", 3 },
        { "setupButton", &MainView::setupButton, "setup", 0 },
        { "layoutButton", &MainView::layoutButton, "L1", 0 },
        { "s_holdModeButton", &MainView::s_holdModeButton, "O", 0 },
        { "s_triggerButton", &MainView::s_triggerButton, "T", 0 },
        { "s_loopModeButton", &MainView::s_loopModeButton, "F", 0 },
        { "s_setupButton", &MainView::s_setupButton, "S", 0 },
        { "s_toggleButton", &MainView::s_toggleButton, "Tg", 0 },
        { "s_pauseButton", &MainView::s_pauseButton, "+p", 0 },
        { "transitionsButton", &MainView::transitionsButton, "transitions", 0 },
        { "s_layerSwitchButton", &MainView::s_layerSwitchButton, "M", 0 },
        { "sceneInsertButton", &MainView::sceneInsertButton, "++", 0 },
        { "overrideTransitionButton", &MainView::overrideTransitionButton, "!", 0 },
        { "gotoButton", &MainView::gotoButton, "go to", 0 },
        { "speedOneButton", &MainView::speedOneButton, "1x", 0 },
        { "timingReverseButton", &MainView::timingReverseButton, "reverse", 1 },
        { "timingPingButton", &MainView::timingPingButton, "ping", 3 },
        { "snapActionsButton", &MainView::snapActionsButton, "snap actions", 0 },
        { "motionRotateButton", &MainView::motionRotateButton, "rotate >", 0 },
    };
    // A single const default view serves every row, so no row can change what a later row sees.
    const MainView view;

    for (const auto& c : cases)
    {
        // Binding a reference through the pointer to member reads the field in place without
        // copying the button.
        const auto& button = view.*c.button;
        EXPECT_EQ (button.title, c.title) << c.member;
        EXPECT_EQ (button.cornerStyle, c.cornerStyle) << c.member;
        // Every listed button shares the same 18-point font, so it is not a column of the table.
        EXPECT_EQ (button.fontSize, 18.0f) << c.member;
    }
}

TEST (MainViewModel, SlidersShowTheirStartingValues)
{
    // For transitionSlider, position 0.1 of its 0..10 range is the 1 s its title shows; the
    // tooltip tests likewise set 2.5 s and read 0.25.
    const std::vector<SliderCase> cases {
        { "overrideTimeSlider", &MainView::overrideTimeSlider, 0.0f, 10.0f, 0.0f, 0.0f, "override: 0s" },
        { "transitionSlider", &MainView::transitionSlider, 0.0f, 10.0f, 1.0f, 0.1f, "transition: 1s" },
        { "gotoSlider", &MainView::gotoSlider, 0.0f, 1.0f, 0.0f, 1.0f, "scene: 1" },
        { "minSlider", &MainView::minSlider, 0.0f, 1.0f, 0.0f, 0.0f, "min" },
        { "speedSlider", &MainView::speedSlider, 0.0f, 4.0f, 1.0f, 0.0f, "speed" },
        { "maxSlider", &MainView::maxSlider, 0.0f, 1.0f, 1.0f, 0.0f, "max" },
        { "tempoSlider", &MainView::tempoSlider, 40.0f, 320.0f, 120.0f, 0.0f, "120 BPM" },
    };
    const MainView view;

    for (const auto& c : cases)
    {
        const auto& slider = view.*c.slider;
        EXPECT_EQ (slider.title, c.title) << c.member;
        EXPECT_EQ (slider.min, c.min) << c.member;
        EXPECT_EQ (slider.max, c.max) << c.member;
        EXPECT_EQ (slider.defaultValue, c.defaultValue) << c.member;
        // Compared with a float tolerance because positions such as 0.1f are not exact in binary.
        EXPECT_FLOAT_EQ (slider.position, c.position) << c.member;
        // Slider font sizes are compared as unsigned 18, unlike the 18.0f used for buttons and
        // switches.
        EXPECT_EQ (slider.fontSize, 18u) << c.member;
        EXPECT_FALSE (slider.shortTravel) << c.member;
    }
}

TEST (MainViewModel, StepSwitchesShowNoSegmentSelected)
{
    // Mode switches such as holdModeSwitch start on their first segment, while the four step
    // switches start on noSegment.
    const std::vector<SwitchCase> cases {
        { "holdModeSwitch", &MainView::holdModeSwitch, { "off", "hold", "loop", "once" }, 0 },
        { "singleControlSwitch", &MainView::singleControlSwitch, { "layer", "scene" }, 0 },
        { "sceneEnableSwitch", &MainView::sceneEnableSwitch, { "active", "prev", "first" }, 0 },
        { "transformModeSwitch", &MainView::transformModeSwitch, { "off", "move", "rotate & scale", "flip" }, 0 },
        { "snapActionsStepSwitch", &MainView::snapActionsStepSwitch, { "-", "+" }, noSegment },
        { "snapLoopStepSwitch", &MainView::snapLoopStepSwitch, { "-", "+" }, noSegment },
        { "startStepSwitch", &MainView::startStepSwitch, { "<", ">" }, noSegment },
        { "endStepSwitch", &MainView::endStepSwitch, { "<", ">" }, noSegment },
    };
    const MainView view;

    for (const auto& c : cases)
    {
        const auto& nSwitch = view.*c.nSwitch;
        EXPECT_EQ (nSwitch.options, c.options) << c.member;
        EXPECT_EQ (nSwitch.selected, c.selected) << c.member;
        EXPECT_EQ (nSwitch.fontSize, 18.0f) << c.member;
    }
}

TEST (MainViewModel, CustomColoursAreSetWhereTheButtonsNeedThem)
{
    const MainView view;

    // Both setup buttons turn customColours on and use one colour string for the frame and the off
    // text.
    for (const auto* setup : { &view.setupButton, &view.s_setupButton })
    {
        EXPECT_TRUE (setup->customColours);
        EXPECT_EQ (setup->colour, "0xff85c3c9");
        EXPECT_EQ (setup->offTextColour, "0xff85c3c9");
        EXPECT_EQ (setup->onTextColour, "");
    }

    // The scene editor switches customColours on for these when it needs the grey.
    for (const auto* smallMode : { &view.s_holdModeButton, &view.s_loopModeButton })
    {
        EXPECT_FALSE (smallMode->customColours);
        EXPECT_EQ (smallMode->colour, "0xff909090");
    }

    // The three layer buttons are tinted through the off-text colour alone.
    for (const auto* layer : { &view.layerStartButton, &view.layerMinusButton, &view.layerPlusButton })
    {
        EXPECT_TRUE (layer->customColours);
        EXPECT_EQ (layer->offTextColour, "0xff358389");
        EXPECT_EQ (layer->colour, "") << "an empty colour keeps the scheme's frame";
    }

    EXPECT_FALSE (view.sceneStartButton.customColours) << "only the layer row is tinted";
}

TEST (MainViewModel, LabelsAreCentredWithTheirTexts)
{
    using testing::AllOf;
    using testing::Field;
    using Label = MainView::Label;

    const MainView view;
    // Builds a gmock matcher that checks text, font size and both alignments in one assertion, so
    // a failure reports every field that differs.
    const auto centred = [] (const std::string& text, float fontSize) {
        return AllOf (Field (&Label::text, text), Field (&Label::fontSize, fontSize),
                      Field (&Label::horizontalAlignment, 1), Field (&Label::verticalAlignment, 1));
    };

    // The number display holds two lines joined by a newline and uses the smaller 14-point font.
    EXPECT_THAT (view.numberDisplay, centred ("scene: 0\nlayer: 0", 14.0f));
    EXPECT_THAT (view.snapActionsLabel, centred ("1/4", 18.0f));
    EXPECT_THAT (view.snapLoopLabel, centred ("1/4", 18.0f));
    EXPECT_THAT (view.startLabel, centred ("start", 18.0f));
    EXPECT_THAT (view.endLabel, centred ("end", 18.0f));
    // The transform label starts with empty text at 14 points.
    EXPECT_THAT (view.transformLabel, centred ("", 14.0f));
}

class MainViewModelDrawing : public AbstractUI::test::SchemeFixture
{
protected:
    /** The button's outline colour halfway along its top edge, fully opaque. */
    juce::Colour outlineOf (Button& button)
    {
        // Wraps the model in a throwaway button view and attaches it at 80 x 30 so render produces
        // an image; x 40 is mid-width and y 1 is just inside the top edge.
        AbstractUI::View::Button buttonView (button);
        AbstractUI::test::AttachedView attached (buttonView, 80, 30);
        return attached.render().getPixelAt (40, 1).withAlpha (1.0f);
    }

    // Non-const because outlineOf binds a view to a mutable Button.
    MainView view;
};

TEST_F (MainViewModelDrawing, SetupButtonsAreOutlinedInTheirColourWhileOff)
{
    // A white scheme text colour makes an unmodified outline differ from the setup colour, so the
    // final check can tell them apart.
    scheme.text = juce::Colours::white;
    const auto expected = juce::Colour (0xff85c3c9);

    // A tolerance of 3 per comparison allows small rendering differences around the exact colour.
    EXPECT_LE (AbstractUI::test::channelDistance (outlineOf (view.setupButton), expected), 3);
    EXPECT_LE (AbstractUI::test::channelDistance (outlineOf (view.s_setupButton), expected), 3);
    // layoutButton has no custom colours, so it must fall outside the tolerance; this shows the
    // matches above come from customColours rather than the scheme.
    EXPECT_GT (AbstractUI::test::channelDistance (outlineOf (view.layoutButton), expected), 3);
}

} // namespace morvane::ViewModel
