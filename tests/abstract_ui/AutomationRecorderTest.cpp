/*
 * Tests AutomationRecorderOnly, which samples an atomic float into a curve while record is true,
 * and AutomationRecorder, which also plays the curve back into the value while play is true and
 * nothing is recording. Each processTick call is one tick, and a point is taken or played every
 * 735 ticks. Starting a recording clears the curve. Ending one appends the current value and only
 * then publishes the length in pointCount. The fixture holds the values the recorder reads and
 * writes.
 */
#include "abstract_ui/AutomationRecorder.h"
#include "abstract_ui/PerformCounter.h"

#include <gtest/gtest.h>

namespace AbstractUI
{
namespace
{

struct RecorderFixture : testing::Test
{
    void tick (AutomationRecorderOnly& recorder, std::uint64_t count)
    {
        for (std::uint64_t i = 0; i < count; ++i)
            recorder.processTick();
    }

    AtomicBoolValue record;
    AtomicBoolValue play;
    AtomicFloatValue value;
    FloatVectorValue curve;
};

TEST_F (RecorderFixture, RecordsOneSmoothedPointEvery735TicksAndEndsOnTheValue)
{
    // Stale contents that the recording must clear when it starts at construction.
    curve.values = { 9.0f, 9.0f };
    record.value = true;
    AutomationRecorderOnly recorder (record, value, curve);

    EXPECT_TRUE (curve.values.empty()) << "a recording that starts at construction clears the curve";
    // The curve already has room for 44100 points; a later test checks that recording never
    // changes this capacity.
    EXPECT_GE (curve.values.capacity(), 44100u);

    tick (recorder, 734);
    EXPECT_TRUE (curve.values.empty());

    tick (recorder, 1);
    EXPECT_EQ (curve.values, std::vector<float> { 0.0f }) << "the first point is the value itself";

    value.value = 1.0f;
    tick (recorder, 3 * 735);
    // Each point moves halfway from the last point toward the value: from 0 toward 1 it goes 0.5,
    // then 0.75, then 0.875.
    EXPECT_EQ (curve.values, (std::vector<float> { 0.0f, 0.5f, 0.75f, 0.875f }));
    EXPECT_EQ (recorder.pointCount, 0u) << "players see the length only when the recording ends";

    record.set (false);
    // Ending appends the unsmoothed value 1.0 and sets pointCount to the 5 points.
    EXPECT_EQ (curve.values, (std::vector<float> { 0.0f, 0.5f, 0.75f, 0.875f, 1.0f })) << "the last point is where it stopped";
    EXPECT_EQ (recorder.pointCount, 5u);
    // Not recording, so ticks add nothing to the curve.
    tick (recorder, 10 * 735);
    EXPECT_EQ (curve.values.size(), 5u);

    record.set (true);
    EXPECT_TRUE (curve.values.empty()) << "a new recording replaces the whole curve";
    EXPECT_EQ (recorder.pointCount, 0u);
}

/** A full curve takes no more points and tells its owner, on the recording thread; the flag
    stays as it is there (its reactions may allocate), until the gesture or the owner ends it.
*/
TEST_F (RecorderFixture, TakesNoMorePointsThan44100AndTellsItsOwnerOnce)
{
    AutomationRecorderOnly recorder (record, value, curve);
    PerformCounter recordPerforms (record.action);
    int full = 0;
    recorder.onFull = [&full] { ++full; };
    record.set (true);
    const auto capacity = curve.values.capacity();

    // Enough ticks for 44100 points plus 10 more, so the recorder reaches a full curve and goes on
    // ticking past it.
    tick (recorder, 44100 * 735 + 10 * 735);

    EXPECT_EQ (full, 1);
    EXPECT_TRUE (record.value);
    EXPECT_EQ (recordPerforms.count, 1) << "started once, never stopped by the recorder";
    EXPECT_EQ (curve.values.size(), 44100u);

    record.set (false);
    EXPECT_EQ (recorder.pointCount, 44100u) << "no last point past the room";
    EXPECT_EQ (curve.values.size(), 44100u);
    EXPECT_EQ (curve.values.capacity(), capacity) << "recording never reallocates";
}

TEST_F (RecorderFixture, PerformingRecordWithoutAChangeDoesNothing)
{
    curve.values = { 1.0f, 2.0f };
    // Constructed with record false, the recorder takes pointCount from the existing curve length.
    AutomationRecorderOnly recorder (record, value, curve);
    EXPECT_EQ (recorder.pointCount, 2u);

    // A perform with record still false must neither clear the curve nor append a point.
    record.action.perform();

    EXPECT_EQ (curve.values.size(), 2u);
    EXPECT_EQ (recorder.pointCount, 2u);
}

TEST_F (RecorderFixture, PlaysItsCurveAsALoopWhenNotRecording)
{
    curve.values = { 0.1f, 0.2f, 0.3f };
    play.value = true;
    AutomationRecorder recorder (record, play, value, curve);
    PerformCounter valuePerforms (value.action);
    std::vector<float> played;

    // Each step's 734 ticks leave the count at step; the 735th plays the next point. After the
    // third point it wraps back to the first.
    for (int step = 0; step < 5; ++step)
    {
        for (int i = 0; i < 734; ++i)
            recorder.processTick();

        EXPECT_EQ (valuePerforms.count, step) << "one point every 735 ticks";
        recorder.processTick();
        played.push_back (value.value);
    }

    EXPECT_EQ (played, (std::vector<float> { 0.1f, 0.2f, 0.3f, 0.1f, 0.2f }));
}

// Each case restarts the motion, plays seven points, and switches reverse after the second
// when flip is set: backward starts from the last point, ping plays each end once and turns,
// and a switch of reverse turns a plain loop after the point due next (as the scene's motion
// turns) but leaves a ping-pong's heading alone.
TEST_F (RecorderFixture, PlaysBackwardOrPingPongFromWhereARestartPutsIt)
{
    struct Case
    {
        const char* name;
        bool reverse;
        bool ping;
        bool flip;
        std::vector<float> expected;
    };

    const Case cases[] {
        { "forward", false, false, false, { 1, 2, 3, 4, 1, 2, 3 } },
        { "reverse", true, false, false, { 4, 3, 2, 1, 4, 3, 2 } },
        { "ping", false, true, false, { 1, 2, 3, 4, 3, 2, 1 } },
        { "ping from the end", true, true, false, { 4, 3, 2, 1, 2, 3, 4 } },
        { "turned round", false, false, true, { 1, 2, 3, 2, 1, 4, 3 } },
        { "ping keeps its heading", false, true, true, { 1, 2, 3, 4, 3, 2, 1 } },
    };

    for (const auto& c : cases)
    {
        curve.values = { 1.0f, 2.0f, 3.0f, 4.0f };
        play.value = true;
        AutomationRecorder recorder (record, play, value, curve);
        recorder.reverse = c.reverse;
        recorder.ping = c.ping;
        // restart places the play position from reverse and ping, as the cases' expected sequences
        // require.
        recorder.restart();
        std::vector<float> played;

        for (int step = 0; step < 7; ++step)
        {
            // The flip happens after two points have played. In "turned round", 3 still plays
            // next, then the loop runs backward: 2, 1, then wraps to 4, 3.
            if (step == 2 && c.flip)
                recorder.reverse = ! recorder.reverse;

            for (int i = 0; i < 735; ++i)
                recorder.processTick();

            played.push_back (value.value);
        }

        EXPECT_EQ (played, c.expected) << c.name;
    }
}

TEST_F (RecorderFixture, ACurveShortenedWhilePlayingStartsAgainFromItsFirstPoint)
{
    curve.values = { 0.1f, 0.2f, 0.3f, 0.4f };
    play.value = true;
    AutomationRecorder recorder (record, play, value, curve);
    // Position 3 lies past the shortened two-point curve, so the next play starts again at index 0
    // and leaves playIndex at 1.
    recorder.playIndex = 3;

    curve.set ({ 0.7f, 0.8f });

    for (int i = 0; i < 735; ++i)
        recorder.processTick();

    EXPECT_EQ (value.value, 0.7f);
    EXPECT_EQ (recorder.playIndex, 1u);
}

TEST_F (RecorderFixture, RecordingSuspendsPlaybackAndRestartsItAtTheFirstPoint)
{
    curve.values = { 0.5f };
    play.value = true;
    AutomationRecorder recorder (record, play, value, curve);
    recorder.playIndex = 1;

    // Recording takes over from playback: both 735-tick periods record 0.25 (the first point is
    // the value, and half-way from 0.25 to 0.25 is still 0.25), and no point of the curve is
    // played.
    record.set (true);
    value.value = 0.25f;

    for (int i = 0; i < 2 * 735; ++i)
        recorder.processTick();

    EXPECT_EQ (curve.values, (std::vector<float> { 0.25f, 0.25f })) << "recorded, not played";

    record.set (false);
    // Ending the recording resets playback to the first point and appends 0.25 as a third point.
    EXPECT_EQ (recorder.playIndex, 0u);
    EXPECT_EQ (recorder.pointCount, 3u) << "and the value where it stopped";
}

} // namespace
} // namespace AbstractUI
