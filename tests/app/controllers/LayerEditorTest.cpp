/*
 * Tests the setup page's layer editor. A parameter button chooses which value of the current
 * layer's selected control (X, Y or hit) the shared slider and the "-"/"+" step switch will edit,
 * and the buttons' titles, enabled flags and colours show the values in force. SetupPage drives
 * the widgets the way a user does: it sets a position or makes a choice, fires the widget's
 * callbacks, then calls settle(), so each check sees the view model after the controllers have
 * reacted. Some tests load a stored four-layer project, and some check that what the editor writes
 * reaches the engine's MIDI output.
 */
#include "PadFixture.h"

#include "app/model/ProjectDocument.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace morvane::test
{
namespace
{

using AbstractUI::ViewModel::Button;

/** The setup page of a processor: the pad fixture with the page's widgets at hand. */
struct SetupPage : Pad
{
    ViewModel::SetupView& page() { return data().viewModel.setupView; }
    // at() throws for an index past the end, so a test that asks for a layer it never built fails
    // at once.
    Layer& layer (size_t index = 0) { return *model().main.session.group.layers.at (index); }

    void slide (float to)
    {
        auto& slider = page().parameterSlider;
        slider.position = to;
        // A drag followed by a release: valueChanged carries the move and valueSet ends the
        // gesture, and the tests always fire both.
        slider.valueChanged.perform();
        slider.valueSet.perform();
        settle();
    }

    // The step switch's choice 0 is "-" and choice 1 is "+".
    void stepBy (int direction) { choose (page().stepSwitch, direction < 0 ? 0 : 1); }

    void loadFourLayers()
    {
        std::ifstream in (MORVANE_TEST_DATA_DIR "/four-layers-project.json");
        std::stringstream text;
        // The whole file is read into one string, which readText then writes into the pad's model.
        text << in.rdbuf();
        ProjectDocument::readText (text.str(), model());
        settle();
    }

    std::vector<bool> onStates()
    {
        auto& p = page();
        // The order here, channel, cc, min, max, colour, is the order of the expected vectors in
        // the tests.
        return { p.channelButton.on.value, p.ccButton.on.value, p.minButton.on.value, p.maxButton.on.value,
                 p.colourButton.on.value };
    }
};

TEST (LayerEditor, AParameterButtonSelectsItsValueAndAClickAgainDeselectsIt)
{
    SetupPage pad;
    auto& slider = pad.page().parameterSlider;

    pad.click (pad.page().ccButton);
    // Selecting cc sets the slider selection to 2; clicking the same button again sets it back to
    // 0, where no button is on.
    EXPECT_EQ (pad.model().setup.layerEditSliderSelection.value.load(), 2u);
    EXPECT_EQ (pad.onStates(), (std::vector<bool> { false, true, false, false, false }));
    EXPECT_EQ (slider.min, 0.0f);
    EXPECT_EQ (slider.max, 127.0f);
    // The slider position is normalised over its min..max, so cc 21 on 0..127 sits at 21/127.
    EXPECT_FLOAT_EQ (slider.position, 21.0f / 127.0f);
    EXPECT_EQ (slider.title, "21");

    pad.click (pad.page().ccButton);
    EXPECT_EQ (pad.model().setup.layerEditSliderSelection.value.load(), 0u);
    EXPECT_EQ (pad.onStates(), std::vector<bool> (5, false));

    // The control switch: a release outside it keeps the control there was.
    pad.choose (pad.page().controlSwitch, 1);
    // 7 is past the three controls (0 x, 1 y, 2 hit), so the selection stays at 1.
    pad.choose (pad.page().controlSwitch, 7);
    EXPECT_EQ (pad.model().setup.layerControlSelection.value.load(), 1u);
    EXPECT_EQ (pad.page().controlSwitch.selected, 1u);
}

/** One slider move per case: what the layer holds afterwards and what the buttons read. */
TEST (LayerEditor, SliderMovesWriteTheSelectedValue)
{
    struct Case
    {
        const char* name;
        // The button is picked by a function because each case builds its own page, and the button
        // has to come from that page.
        Button* (*button) (ViewModel::SetupView&);
        std::uint64_t control;  // 0 x, 1 y, 2 hit
        bool useOne;
        float position;
        std::function<void (SetupPage&)> expect;
    };

    const std::vector<Case> cases {
        { "channel at the middle is 8", [] (ViewModel::SetupView& p) { return &p.channelButton; }, 0, false, 0.5f,
          [] (SetupPage& pad)
          {
              // The middle of the channel slider's range lands on channel 8.
              EXPECT_EQ (pad.layer().x.channel.load(), 8);
              EXPECT_EQ (pad.page().channelButton.title, "ch: 8");
          } },
        { "use one: Y's channel button edits X's channel", [] (ViewModel::SetupView& p) { return &p.channelButton; }, 1, true,
          1.0f,
          [] (SetupPage& pad)
          {
              // With commonChannel on, one channel serves both controls, so Y's channel button
              // writes X's channel and Y's own stays at 1.
              EXPECT_EQ (pad.layer().x.channel.load(), 16);
              EXPECT_EQ (pad.layer().y.channel.load(), 1);
              EXPECT_EQ (pad.page().channelButton.title, "ch: 16");
          } },
        { "hit's maximum", [] (ViewModel::SetupView& p) { return &p.maxButton; }, 2, false, 100.0f / 127.0f,
          [] (SetupPage& pad)
          {
              EXPECT_EQ (pad.layer().hit.max.load(), 100);
              // Only the selected control's maximum moves; X keeps its 127.
              EXPECT_EQ (pad.layer().x.max.load(), 127);
              EXPECT_EQ (pad.page().maxButton.title, "max: 100");
          } },
        { "hue is not rounded", [] (ViewModel::SetupView& p) { return &p.colourButton; }, 0, false, 359.9f / 360.0f,
          [] (SetupPage& pad)
          {
              // The hue is kept as a float on 0..360, while the title shows whole degrees, so
              // 359.9 reads "359°"; the XY view holds the hue divided by 360.
              EXPECT_NEAR (pad.layer().hue.value.load(), 359.9f, 1e-3f);
              EXPECT_EQ (pad.page().colourButton.title, "hue: 359\xc2\xb0");
              EXPECT_NEAR (pad.view().xyView.hue.value.load(), 359.9f / 360.0f, 1e-5f);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetupPage pad;
        // commonChannel is set before the control and the button are chosen, so the slider reads
        // the value that the setting makes current.
        pad.layer().commonChannel.set (c.useOne);
        pad.choose (pad.page().controlSwitch, c.control);
        pad.click (*c.button (pad.page()));
        pad.slide (c.position);
        c.expect (pad);
    }
}

/** "-" and "+" write the layer as a slider move does, and stop at the range's ends. */
TEST (LayerEditor, StepsWriteTheValueAndStopAtTheEnds)
{
    struct Case
    {
        std::uint8_t start;
        int direction;
        std::uint8_t expected;
        float position;
    };

    // 21 steps to 22 or 20, while 127 and 0 stay put, because a step never leaves the 0..127
    // range.
    for (const auto& c : { Case { 21, +1, 22, 22.0f / 127.0f }, Case { 21, -1, 20, 20.0f / 127.0f },
                           Case { 127, +1, 127, 1.0f }, Case { 0, -1, 0, 0.0f } })
    {
        SCOPED_TRACE (int (c.start));
        SetupPage pad;
        pad.layer().x.cc = c.start;
        // Writing the field alone does not refresh the page; action.perform() signals the change
        // so the slider and the titles follow.
        pad.layer().x.action.perform();
        pad.click (pad.page().ccButton);
        pad.stepBy (c.direction);

        EXPECT_EQ (pad.layer().x.cc.load(), c.expected);
        EXPECT_FLOAT_EQ (pad.page().parameterSlider.position, c.position);
        EXPECT_EQ (pad.page().ccButton.title, "cc: " + std::to_string (c.expected));
    }
}

/** The output's type, curve and smoothing: the same slider and steps, titles in their words. */
TEST (LayerEditor, TypeCurveAndSmoothingAreEditedOnTheSameSlider)
{
    struct Case
    {
        const char* name;
        Button* (*button) (ViewModel::SetupView&);
        std::uint64_t control;
        float position;  // a slider move, then a "+"
        const char* sliderTitle;
        std::function<void (SetupPage&)> expect;
    };

    const std::vector<Case> cases {
        { "X's types end before note", [] (ViewModel::SetupView& p) { return &p.typeButton; }, 0, 1.0f, "channel pressure",
          [] (SetupPage& pad)
          {
              EXPECT_EQ (pad.page().parameterSlider.max, 4.0f);
              EXPECT_EQ (pad.layer().x.type.load(), (std::uint8_t) OutputType::channelPressure);
              EXPECT_EQ (pad.page().typeButton.title, "type: channel pressure");
          } },
        { "the hit's last type is note", [] (ViewModel::SetupView& p) { return &p.typeButton; }, 2, 0.95f, "note",
          [] (SetupPage& pad)
          {
              EXPECT_EQ (pad.layer().hit.type.load(), (std::uint8_t) OutputType::note);
              // With the hit's type set to note, the cc button shows the hit's controller number,
              // 23, as its note.
              EXPECT_EQ (pad.page().ccButton.title, "note: 23") << "the controller number is the note's";
          } },
        { "a curve steps by 0.05", [] (ViewModel::SetupView& p) { return &p.curveButton; }, 1, 0.25f, "-0.45",
          [] (SetupPage& pad)
          {
              EXPECT_FLOAT_EQ (pad.layer().y.curve.load(), -0.45f);
              EXPECT_EQ (pad.page().curveButton.title, "curve: -0.45");
          } },
        { "smoothing steps by 10 ms", [] (ViewModel::SetupView& p) { return &p.smoothButton; }, 0, 0.06f, "130 ms",
          [] (SetupPage& pad)
          {
              EXPECT_EQ (pad.layer().x.smoothing.load(), 130.0f);
              EXPECT_EQ (pad.page().smoothButton.title, "smooth: 130 ms");
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetupPage pad;
        // Zero smoothing reads "off" instead of "0 ms".
        EXPECT_EQ (pad.page().smoothButton.title, "smooth: off");
        pad.choose (pad.page().controlSwitch, c.control);
        pad.click (*c.button (pad.page()));
        pad.slide (c.position);
        pad.stepBy (+1);
        EXPECT_EQ (pad.page().parameterSlider.title, c.sliderTitle);
        c.expect (pad);
    }
}

TEST (LayerEditor, TheNumberButtonEditsAnNrpnParameterAndA14BitControllerBelow32)
{
    SetupPage pad;
    pad.layer().x.type = (std::uint8_t) OutputType::nrpn;
    pad.layer().x.action.perform();
    pad.click (pad.page().ccButton);
    // An NRPN parameter number has 14 bits, so the slider runs from 0 to 16383; the step then
    // takes it from 21 to 22.
    EXPECT_EQ (pad.page().parameterSlider.max, 16383.0f);
    pad.stepBy (+1);
    EXPECT_EQ (pad.layer().x.parameter.load(), 22);
    EXPECT_EQ (pad.page().ccButton.title, "nrpn: 22");

    pad.layer().x.type = (std::uint8_t) OutputType::cc14;
    pad.layer().x.cc = 40;
    pad.layer().x.action.perform();
    // A 14-bit controller is limited to the numbers below 32, so a stored 40 shows as 31 on the
    // slider and on the button.
    EXPECT_EQ (pad.page().parameterSlider.max, 31.0f);
    EXPECT_EQ (pad.page().ccButton.title, "cc: 31");
}

TEST (LayerEditor, ParameterButtonsFollowTheOverridesOfLayersOtherThanTheMainOne)
{
    SetupPage pad;
    pad.loadFourLayers();
    auto& page = pad.page();
    const auto enabled = [&page]
    {
        return std::vector<bool> { page.channelButton.enabled, page.ccButton.enabled, page.minButton.enabled,
                                   page.maxButton.enabled, page.colourButton.enabled, page.useOneButton.enabled };
    };

    // Layers 0 and 1 get the same X overrides: channel, min and max on, cc off.
    for (size_t i = 0; i < 2; ++i)
    {
        auto& x = pad.layer (i).x;
        x.override_channel.set (true);
        x.override_cc.set (false);
        x.override_min.set (true);
        x.override_max.set (true);
    }

    pad.model().main.performer.currentLayer.set (0);
    pad.settle();
    // On the main layer every button is enabled, whatever its override flags say.
    EXPECT_EQ (enabled(), std::vector<bool> (6, true));

    pad.model().main.performer.currentLayer.set (1);
    pad.settle();
    // On layer 1 the cc button is disabled because it follows the main layer, and use-one is
    // disabled as well.
    EXPECT_EQ (enabled(), (std::vector<bool> { true, false, true, true, true, false })) << "the hue is always the layer's own";

    // Y's own override state shows while Y is selected, X's again after switching back.
    auto& y = pad.layer (1).y;
    pad.choose (page.controlSwitch, 1);
    EXPECT_FALSE (page.channelButton.enabled);
    // Y's channel override was off, so its channel button starts disabled; the click turns the
    // override on and enables the button.
    pad.click (page.overrideChannelButton);
    EXPECT_TRUE (y.override_channel.value);
    EXPECT_TRUE (page.channelButton.enabled);
    EXPECT_TRUE (page.overrideChannelButton.on.value);
    EXPECT_FALSE (page.ccButton.enabled);

    pad.choose (page.controlSwitch, 0);
    EXPECT_TRUE (page.channelButton.enabled);
    EXPECT_FALSE (page.ccButton.enabled);
    // Y's click left X's cc override as it was: the flags of each control are kept apart.
    EXPECT_FALSE (pad.layer (1).x.override_cc.value);
}

/** The buttons read what the selected output sends: where a layer follows the main layer, the
    main layer's value marked "(main)", greyed; min and max are always the layer's own and never
    greyed. The main layer's X here: 14-bit, curve 0.35, 50 ms of smoothing.
*/
TEST (LayerEditor, ButtonsShowTheSettingsInForceAndMarkTheFollowedOnes)
{
    struct Case
    {
        const char* name;
        std::uint64_t currentLayer;
        bool layerOverrides;  // layer 1's X overrides channel, cc, type, curve and smoothing
        std::vector<std::string> titles;  // ch, cc, min, max, type, curve, smooth
        std::vector<bool> enabled;
    };

    const std::vector<Case> cases {
        { "the main layer's own values", 0, false,
          { "ch: 1", "cc: 21", "min: 0", "max: 127", "type: cc 14-bit", "curve: 0.35", "smooth: 50 ms" },
          std::vector<bool> (7, true) },
        { "a layer that follows", 1, false,
          { "ch: 1 (main)", "cc: 21 (main)", "min: 10", "max: 100", "type: cc 14-bit (main)", "curve: 0.35 (main)",
            "smooth: 50 ms (main)" },
          { false, false, true, true, false, false, false } },
        { "a layer with its own values", 1, true,
          { "ch: 5", "nrpn: 21", "min: 10", "max: 100", "type: nrpn", "curve: -0.50", "smooth: off" },
          std::vector<bool> (7, true) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetupPage pad;
        // Adds layer 1 next to the main layer, so each case has a layer that can follow.
        pad.click (pad.page().layerInsertButton);
        auto& main = pad.layer (0).x;
        main.type = (std::uint8_t) OutputType::cc14;
        main.curve = 0.35f;
        main.smoothing = 50.0f;
        main.action.perform();
        auto& own = pad.layer (1).x;
        own.channel = 5;
        own.type = (std::uint8_t) OutputType::nrpn;
        own.curve = -0.5f;
        own.min = 10;
        own.max = 100;
        own.action.perform();

        // All five flags follow the case together; min and max are left out because they are
        // always the layer's own.
        for (auto* flag : { &own.override_channel, &own.override_cc, &own.override_type, &own.override_curve,
                            &own.override_smoothing })
            flag->set (c.layerOverrides);

        // The layer is selected only after the settings are written, so the settle() that follows
        // refreshes the page from the final values.
        pad.model().main.performer.currentLayer.set (c.currentLayer);
        pad.settle();

        auto& p = pad.page();
        const std::vector<Button*> buttons { &p.channelButton, &p.ccButton, &p.minButton, &p.maxButton,
                                             &p.typeButton, &p.curveButton, &p.smoothButton };
        std::vector<std::string> titles;
        std::vector<bool> enabled;

        for (const auto* button : buttons)
        {
            titles.push_back (button->title);
            enabled.push_back (button->enabled);
        }

        EXPECT_EQ (titles, c.titles);
        EXPECT_EQ (enabled, c.enabled);
    }
}

/** What the page says a following layer sends is what goes out: 14 bits on the main layer's 21. */
TEST (LayerEditor, AFollowingLayerSendsWhatItsButtonsShow)
{
    SetupPage pad;
    pad.click (pad.page().layerInsertButton);
    auto& main = pad.layer (0).x;
    main.type = (std::uint8_t) OutputType::cc14;
    main.action.perform();
    pad.layer (1).x.override_cc.set (false);
    pad.model().main.performer.currentLayer.set (1);
    pad.settle();
    ASSERT_EQ (pad.page().typeButton.title, "type: cc 14-bit (main)");
    ASSERT_EQ (pad.page().ccButton.title, "cc: 21 (main)");

    // The middle of the pad gives an MSB of 64 on controller 21, and the 14-bit type adds an LSB
    // on controller 21 + 32 = 53.
    pad.press (0.5f, 0.5f);
    pad.run (Pad::blockSize);
    EXPECT_THAT (pad.sent (21), testing::Contains (testing::Field (&CC::value, 64)));
    EXPECT_FALSE (pad.sent (21 + 32).empty()) << "the 14-bit value's LSB";
}

/** The layer editor's changes reach the engine at once: the next hit goes out on the new number. */
TEST (LayerEditor, ANewControllerNumberIsSentWithAtOnce)
{
    SetupPage pad;
    pad.choose (pad.page().controlSwitch, 2);
    pad.click (pad.page().ccButton);
    // The hit's controller number steps from 23 to 24, so the press goes out on 24 and nothing
    // goes out on Pad::ccHit.
    pad.stepBy (+1);
    pad.press (0.5f, 0.5f);
    pad.run (Pad::blockSize);
    EXPECT_THAT (pad.sent (24), testing::ElementsAre (testing::Field (&CC::value, 127)));
    EXPECT_TRUE (pad.sent (Pad::ccHit).empty());

    // The number changes while the pad is held, so the release goes out on 40, and 24 has only the
    // press.
    pad.slide (40.0f / 127.0f);
    pad.release();
    pad.run (Pad::blockSize);
    EXPECT_THAT (pad.sent (40), testing::ElementsAre (testing::Field (&CC::value, 0)));
    EXPECT_THAT (pad.sent (24), testing::SizeIs (1));
}

// Two outputs on one channel and controller drive the same synth parameter: the cc button
// shows such a number in the warning colour, on every layer that sends it.
TEST (LayerEditor, AControllerNumberSentTwiceOnAChannelShowsInTheWarningColour)
{
    SetupPage pad;
    auto& cc = pad.page().ccButton;
    // A warning needs all three at once: custom colours on, the warning colour, and off-text drawn
    // in that same colour.
    const auto warned = [&cc] { return cc.customColours && cc.colour == ViewModel::SetupView::warningColour
                                       && cc.offTextColour == cc.colour; };

    pad.click (pad.page().layerInsertButton);
    pad.model().main.performer.currentLayer.set (1);
    pad.settle();
    // Layer 1's X starts on cc 24, which no other output uses.
    EXPECT_EQ (cc.title, "cc: 24");
    EXPECT_FALSE (warned()) << "a new layer has controllers of its own";

    pad.click (cc);
    pad.slide (21.0f / 127.0f);
    EXPECT_EQ (cc.title, "cc: 21");
    EXPECT_TRUE (warned()) << "the main layer's X sends 21 on channel 1 too";

    pad.choose (pad.page().controlSwitch, 1);
    EXPECT_FALSE (warned()) << "Y sends 25";

    pad.model().main.performer.currentLayer.set (0);
    pad.settle();
    pad.choose (pad.page().controlSwitch, 0);
    EXPECT_TRUE (warned());

    // Stepping the main layer's X down to 20 ends the clash on both layers.
    pad.stepBy (-1);
    EXPECT_FALSE (warned()) << "the main layer's X moved to 20: layer 1 has 21 to itself";

    pad.loadFourLayers();
    EXPECT_TRUE (warned()) << "a stored project whose layers share their controllers";
}

} // namespace
} // namespace morvane::test
