#include "app/views/LayoutPlacement.h"
#include "app/views/SetupViewLayout.h"

#include <gtest/gtest.h>

namespace morvane::View
{

namespace
{
    /** The setup page at 922 x 420, the page of a new 932 x 430 editor. */
    struct SetupPageFixture : testing::Test
    {
        SetupPageFixture() { page.setFrame ({ 5, 5, 922, 420 }); }

        Row3LayerCommon& layerRow() { return viewOf<Row3LayerCommon> (page.layerRow); }
        Row8MIDIAndButtons& lowerRow() { return viewOf<Row8MIDIAndButtons> (page.lowerRow); }

        ViewModel::SetupView model;
        SetupView page { model };
    };
} // namespace

TEST_F (SetupPageFixture, RowsAndTopRowWidthsAt922Pixels)
{
    EXPECT_EQ (page.layerListRow.view->getFrame().y, 0.0f);
    EXPECT_EQ (page.layerListRow.view->getFrame().height, 36.0f);
    EXPECT_EQ (page.layerRow.view->getFrame().y, 40.0f);
    EXPECT_EQ (page.layerRow.view->getFrame().height, 36.0f);
    EXPECT_EQ (page.shapingRow.view->getFrame().y, 80.0f);
    EXPECT_EQ (page.shapingRow.view->getFrame().height, 36.0f);
    EXPECT_EQ (page.lowerRow.view->getFrame().height, 300.0f);

    auto& row = layerRow();
    const std::pair<const AbstractUI::LayoutElement*, float> fixed[] = {
        { &row.controlSwitch, 96 },     { &row.channelButton, 112 },      { &row.overrideChannelButton, 28 },
        { &row.useOneButton, 72 },      { &row.overrideCommonChannelButton, 28 }, { &row.ccButton, 112 },
        { &row.overrideCcButton, 28 },  { &row.minButton, 64 },           { &row.maxButton, 64 },
        { &row.stepSwitch, 64 },
    };

    for (const auto& [element, width] : fixed)
        EXPECT_EQ (element->view->getFrame().width, width);

    // Each "!" sits right after the button it unlocks.
    EXPECT_EQ (row.overrideCcButton.view->getFrame().x, row.ccButton.view->getFrame().x + 112.0f);

    // 230 pixels are left for the two ratio spacers (0.2 each) and the slider (4).
    EXPECT_NEAR (row.parameterSlider.view->getFrame().width, 230.0f * 4.0f / 4.4f, 0.01f);
    EXPECT_NEAR (row.channelButton.view->getFrame().x, 96.0f + 8.0f + 230.0f * 0.2f / 4.4f, 0.01f);
    EXPECT_NEAR (row.stepSwitch.view->getFrame().x, 922.0f - 64.0f, 0.01f);

    // The layer list row: the selection slider takes what the buttons leave, "layers" ends the row.
    auto& list = viewOf<RowLayerList> (page.layerListRow);
    EXPECT_NEAR (list.layerSelectionSlider.view->getFrame().width, 922.0f - 556.0f, 0.01f);
    EXPECT_NEAR (list.enableLayersButton.view->getFrame().x, 922.0f - 72.0f, 0.01f);
    EXPECT_EQ (list.overrideHueButton.view->getFrame().x, list.colourButton.view->getFrame().x + 112.0f);

    // The shaping row starts under the parameter buttons; each "!" after its button.
    auto& shaping = viewOf<RowOutputShaping> (page.shapingRow);
    EXPECT_EQ (shaping.typeButton.view->getFrame().x, 104.0f);
    EXPECT_EQ (shaping.overrideTypeButton.view->getFrame().x, 104.0f + 184.0f);
    EXPECT_EQ (shaping.overrideSmoothButton.view->getFrame().x, shaping.smoothButton.view->getFrame().x + 136.0f);
}

TEST_F (SetupPageFixture, SliderShowsWhileAnyParameterButtonIsOn)
{
    auto& slider = *layerRow().parameterSlider.view;
    EXPECT_FALSE (slider.isVisible());

    for (auto* button : { &model.channelButton, &model.ccButton, &model.minButton, &model.maxButton, &model.typeButton,
                          &model.curveButton, &model.smoothButton })
    {
        button->on.set (true);
        EXPECT_TRUE (slider.isVisible()) << button->title;
        button->on.set (false);
        EXPECT_FALSE (slider.isVisible()) << button->title;
    }

    model.colourButton.on.set (true);
    EXPECT_TRUE (slider.isVisible()) << "the colour button counts too";
    model.colourButton.on.set (false);
    EXPECT_FALSE (slider.isVisible());
}

TEST_F (SetupPageFixture, OutputListShowsOnlyWithDisplayMIDI)
{
    auto& list = *lowerRow().outputPortList.view;
    EXPECT_FALSE (list.isVisible());
    EXPECT_NEAR (lowerRow().buttons.view->getFrame().x, 0.0f, 0.01f) << "the buttons take the whole row";
    EXPECT_NEAR (lowerRow().buttons.view->getFrame().width, 922.0f, 0.01f);

    model.displayMIDI.set (true);
    EXPECT_TRUE (list.isVisible());
    EXPECT_NEAR (lowerRow().buttons.view->getFrame().x, (922.0f - 8.0f) / 2.0f + 8.0f, 0.01f);
}

} // namespace morvane::View
