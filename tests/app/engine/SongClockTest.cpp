/*
 * Checks SongClock, which turns a block's sample offsets into quarter-note positions. With no host
 * position it runs on its own at the tempo passed to beginBlock. Given a host position it follows
 * the host, and it keeps its last good tempo, position and bar when the host sends bad values. It
 * also finds grid lines and the first sample each falls on. Every test sets the host transport
 * before calling beginBlock and queries only afterwards. SnapGrid's step labels and its
 * step-to-quarter-note lengths are checked at the end.
 */
#include "app/engine/SongClock.h"
#include "app/model/SnapGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvane
{
namespace
{

// At 120 BPM a quarter note lasts half a second, so at this rate it spans 44100 * 0.5 = 22050
// samples, the figure the tests divide by.
constexpr double rate = 44100.0;
constexpr double quarterAt120 = 22050.0;  // samples

// Both has-flags are set, so the position and the tempo count as sent by a playing host.
HostTransport playingAt (double ppq, double bpm = 120.0)
{
    HostTransport t;
    t.hasPosition = true;
    t.playing = true;
    t.ppq = ppq;
    t.hasTempo = true;
    t.bpm = bpm;
    return t;
}

TEST (SongClock, RunsOnItsOwnAtTheTempoInForceWithoutAPosition)
{
    SongClock clock;
    // No transport is set, so the first block starts at 0. The second block starts 512 samples on
    // at the first block's 120 BPM, which is 512 / 22050 quarter notes; its own 60 BPM only counts
    // from there.
    clock.beginBlock (512, rate, 120.0);
    EXPECT_EQ (clock.positionAt (0), 0.0);
    clock.beginBlock (512, rate, 60.0);
    EXPECT_DOUBLE_EQ (clock.positionAt (0), 512.0 / quarterAt120);
    // At 60 BPM one quarter note lasts one second, so one sample advances 1 / 44100 quarter notes.
    EXPECT_DOUBLE_EQ (clock.quarterNotesPerSample(), 1.0 / rate);
    EXPECT_FALSE (clock.transportStopped()) << "without a host position snapped actions wait for the grid";
}

TEST (SongClock, FollowsThePlayingHostAndRunsOnFromWhereItStopped)
{
    SongClock clock;
    // While the host plays, each block starts at the ppq it sent.
    clock.setHostTransport (playingAt (8.0));
    clock.beginBlock (441, rate, 120.0);
    EXPECT_EQ (clock.positionAt (0), 8.0);

    // A seek back.
    clock.setHostTransport (playingAt (2.0));
    // A seek back is followed at once: the block starts at 2, not 8 plus one block.
    clock.beginBlock (441, rate, 120.0);
    EXPECT_EQ (clock.positionAt (0), 2.0);

    // A stopped host still sends ppq 2, but the clock counts on from where the last block began.
    // 441 samples at 120 BPM add 441 / 22050 = 0.02 quarter notes.
    auto stopped = playingAt (2.0);
    stopped.playing = false;
    clock.setHostTransport (stopped);
    clock.beginBlock (441, rate, 120.0);
    EXPECT_DOUBLE_EQ (clock.positionAt (0), 2.0 + 441.0 / quarterAt120) << "runs on from the stop position";
    EXPECT_TRUE (clock.transportStopped());
}

TEST (SongClock, KeepsTheLastGoodTempoPositionAndSignature)
{
    SongClock clock;
    // A good transport at 4 quarter notes and 90 BPM sets the values that every bad case below
    // must leave in place.
    clock.setHostTransport (playingAt (4.0, 90.0));
    clock.beginBlock (100, rate, 120.0);

    struct Case
    {
        const char* what;
        double ppq, bpm;
    };

    for (const auto& c : { Case { "tempo 0", 5.0, 0.0 },
                           Case { "tempo NaN", 5.0, std::numeric_limits<double>::quiet_NaN() },
                           Case { "position infinite", std::numeric_limits<double>::infinity(), 90.0 } })
    {
        // Where the clock would stand after 100 more samples. With an infinite ppq the next block
        // must start exactly there.
        const double expected = clock.positionAt (100);
        auto t = playingAt (c.ppq, c.bpm);
        // A zero numerator is bad as well, so the bar length of 4 quarter notes must also be kept.
        t.numerator = 0;
        clock.setHostTransport (t);
        clock.beginBlock (100, rate, 120.0);
        EXPECT_EQ (clock.tempo(), 90.0) << c.what;
        EXPECT_EQ (clock.barLength(), 4.0) << c.what;

        if (! std::isfinite (c.ppq))
            EXPECT_DOUBLE_EQ (clock.positionAt (0), expected) << c.what;
    }
}

TEST (SongClock, GridLinesOfNotesAndOfBarsFromTheHostsBarStart)
{
    SongClock clock;
    // A 3/4 bar that started at beat 9, so bars begin at 9, 12, 15 and so on, with the clock at
    // 10.3.
    auto t = playingAt (10.3);
    t.numerator = 3;
    t.denominator = 4;
    t.hasBarStart = true;
    t.barStart = 9.0;
    clock.setHostTransport (t);
    clock.beginBlock (512, rate, 120.0);

    struct Case
    {
        double position;
        std::size_t step;
        double nearest;
    };

    // For a thirty-second note the lines are 0.125 apart. 10.3 / 0.125 = 82.4, so the nearest line
    // is 82 * 0.125 = 10.25. For two bars of 3/4 the lines are 9 and 15, and 9 is nearer to 10.3.
    for (const auto& c : { Case { 10.3, 3, 10.0 },     // 1/4
                           Case { 10.3, 6, 9.0 },      // 2 bars of 3/4: 9, 15
                           Case { 10.3, 0, 10.25 },    // 1/32
                           Case { 11.0, 3, 11.0 } })   // on a line: that line
        EXPECT_DOUBLE_EQ (clock.nearestGridLine (c.position, c.step), c.nearest) << c.position << " step " << c.step;
    // A line beyond the block reports the block's length, 512, both here and from sampleAt.
    EXPECT_EQ (clock.gridLineSample (0, 3), 512u) << "beat 11 lies past the block";

    // Beat 11 falls 0.7 beats into the block: sample 0.7 * 22050 = 15435, past the block.
    EXPECT_EQ (clock.sampleAt (11.0), 512u);
    // 100 / 22050 quarter notes after the block start maps back to sample 100.
    EXPECT_EQ (clock.sampleAt (10.3 + 100.0 / quarterAt120), 100u);
    // A position before the block start maps to the block's first sample.
    EXPECT_EQ (clock.sampleAt (1.0), 0u);
}

TEST (SongClock, AGridLineBelongsToTheFirstSampleAtOrAfterIt)
{
    struct Case
    {
        const char* what;
        double bpm, ppq;
        std::uint64_t from, landing;
    };

    // "1/8" (step 2); at 128 BPM a quarter note is 20671.875 samples.
    const double between = 0.3 * 128.0 / 60.0 / rate;  // 0.3 samples at 128 BPM

    // At 128 BPM beat 2.5 falls at 51679.69, so it belongs to sample 51680. Searching from 51681
    // skips it and finds beat 3 at 62015.625, which gives 62016. At 120 BPM beat 2.5 lands exactly
    // on 55125. In the last case the block starts 0.3 samples past beat 2.5, so that line belongs
    // to sample 0.
    for (const auto& c : { Case { "128: beat 2.5 at 51679.69", 128.0, 0.0, 45423, 51680 },
                           Case { "128: from the sample it belongs to", 128.0, 0.0, 51680, 51680 },
                           Case { "128: from the sample after that, beat 3", 128.0, 0.0, 51681, 62016 },
                           Case { "120: beat 2.5 on sample 55125", 120.0, 0.0, 45423, 55125 },
                           Case { "120: from its own sample", 120.0, 0.0, 55125, 55125 },
                           Case { "120: from the sample after it, beat 3", 120.0, 0.0, 55126, 66150 },
                           Case { "128: a line between two blocks, at the next one's first sample", 128.0, 2.5 + between, 0, 0 } })
    {
        SongClock clock;
        clock.setHostTransport (playingAt (c.ppq, c.bpm));
        // Each block of 70000 samples is long enough to hold every line these cases look for.
        clock.beginBlock (70000, rate, c.bpm);
        EXPECT_EQ (clock.gridLineSample (c.from, 2), c.landing) << c.what;
    }
}

TEST (SnapGrid, StepsLabelsAndValuesOffTheGrid)
{
    EXPECT_STREQ (SnapGrid::steps[SnapGrid::indexOf (1.0f)].label, "1/4");
    EXPECT_STREQ (SnapGrid::steps[SnapGrid::indexOf (0.25f)].label, "1/16");
    EXPECT_STREQ (SnapGrid::steps[SnapGrid::indexOf (4.0f)].label, "1 bar");

    // Values that are not a grid step, including zero, negatives, 3 and NaN, all fall back to the
    // quarter step.
    for (const float off : { 0.0f, -1.0f, 3.0f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_EQ (SnapGrid::indexOf (off), SnapGrid::quarter) << off;

    // Step 5 is one bar, so a 7/8 bar of 3.5 quarter notes gives 3.5. Step 7 is four bars, so 4 *
    // 3 = 12. Step 1 gives 0.25 even with a bar of 3.
    EXPECT_EQ (SnapGrid::quarterNotes (5, 3.5), 3.5) << "a bar of 7/8";
    EXPECT_EQ (SnapGrid::quarterNotes (7, 3.0), 12.0) << "four bars of 3/4";
    EXPECT_EQ (SnapGrid::quarterNotes (1, 3.0), 0.25);
}

} // namespace
} // namespace morvane
