/*
 * Checks the values a default SetupView model starts with: the output list's title, sizes and
 * empty selection, switch options and selections, slider ranges, button titles and font sizes, and
 * the custom colours and text of the apps button and labels. Each test builds its own const view
 * and reads only fields.
 */
#include "app/views/SetupViewModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace morvane::ViewModel
{

namespace
{
    using Button = SetupView::Button;

    // The largest uint64 value, used as the selection index when nothing is selected.
    constexpr auto none = std::numeric_limits<std::uint64_t>::max();

    struct ButtonCase
    {
        const char* member;
        Button SetupView::*button;
        const char* title;
    };
} // namespace

TEST (SetupViewModel, OutputListStartsEmptyWithNothingSelected)
{
    const SetupView view;
    const auto& list = view.outputPortList;

    EXPECT_EQ (list.title, "midi output");
    EXPECT_TRUE (list.options.empty());
    // An empty list selects none rather than index 0.
    EXPECT_EQ (list.selected, none);
    EXPECT_EQ (list.rowFontSize, 18u);
    EXPECT_EQ (list.titleFontSize, 16u);
    EXPECT_EQ (list.headerHeight, 18u);
    EXPECT_EQ (list.rowHeight, 36u);
    EXPECT_FALSE (view.displayMIDI.value);
}

TEST (SetupViewModel, SwitchesStartWithTheirSelection)
{
    const SetupView view;

    // controlSwitch starts on its first option, "x".
    EXPECT_EQ (view.controlSwitch.options, (std::vector<std::string> { "x", "y", "hit" }));
    EXPECT_EQ (view.controlSwitch.selected, 0u);
    EXPECT_EQ (view.controlSwitch.fontSize, 18.0f);

    EXPECT_EQ (view.stepSwitch.options, (std::vector<std::string> { "-", "+" }));
    EXPECT_EQ (view.stepSwitch.selected, none) << "a step switch shows no segment selected";
    EXPECT_EQ (view.stepSwitch.fontSize, 18.0f);

    EXPECT_EQ (view.outputGroupStepSwitch.selected, 0u) << "left as the widget builds it";
    EXPECT_EQ (view.outputGroupStepSwitch.fontSize, 14.0f);
}

TEST (SetupViewModel, SlidersStartWithTheirRanges)
{
    const SetupView view;

    const auto& layers = view.layerSelectionSlider;
    EXPECT_EQ (layers.title, "layer: 0");
    EXPECT_EQ (layers.min, 0.0f);
    // The layer slider ranges over 0..128 and starts at 0, matching its "layer: 0" title.
    EXPECT_EQ (layers.max, 128.0f);
    EXPECT_EQ (layers.defaultValue, 0.0f);
    EXPECT_EQ (layers.position, 0.0f);
    EXPECT_EQ (layers.fontSize, 18u);

    // The layer editor gives the parameter slider its range once a parameter is chosen.
    EXPECT_EQ (view.parameterSlider.max, 0.0f);
    EXPECT_EQ (view.parameterSlider.title, "");
    EXPECT_EQ (view.parameterSlider.fontSize, 18u);
    // The second slider uses a smaller 12-point font than the parameter slider's 18.
    EXPECT_EQ (view.secondSlider.fontSize, 12u);
}

TEST (SetupViewModel, ButtonsStartWithTheirTitles)
{
    // Both override buttons share the title "!", so each row names its member to tell failures
    // apart.
    const std::vector<ButtonCase> cases {
        { "channelButton", &SetupView::channelButton, "channel" },
        { "useOneButton", &SetupView::useOneButton, "use one" },
        { "ccButton", &SetupView::ccButton, "cc" },
        { "minButton", &SetupView::minButton, "min" },
        { "maxButton", &SetupView::maxButton, "max" },
        { "colourButton", &SetupView::colourButton, "color: 0\u00b0" },
        { "importButton", &SetupView::importButton, "import" },
        { "outputGroupsButton", &SetupView::outputGroupsButton, "output groups" },
        { "layerInsertButton", &SetupView::layerInsertButton, "++" },
        { "overrideCommonChannelButton", &SetupView::overrideCommonChannelButton, "!" },
        { "overrideExtraButton", &SetupView::overrideExtraButton, "!" },
        { "manualButton", &SetupView::manualButton, "open manual" },
        { "appsButton", &SetupView::appsButton, "tarnwell" },
        { "closeButton", &SetupView::closeButton, "close" },
    };
    const SetupView view;

    for (const auto& c : cases)
    {
        EXPECT_EQ ((view.*c.button).title, c.title) << c.member;
        EXPECT_EQ ((view.*c.button).fontSize, 18.0f) << c.member;
    }
}

TEST (SetupViewModel, AppsButtonHasItsOwnColourAndTheAboutTextIsShown)
{
    const SetupView view;

    EXPECT_TRUE (view.appsButton.customColours);
    // Colour strings are compared as exact text, so the letter case of the prefix and digits must
    // match.
    EXPECT_EQ (view.appsButton.colour, "0xFFff7000");
    EXPECT_EQ (view.appsButton.offTextColour, "0xFFff7000");
    EXPECT_FALSE (view.closeButton.customColours);

    EXPECT_EQ (view.aboutLabel.text, SetupView::aboutText);
    // Checking for non-empty text keeps the equality above from passing on two empty strings.
    EXPECT_FALSE (view.aboutLabel.text.empty());
    EXPECT_EQ (view.aboutLabel.fontSize, 18.0f);
    EXPECT_EQ (view.aboutLabel.horizontalAlignment, 1);
    EXPECT_EQ (view.aboutLabel.verticalAlignment, 1);
    EXPECT_EQ (view.fileLabel.text, "file: ");
    EXPECT_EQ (view.outputGroupLabel.text, "output group: local");
}

} // namespace morvane::ViewModel
