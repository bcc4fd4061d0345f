/*
 * Tests tap tempo, the tempo slider, host tempo and when a take captures the tempo. It also covers
 * the range and speed sliders with their motions, the tempo and time text, and parts of the scene
 * editor. Tapping replaces the tap's clock with a field the test moves and stops its timer. waitMs
 * then calls timeoutStep once for each 33 ms boundary the clock crosses, so timeouts happen
 * exactly as often as real time would cause them.
 */
#include "PadFixture.h"

#include "aextras/TextFormatters.h"

#include <gmock/gmock.h>

#include <cmath>

namespace morvane::test
{
namespace
{

/** The scene editor's tempo tap, with a clock and 33 ms timeout steps driven by the test
    instead of the time and its timer.
*/
struct Tapping : public Pad
{
    Tapping()
    {
        // With the timer stopped, only waitMs runs timeout checks, so a test fully controls when a
        // series ends.
        tempoTap().timer.stop();
        tempoTap().clock = [this] { return now; };
    }

    TempoTap& tempoTap() { return processor->controller.sceneEditor->timingController.tempoTap; }

    void tap()
    {
        click (view().tapButton);
    }

    /** Some time passes: the clock moves on and the timeout check runs as often as it would. */
    void waitMs (double ms)
    {
        // The step count is the number of stepMs boundaries crossed. Example: from 1000.25 with a
        // wait of 495, floor (1495.25 / 33) - floor (1000.25 / 33) = 45 - 30 = 15 steps.
        const auto steps = (int) (std::floor ((now + ms) / TempoTap::stepMs) - std::floor (now / TempoTap::stepMs));
        now += ms;

        for (int i = 0; i < steps; ++i)
            tempoTap().timeoutStep();

        settle();
    }

    void wait (int steps) { waitMs (steps * TempoTap::stepMs); }

    float tempo() { return model().main.session.tempo.value; }

    // The clock starts off the 33 ms grid, and a wait's step count depends on that phase.
    double now = 1000.25;
};

// Four taps 495 ms apart give 60000 / 495 = 121.21 BPM, shown to one decimal. The button counts
// the taps.
TEST (TapTempo, FourTaps495MsApartSetTheTempoOnTheSlider)
{
    Tapping pad;
    std::vector<std::string> titles;

    for (int i = 0; i < 4; ++i)
    {
        if (i > 0)
            pad.wait (15);

        pad.tap();
        titles.push_back (pad.view().tapButton.title);
    }

    EXPECT_EQ (titles, (std::vector<std::string> { "1", "2", "3", "4" }));
    EXPECT_FLOAT_EQ (pad.tempo(), 60000.0f / 495.0f);
    EXPECT_EQ (pad.view().tempoSlider.title, "121.2 BPM");
}

// The tempo is the mean of the series' tempi, each measured to a fraction of a millisecond:
// no 33 ms grid between the taps.
TEST (TapTempo, TheTempoFollowsTheMeasuredIntervals)
{
    struct Case
    {
        std::vector<double> intervalsMs;
        float bpm;
    };

    // The fifth row averages per-interval tempi, not intervals: 150, 150, 150 and 100 make 137.5.
    // Half-millisecond intervals come out at 480, the same as taps at one instant.
    const Case cases[] {
        { { 500.0, 500.0, 500.0 }, 120.0f },
        { { 510.0, 510.0, 510.0 }, 60000.0f / 510.0f },
        { { 499.6, 500.3, 500.1 }, 120.0f },
        { { 480.0, 520.0, 500.0 }, (125.0f + 60000.0f / 520.0f + 120.0f) / 3.0f },
        { { 400.0, 400.0, 400.0, 600.0 }, (3.0f * 150.0f + 100.0f) / 4.0f },
        { { 0.5, 0.5, 0.5 }, 480.0f },
        { { 1900.0, 1900.0, 1900.0 }, 60000.0f / 1900.0f },
    };

    for (const auto& c : cases)
    {
        Tapping pad;
        pad.tap();

        for (const auto interval : c.intervalsMs)
        {
            pad.waitMs (interval);
            pad.tap();
        }

        // 0.05 BPM is tight enough to show that sub-millisecond differences are measured and not
        // rounded to the step grid.
        EXPECT_NEAR (pad.tempo(), c.bpm, 0.05f) << c.intervalsMs.front() << " ms first";
    }
}

// Two or three taps set no tempo, so the default 120 stays. With 60 steps since the last tap the
// count is still shown; the 61st step clears the count and the list of tempi.
TEST (TapTempo, TwoOrThreeTapsNeverChangeTheTempoAndAPauseEndsTheSeries)
{
    for (int taps : { 2, 3 })
    {
        Tapping pad;

        for (int i = 0; i < taps; ++i)
        {
            pad.tap();
            pad.wait (10);
        }

        EXPECT_EQ (pad.tempo(), 120.0f) << taps;
        pad.wait (50);
        EXPECT_EQ (pad.view().tapButton.title, std::to_string (taps)) << "60 steps after the last tap";
        pad.wait (1);
        EXPECT_EQ (pad.view().tapButton.title, "tap");
        EXPECT_EQ (pad.tempoTap().tapCount, 0u);
        EXPECT_TRUE (pad.tempoTap().bpmList.empty());
    }
}

// Four taps with no time between them give 480, the top of the tapped range.
TEST (TapTempo, TapsAtOneInstantCountAsTheFastestTempo)
{
    Tapping pad;

    for (int i = 0; i < 4; ++i)
        pad.tap();

    EXPECT_EQ (pad.tempo(), 480.0f);
}

// Positions 80 / 280 for 120 and 1.0 for 320 place the slider linearly over 40 to 320 BPM. With
// host tempo on and no play head, the shown 0 BPM falls below the range, so the position goes
// negative.
TEST (TimingPanel, TheSliderTheHostSwitchAndTheTouchDown)
{
    Pad pad;
    auto& view = pad.view();
    EXPECT_EQ (view.tempoSlider.title, "120 BPM");
    EXPECT_FLOAT_EQ (view.tempoSlider.position, 80.0f / 280.0f);
    EXPECT_FALSE (view.timingReverseButton.enabled) << "the scene's own settings are used";

    view.tempoSlider.position = 1.0f;
    view.tempoSlider.valueSet.perform();
    EXPECT_EQ (pad.model().main.session.tempo.value, 320.0f);
    EXPECT_EQ (view.tempoSlider.title, "320 BPM");

    pad.click (view.hostTempoButton);
    EXPECT_TRUE (pad.model().main.session.hostTempo.value);
    EXPECT_FALSE (view.tempoSlider.enabled);
    EXPECT_FALSE (view.tapButton.enabled);
    EXPECT_EQ (view.tempoSlider.title, "0 BPM");
    EXPECT_LT (view.tempoSlider.position, 0.0f);
}

// The play head's tempo is stored even while host tempo is off, but only shown once it is on. A
// negative tempo keeps the last one. A touch in loop mode writes the host's 140 into the scene's
// initial tempo.
TEST (HostTempo, ThePlayHeadsTempoIsShownAndCapturedWhileHostIsOn)
{
    Pad pad;
    TestPlayHead head;
    pad.processor->setPlayHead (&head);
    auto& view = pad.view();

    head.bpm = 98.5;
    pad.run (Pad::blockSize);
    pad.settle();
    EXPECT_EQ (pad.model().hostTempoValue.value, 98.5f);
    EXPECT_EQ (view.tempoSlider.title, "120 BPM") << "the own tempo is in force while host is off";

    pad.click (view.hostTempoButton);
    EXPECT_EQ (view.tempoSlider.title, "98.5 BPM");

    head.bpm = 140.0;
    pad.run (Pad::blockSize);
    pad.settle();
    EXPECT_EQ (view.tempoSlider.title, "140 BPM");

    head.bpm = -1.0;
    pad.run (Pad::blockSize);
    pad.settle();
    EXPECT_EQ (pad.model().hostTempoValue.value, 140.0f) << "a play head without a tempo keeps the last";
    EXPECT_EQ (view.tempoSlider.title, "140 BPM");

    pad.choose (view.holdModeSwitch, 2);
    pad.press (0.5f, 0.5f);
    EXPECT_EQ (pad.scene().initialTempo.value, 140.0f);
    pad.processor->setPlayHead (nullptr);
}

// A take is played back at the tempo it was recorded at: only a touch that starts one records
// the tempo in force; a touch in "off" or "hold", and a release, leave the scene's tempo.
TEST (TimingPanel, TheTempoIsCapturedWhenATakeStarts)
{
    // Hold modes 0 ("off") and 1 ("hold") capture nothing; 2 and 3 start a take and capture the
    // tempo in force.
    const std::pair<std::uint64_t, bool> modes[] { { 0, false }, { 1, false }, { 2, true }, { 3, true } };

    for (const auto& [mode, captured] : modes)
    {
        Pad pad;
        pad.choose (pad.view().holdModeSwitch, mode);
        pad.model().main.session.tempo.set (100.0f);
        pad.press (0.5f, 0.5f);
        pad.drag (0.6f, 0.6f);
        // 120 is the session's starting tempo, so an uncaptured scene still holds it.
        EXPECT_EQ (pad.scene().initialTempo.value, captured ? 100.0f : 120.0f) << "hold mode " << mode;

        pad.model().main.session.tempo.set (90.0f);
        pad.release();
        EXPECT_EQ (pad.scene().initialTempo.value, captured ? 100.0f : 120.0f) << "a release captures nothing";
    }
}

/** A user's drag on one of the timing panel's sliders, as its view gives it. */
void holdSlider (Pad& pad, AbstractUI::ViewModel::Slider& slider, float position)
{
    // The slider sends its change and set before the touch-down, and settle runs the updates
    // queued on the message thread.
    slider.position = position;
    slider.valueChanged.perform();
    slider.valueSet.perform();
    slider.touched = true;
    slider.touchChanged.perform();
    pad.settle();
}

void letGo (Pad& pad, AbstractUI::ViewModel::Slider& slider)
{
    slider.touched = false;
    slider.touchChanged.perform();
    pad.settle();
}

// Speed follows 4 x position in these cases: 0.25 gives 1x, 0.5 gives 2x and 0.75 gives 3x.
TEST (PlaybackRange, SlidersEditTheScenesRangeAndSpeedAndShowChangesFromAnyThread)
{
    Pad pad;
    auto& view = pad.view();
    auto& settings = pad.scene().automationData.settings;
    EXPECT_EQ (view.minSlider.title, "min 0%");
    EXPECT_EQ (view.speedSlider.title, "speed 1x");

    holdSlider (pad, view.minSlider, 0.25f);
    holdSlider (pad, view.maxSlider, 0.75f);
    holdSlider (pad, view.speedSlider, 0.5f);
    EXPECT_EQ (settings.start.value, 0.25f);
    EXPECT_EQ (settings.end.value, 0.75f);
    EXPECT_EQ (settings.speed.value, 2.0f);
    EXPECT_EQ (pad.model().main.controls.speed.value, 2.0f) << "the performance value follows";
    EXPECT_EQ (view.maxSlider.title, "max 75%");
    EXPECT_EQ (view.speedSlider.title, "speed 2x");
    EXPECT_EQ (PlaybackSlider::titleFor ("speed", 0.3f, true), "speed 0.3x");
    EXPECT_EQ (PlaybackSlider::titleFor ("speed", 1.5f, true), "speed 1.5x");

    // A value set on another thread reaches the slider only once the message thread runs its queue
    // in settle.
    std::thread ([&] { settings.speed.set (3.0f); }).join();
    EXPECT_EQ (view.speedSlider.title, "speed 2x") << "not from the other thread";
    pad.settle();
    EXPECT_EQ (view.speedSlider.title, "speed 3x");
    EXPECT_EQ (view.speedSlider.position, 0.75f);

    pad.click (view.minInitButton);
    pad.click (view.maxInitButton);
    pad.click (view.speedOneButton);
    EXPECT_EQ (settings.start.value, 0.0f);
    EXPECT_EQ (settings.end.value, 1.0f);
    EXPECT_EQ (settings.speed.value, 1.0f);
    EXPECT_EQ (view.speedSlider.position, 0.25f);
}

// ">" arms the automation: it records while its slider is held, stops when the switch goes off
// or the editor goes with the scene, and plays what it took while the slider is let go.
TEST (PlaybackRange, ASliderWithItsSwitchOnRecordsWhileHeldAndPlaysAfterwards)
{
    // The curve starts as {9} so that a recording shows up as a change in its size and contents.
    Pad pad;
    auto& view = pad.view();
    auto& scene = pad.scene();
    auto& curve = scene.automationData.automation_speed;
    curve.set ({ 9.0f });

    holdSlider (pad, view.speedSlider, 0.5f);
    letGo (pad, view.speedSlider);
    EXPECT_EQ (curve.copy().size(), 1u) << "nothing records while \">\" is off";

    pad.click (view.speedMotionButton);
    EXPECT_TRUE (scene.automationData.enableMotionSpeed.value);
    holdSlider (pad, view.speedSlider, 0.125f);
    EXPECT_TRUE (scene.recordSpeedAutomation.value);
    // At one point per 735 samples, each 735 * 4 run adds about four points: 0.5x from the first
    // hold, then 2x from the second. That gives at least seven points, starting at 0.5 and ending
    // near 2.
    pad.run (735 * 4);
    holdSlider (pad, view.speedSlider, 0.5f);
    pad.run (735 * 4);
    letGo (pad, view.speedSlider);
    EXPECT_FALSE (scene.recordSpeedAutomation.value);

    const auto recorded = curve.copy();
    ASSERT_GE (recorded.size(), 7u);
    EXPECT_EQ (recorded.front(), 0.5f);
    EXPECT_GT (recorded.back(), 1.9f);

    std::vector<float> played;

    // One 735-sample block per point plays the curve once through, so the played values must be
    // the recorded ones in some order.
    for (size_t i = 0; i < recorded.size(); ++i)
    {
        pad.run (735);
        played.push_back (scene.automationData.settings.speed.value);
    }

    EXPECT_TRUE (std::is_permutation (played.begin(), played.end(), recorded.begin())) << "one whole loop";
    pad.settle();
    EXPECT_EQ (view.speedSlider.title, PlaybackSlider::titleFor ("speed", played.back(), true));

    holdSlider (pad, view.speedSlider, 0.25f);
    // Turning ">" off while the slider is still held stops the recording at once.
    pad.click (view.speedMotionButton);
    EXPECT_FALSE (scene.recordSpeedAutomation.value) << "switched off while held";

    pad.click (view.speedMotionButton);
    EXPECT_TRUE (scene.recordSpeedAutomation.value);
    // Changing the scene rebuilds the editor, and the new one does not record until the slider is
    // touched again.
    pad.model().main.performer.currentScene.set (0);
    EXPECT_FALSE (scene.recordSpeedAutomation.value) << "a new editor records from the next touch only";
    letGo (pad, view.speedSlider);
}

TEST (TextFormatters, TempoAndTime)
{
    // 99.95f is stored just below 99.95, so it shows as 99.9. Likewise 1.05f shows as 1.04. Times
    // under a second are whole milliseconds, -1 gives empty text, and from one second on they show
    // two decimals.
    const std::vector<std::pair<float, std::string>> tempi {
        { 120.0f, "120 BPM" }, { 121.2121f, "121.2 BPM" }, { 99.95f, "99.9 BPM" }, { 0.0f, "0 BPM" }, { 320.0f, "320 BPM" },
    };
    const std::vector<std::pair<float, std::string>> times {
        { -1.0f, "" },       { 0.0f, "0 ms" },      { 0.25f, "250 ms" },    { 0.5f, "500 ms" },     { 0.999f, "999 ms" },
        { 1.0f, "1.00 s" },  { 1.01f, "1.00 s" },   { 1.05f, "1.04 s" },    { 1.5f, "1.50 s" },     { 10.25f, "10.25 s" },
    };

    for (const auto& [bpm, text] : tempi)
        EXPECT_EQ (AExtras::getTempoString (bpm), text) << bpm;

    for (const auto& [seconds, text] : times)
        EXPECT_EQ (AExtras::getTimeString (seconds), text) << seconds;
}

TEST (SceneEditor, TransitionTimeAndItsOverrideOnTheMainAndOtherScenes)
{
    Pad pad;
    auto& view = pad.view();
    pad.scene().transitionTime.set (0.25f);
    EXPECT_EQ (view.transitionSlider.title, "transition: 250 ms");
    EXPECT_FALSE (view.overrideTransitionButton.enabled) << "the main scene has nothing to override";
    EXPECT_TRUE (view.transitionSlider.enabled);
}

// A host trigger lights both trigger buttons. The loop waits up to a second for the flash to end.
// A double hit on the hold-mode switch empties the X and Y motion.
TEST (SceneEditor, TriggerFlashesItsButtonsAndDoubleClickEmptiesTheMotion)
{
    Pad pad;
    auto& view = pad.view();
    pad.scene().automationData.automation_X.set ({ 0.1f, 0.2f });
    pad.scene().automationData.automation_Y.set ({ 0.3f, 0.4f });

    pad.automate (5, 1.0f);
    EXPECT_TRUE (view.triggerButton.on.value) << "a host's trigger flashes too";
    EXPECT_TRUE (view.s_triggerButton.on.value);

    for (int i = 0; i < 100 && view.triggerButton.on.value; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    EXPECT_FALSE (view.triggerButton.on.value);
    EXPECT_FALSE (view.s_triggerButton.on.value);

    view.holdModeSwitch.doubleHit.perform();
    EXPECT_TRUE (pad.scene().automationData.automation_X.copy().empty());
    EXPECT_TRUE (pad.scene().automationData.automation_Y.copy().empty());
}

TEST (SceneEditor, OnceClearsPingAndReverse)
{
    Pad pad;
    pad.click (pad.view().reverseButton);
    pad.click (pad.view().pingButton);
    // Choosing "once" (mode 3) switches reverse and ping off, and the small hold-mode button shows
    // "1".
    pad.choose (pad.view().holdModeSwitch, 3);

    EXPECT_FALSE (pad.scene().automationData.settings.reverse.value);
    EXPECT_FALSE (pad.scene().automationData.settings.ping.value);
    EXPECT_EQ (pad.view().s_holdModeButton.title, "1");
}

} // namespace
} // namespace morvane::test
