/*
 * Tests ExtendedAutomationPlayer, which plays the curve held by an AutomationRecorderOnly back
 * into the same value the recorder records from, following the options in
 * AutomationChannelSettings. PlayerFixture wires the record flag, output value, curve, recorder
 * and player together. It fills the curve with each point's own index, so every output names the
 * point that was played. steps ticks the recorder and then the player, and samples the output once
 * per step. The parameterised Playback cases list the expected outputs per option, and the
 * remaining tests cover reversing, triggering, recording, out-of-range positions and an empty
 * curve.
 */
#include "abstract_ui/ExtendedAutomationPlayer.h"
#include "abstract_ui/PerformCounter.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

namespace AbstractUI
{
namespace
{

/** A motion whose points are their own indices, so the output names the point played. */
struct PlayerFixture
{
    explicit PlayerFixture (size_t numPoints)
    {
        curve.values.resize (numPoints);
        std::iota (curve.values.begin(), curve.values.end(), 0.0f);
        recorder.pointCount = numPoints;  // as if the curve had been there when the recorder was made
        // This is assigned directly, so play's action is not performed.
        settings.play.value = true;
    }

    std::vector<float> steps (int count)
    {
        std::vector<float> outputs;

        for (int step = 0; step < count; ++step)
        {
            // Each step runs 735 ticks of the recorder followed by the player and then takes one
            // sample; at speed 1 the cases expect each step to advance playback by one point.
            for (int i = 0; i < 735; ++i)
            {
                recorder.processTick();
                player.processTick();
            }

            outputs.push_back (value.value);
        }

        return outputs;
    }

    AtomicBoolValue record;
    AtomicFloatValue value;
    FloatVectorValue curve;
    AutomationChannelSettings settings;
    // Members are built in declaration order, so record, value and curve exist before the recorder
    // refers to them, and the recorder exists before the player.
    AutomationRecorderOnly recorder { record, value, curve };
    ExtendedAutomationPlayer player { recorder, settings };
};

struct PlaybackCase
{
    std::string name;
    size_t numPoints;
    std::function<void (AutomationChannelSettings&)> configure;
    std::vector<float> expected;
};

struct Playback : testing::TestWithParam<PlaybackCase>
{
};

TEST_P (Playback, PlaysThePointsInOrder)
{
    const auto& param = GetParam();
    PlayerFixture fixture (param.numPoints);
    // configure changes only the settings, and it runs before the first step.
    param.configure (fixture.settings);

    EXPECT_EQ (fixture.steps (static_cast<int> (param.expected.size())), param.expected);
}

std::vector<float> rangeCase()
{
    // A range from 0.25 to 0.75 of 100 points covers points 25 to 74. The first sample is still
    // point 0, then playback runs 25 to 74 and wraps back to 25.
    std::vector<float> expected { 0.0f };

    for (int point = 25; point < 75; ++point)
        expected.push_back (static_cast<float> (point));

    expected.push_back (25.0f);
    return expected;
}

// Each case lists one output per step. PingPong repeats each end point (3, 3 and 1, 1) and does
// not reach 0 again. Speed2 moves two points per step (0, 2, 0, 2). In the Mix case each expected
// output equals the previous output plus half the point, for example 0.5 + 0.5 × 2 = 1.5. With
// loop off, the last point 2 is held.
INSTANTIATE_TEST_SUITE_P (
    ExtendedAutomationPlayer, Playback,
    testing::Values (
        PlaybackCase { "Loop", 4, [] (auto&) {}, { 0, 1, 2, 3, 0, 1 } },
        PlaybackCase { "PingPong", 4, [] (auto& s) { s.ping.set (true); },
                       { 0, 1, 2, 3, 3, 2, 1, 1, 2, 3, 3, 2, 1, 1 } },
        // Reversing from the start jumps to the top of the range, which reads the last point.
        PlaybackCase { "Reverse", 4, [] (auto& s) { s.reverse.value = true; }, { 0, 3, 3, 2, 1, 3, 3, 2 } },
        PlaybackCase { "Speed2", 4, [] (auto& s) { s.speed.value = 2.0f; }, { 0, 2, 0, 2 } },
        PlaybackCase { "Range", 100,
                       [] (auto& s)
                       {
                           // Start and end are fractions of the curve length.
                           s.start.value = 0.25f;
                           s.end.value = 0.75f;
                       },
                       rangeCase() },
        PlaybackCase { "MixAddsToTheOutput", 4, [] (auto& s) { s.mix.value = 0.5f; }, { 0, 0.5f, 1.5f, 3, 3, 3.5f } },
        PlaybackCase { "LoopOffStopsAtTheEnd", 3, [] (auto& s) { s.loop.value = false; }, { 0, 1, 2, 2, 2 } }),
    morvane::test::CaseName {});

// With loop off, reaching the end clears play through its action, and that action is performed
// exactly once across six steps.
TEST (ExtendedAutomationPlayer, LoopOffClearsPlayOnceWithItsAction)
{
    PlayerFixture fixture (3);
    fixture.settings.loop.value = false;
    PerformCounter playPerforms (fixture.settings.play.action);

    fixture.steps (6);

    EXPECT_FALSE (fixture.settings.play.value);
    EXPECT_EQ (playPerforms.count, 1);
}

TEST (ExtendedAutomationPlayer, ReverseForcesTheDirectionOnEveryStep)
{
    PlayerFixture fixture (10);
    // Starting mid-curve lets the downward direction show from the very first step: 5, 4, 3.
    fixture.player.position = 5.0f;
    fixture.settings.reverse.value = true;  // stored without its action: the reactions never ran

    EXPECT_EQ (fixture.steps (3), (std::vector<float> { 5, 4, 3 }));
}

TEST (ExtendedAutomationPlayer, TriggerRestartsAtTheEndOfTheRangeWhenReversed)
{
    PlayerFixture fixture (100);
    fixture.settings.end.value = 0.5f;
    // Unlike assigning value, set performs the actions, so the trigger already sees reverse
    // switched on.
    fixture.settings.reverse.set (true);
    fixture.settings.trigger.set (true);

    // An end of 0.5 of 100 points gives a position of 50, and reverse gives a direction of -1.
    EXPECT_EQ (fixture.player.position, 50.0f);
    EXPECT_EQ (fixture.player.direction, -1.0f);
}

TEST (ExtendedAutomationPlayer, RecordingHoldsTheOutputAndItsEndRestartsAtPointZero)
{
    PlayerFixture fixture (4);
    // Three steps first, so playback is mid-curve when recording starts.
    fixture.steps (3);
    fixture.record.set (true);

    fixture.value.value = 0.25f;
    EXPECT_EQ (fixture.steps (1), std::vector<float> { 0.25f }) << "recorded, not played over";
    fixture.value.value = 0.75f;
    fixture.steps (1);

    // Ending the recording puts the position back at point 0.
    fixture.record.set (false);
    EXPECT_EQ (fixture.player.position, 0.0f);

    // The recording does not hold this value, so the samples show that the player overwrites the
    // output.
    fixture.value.value = -1.0f;
    EXPECT_EQ (fixture.steps (3), (std::vector<float> { 0.25f, 0.5f, 0.75f }))
        << "the new recording plays from its first point to the value where it stopped";
}

TEST (ExtendedAutomationPlayer, PositionsOutsideTheCurveStayInside)
{
    // NaN, negative, huge and infinite starting positions.
    for (const float position : { std::nanf (""), -7.0f, 1.0e30f, INFINITY })
    {
        PlayerFixture fixture (4);
        fixture.settings.loop.value = false;
        fixture.player.position = position;

        // Positive positions clamp to the last point, 3, and the rest clamp to 0; NaN compares
        // false, so it expects 0.
        const auto expected = position > 0.0f ? 3.0f : 0.0f;
        EXPECT_EQ (fixture.steps (1), std::vector<float> { expected }) << position;
    }
}

TEST (ExtendedAutomationPlayer, AnEmptyCurvePlaysNothing)
{
    PlayerFixture fixture (0);
    fixture.value.value = 0.5f;

    // With no points nothing overwrites the output, so it keeps 0.5.
    EXPECT_EQ (fixture.steps (2), (std::vector<float> { 0.5f, 0.5f }));
}

} // namespace
} // namespace AbstractUI
