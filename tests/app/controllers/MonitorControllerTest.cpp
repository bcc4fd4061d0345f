/*
 * Tests the message monitor panel through MonitorFixture. Clicking the view's buttons attaches the
 * monitor, running blocks lets the engine push what it sends, and refresh() copies those messages
 * into the view's text lines, which lines() reads back newest first. The cases cover the console
 * toggle with pause and clear, the wording for each kind of message, muting and resending outputs,
 * filtering by layer and by loops, and the dropped count when the ring overflows.
 * MonitorController::row is also checked on hand-built messages.
 */
#include "MonitorFixture.h"

#include <gmock/gmock.h>

namespace morvane::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

using MonitorTest = MonitorFixture;

TEST_F (MonitorTest, TheConsoleToggleShowsTheLatestMessagesNewestFirst)
{
    run (512);
    // Until the console button is clicked the monitor is detached, so blocks hand nothing over to
    // the panel.
    EXPECT_FALSE (controller.data.monitor.attached) << "hidden: nothing is handed over";

    click (view().consoleButton);
    EXPECT_TRUE (view().consoleButton.on.value);
    EXPECT_TRUE (controller.data.monitor.attached);

    // Eight steps move X from 1/8 up to 1, so each block sends a new cc 21 value: the last, 1.0,
    // reads 127, and the one before, 0.875 × 127 = 111.125, reads 111.
    for (int step = 1; step <= 8; ++step)
    {
        controls().valueX.value = (float) step / 8.0f;
        run (512);
    }

    controller.monitorController->refresh();
    const auto shown = lines();
    // The messages must be enough to fill every line the panel has.
    ASSERT_EQ (shown.size(), ViewModel::MainView::monitorLines);
    EXPECT_THAT (shown[0], HasSubstr ("ch 1   cc 21 = 127   layer M X")) << "the newest first";
    EXPECT_THAT (shown[1], HasSubstr ("cc 21 = 111"));
    // Each row starts with its time in seconds, with three decimals.
    EXPECT_THAT (shown[0], testing::MatchesRegex ("[0-9]+\\.[0-9]{3} s .*")) << "with its time";

    // While paused, refresh leaves the lines as they were, even though X moving to 0 sends a new
    // value.
    click (view().monitorPauseButton);
    controls().valueX.value = 0.0f;
    run (512);
    controller.monitorController->refresh();
    EXPECT_EQ (lines(), shown) << "paused";

    click (view().monitorClearButton);
    EXPECT_TRUE (lines().empty());

    click (view().consoleButton);
    EXPECT_FALSE (controller.data.monitor.attached);
}

TEST_F (MonitorTest, EachKindOfMessageReadsInItsOwnWords)
{
    // The group's first layer reads "M" in the rows. Its three outputs get a different type each
    // before the console is attached.
    auto& layer = *controller.data.dataModel.main.session.group.layers.front();
    layer.x.type = (std::uint8_t) OutputType::pitchBend;
    layer.y.type = (std::uint8_t) OutputType::channelPressure;
    layer.hit.type = (std::uint8_t) OutputType::note;
    click (view().consoleButton);
    controls().valueX.value = 1.0f;
    controls().valueY.value = 0.5f;
    controls().valueHit.value = 1.0f;
    run (512);
    controls().valueHit.value = 0.0f;
    // The hit goes up in the first block and down in this one, so note on comes before note off.
    run (512);

    controller.monitorController->refresh();
    const auto shown = lines();
    EXPECT_THAT (shown[0], HasSubstr ("note off 23   layer M hit"));
    EXPECT_THAT (shown[1], HasSubstr ("note on 23 = 127"));
    EXPECT_THAT (shown[2], HasSubstr ("pressure = 63   layer M Y"));
    // X at 1.0 as pitch bend reads 16383, the 14-bit top, and Y at 0.5 as pressure reads 63.
    EXPECT_THAT (shown[3], HasSubstr ("bend = 16383   layer M X"));
}

TEST_F (MonitorTest, AMutedOutputSendsNothingAndShowsMutedAndSendResendsOneOutput)
{
    click (view().consoleButton);
    run (512);
    // The mute takes effect from the next block, so a block runs before the flag is checked.
    click (view().monitorMuteButtons[0]);
    run (512);
    EXPECT_TRUE (controller.data.monitor.muted[0]) << "from the next block";

    controls().valueX.value = 0.5f;
    controls().valueY.value = 0.5f;
    // Takes the second byte of each raw message, which is the controller number for a Control
    // Change.
    const auto sentTo = [] (const std::vector<AExtras::TimedRawMIDIData>& messages)
    {
        std::vector<int> controllers;

        for (const auto& m : messages)
            controllers.push_back (m.bytes[1]);

        return controllers;
    };
    // With X muted, only Y's controller 22 reaches the host.
    EXPECT_THAT (sentTo (run (512)), testing::AllOf (testing::Contains (22), Not (testing::Contains (21)))) << "Y, not X";

    controller.monitorController->refresh();
    // A muted message is still monitored, marked "muted".
    EXPECT_THAT (lines(), testing::Contains (HasSubstr ("cc 21 = 63   layer M X   pad   muted")));
    EXPECT_THAT (lines(), testing::Contains (testing::AllOf (HasSubstr ("cc 22 = 63"), Not (HasSubstr ("muted")))));

    // "send" goes through the mute: it is the user's own choice of controller.
    click (view().monitorSendButtons[0]);
    // Sending outputs 0 and 2 resends X and hit: exactly two messages, X's last value 63 with
    // status 0xB0 (channel 1), then controller 23.
    click (view().monitorSendButtons[2]);
    const auto& resent = run (512);
    ASSERT_EQ (resent.size(), 2u);
    EXPECT_EQ (resent[0].bytes, (std::array<std::uint8_t, 3> { 0xB0, 21, 63 }));
    EXPECT_EQ (resent[1].bytes[1], 23);
    // A second block sends nothing, so each send goes out once.
    EXPECT_TRUE (run (512).empty()) << "once";

    click (view().monitorMuteButtons[0]);
    run (512);
    EXPECT_FALSE (controller.data.monitor.muted[0]);
}

TEST (MonitorRows, AWholeMessageIsOneRowWithItsSource)
{
    using Kind = MonitoredMessage::Kind;
    using Source = MonitoredMessage::Source;

    struct Case
    {
        MonitoredMessage message;
        const char* row;
    };

    // Field order: time, kind, channel, number, value, layer, output, source, muted. Layer 0 reads
    // "M" and any other layer its number, 255 included; the stage source reads "auto"; a 14-bit cc
    // names both controllers, 19/51.
    const Case cases[] = {
        { { 0.0, Kind::cc14, 3, 19, 9823, 2, MonitoredMessage::y, Source::loop, false }, "ch 3   cc 19/51 14-bit 9823   layer 2 Y   loop" },
        { { 0.0, Kind::nrpn, 16, 300, 8191, 0, MonitoredMessage::x, Source::host, false }, "ch 16   nrpn 300 = 8191   layer M X   host" },
        { { 0.0, Kind::nrpn, 1, 16383, 0, 1, MonitoredMessage::x, Source::pad, true }, "ch 1   nrpn 16383 = 0   layer 1 X   pad   muted" },
        { { 0.0, Kind::pitchBend, 1, 0, 8192, 0, MonitoredMessage::x, Source::stage, false }, "ch 1   bend = 8192   layer M X   auto" },
        { { 0.0, Kind::noteOn, 2, 60, 100, 0, MonitoredMessage::hit, Source::send, false }, "ch 2   note on 60 = 100   layer M hit   send" },
        { { 0.0, Kind::cc, 1, 21, 127, 255, MonitoredMessage::x, Source::pad, false }, "ch 1   cc 21 = 127   layer 255 X   pad" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MonitorController::row (c.message), c.row);
}

TEST_F (MonitorTest, TheFilterShowsEveryLayerOrTheCurrentOneAndCanHideLoops)
{
    click (view().consoleButton);
    auto& monitor = controller.data.monitor;
    // Pushes a cc 21 message straight into the monitor, with a one-digit value so each row can be
    // told apart by its value.
    const auto push = [&monitor] (std::uint8_t layer, MonitoredMessage::Source source, std::uint16_t value)
    { monitor.push ({ 0.0, MonitoredMessage::Kind::cc, 1, 21, value, layer, MonitoredMessage::x, source, false }); };

    push (0, MonitoredMessage::Source::pad, 1);
    push (1, MonitoredMessage::Source::loop, 2);
    push (0, MonitoredMessage::Source::loop, 3);
    controller.monitorController->refresh();
    // Joins the digit after "= " of each shown row, newest first: the three pushes give "321".
    const auto values = [this]
    {
        std::string shown;

        for (const auto& line : lines())
            shown += line.substr (line.find ("= ") + 2, 1);

        return shown;
    };
    EXPECT_EQ (values(), "321");

    // Index 1 shows only the current layer, M, which hides value 2 from layer 1.
    view().monitorLayerSwitch.hitIndex = 1;
    view().monitorLayerSwitch.hitUp.perform();
    EXPECT_EQ (values(), "31") << "the current layer, M";

    // Hiding loops also removes value 3, a loop message on layer M.
    click (view().monitorLoopsButton);
    EXPECT_EQ (values(), "1") << "without what loops play";

    view().monitorLayerSwitch.hitIndex = 0;
    view().monitorLayerSwitch.hitUp.perform();
    EXPECT_EQ (values(), "1");
    click (view().monitorLoopsButton);
    EXPECT_EQ (values(), "321") << "the filter hides, it does not forget";
}

TEST_F (MonitorTest, ADroppedCountShowsWhenTheRingOverflowed)
{
    click (view().consoleButton);

    // Ten more pushes than the ring holds, with nothing taken, leave ten counted as dropped.
    for (std::uint64_t n = 0; n < MessageMonitor::capacity + 10; ++n)
        controller.data.monitor.push ({});

    controller.monitorController->refresh();
    EXPECT_EQ (view().monitorDroppedLabel.text, "dropped: 10");
}

} // namespace
} // namespace morvane::test
