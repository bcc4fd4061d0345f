#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace morvane
{

/** What the host's play head said about one block. */
struct HostTransport
{
    bool hasPosition = false;  // the play head gave a position in quarter notes
    bool playing = false;
    double ppq = 0.0;
    bool hasTempo = false;
    double bpm = 0.0;
    int numerator = 0;         // 0: no time signature given
    int denominator = 0;
    bool hasBarStart = false;
    double barStart = 0.0;     // quarter notes
};

/** The song's position in quarter notes at every sample of a block, with the tempo, the bar
    and the grid lines of snapped actions and loops.

    While the host plays, the position is the host's (a seek, a start or the host's loop moves
    it); otherwise (the host stopped, or no position at all, as in the standalone app) the
    clock runs on by itself from where it was, at the last good tempo. Audio thread only: it
    neither allocates nor locks.
*/
class SongClock
{
public:
    /** The play head's report for the next block. */
    void setHostTransport (const HostTransport& transport) noexcept { host = transport; }

    /** Places a block of numSamples at sampleRate. tempoInForce (beats per minute) drives the
        clock when the host gives no tempo; a tempo that is 0 or not finite keeps the last good one.
    */
    void beginBlock (std::uint64_t numSamples, double sampleRate, double tempoInForce) noexcept;

    /** The song position at a sample of the block, in quarter notes. */
    double positionAt (std::uint64_t sample) const noexcept { return start + (double) sample * perSample; }
    double quarterNotesPerSample() const noexcept { return perSample; }
    double tempo() const noexcept { return currentTempo; }
    /** Quarter notes of a bar in the time signature in force. Any thread. */
    double barLength() const noexcept { return bar.load (std::memory_order_relaxed); }
    /** A bar line: where the grid's lines are counted from. */
    double barOrigin() const noexcept { return origin; }
    /** The host gives a position and stands still: snapped actions act at once. */
    bool transportStopped() const noexcept { return stopped; }
    /** Whether snapped actions wait for the grid: a block has run, and not with the host
        stopped. Any thread.
    */
    bool actionsWait() const noexcept { return waits.load (std::memory_order_relaxed); }
    /** Whether a block has run: the engine takes up requests at its next one. Any thread. */
    bool blocksRun() const noexcept { return ran.load (std::memory_order_relaxed); }

    /** The line of a grid step (an index of SnapGrid) nearest to position. */
    double nearestGridLine (double position, std::size_t step) const noexcept;
    /** The first sample of the block at or after position; numSamples when it lies beyond. */
    std::uint64_t sampleAt (double position) const noexcept;
    /** The first sample at or after from (of the block) that is the first at or after a line
        of a grid step: a line between two samples belongs to the later one, and one between
        two blocks to the first sample of the next. numSamples when it lies beyond the block.
    */
    std::uint64_t gridLineSample (std::uint64_t from, std::size_t step) const noexcept;

private:
    HostTransport host;
    double start = 0.0;
    double next = 0.0;
    double perSample = 120.0 / 60.0 / 44100.0;
    double currentTempo = 120.0;
    std::atomic<double> bar { 4.0 };
    double origin = 0.0;
    std::uint64_t blockSamples = 0;
    bool stopped = false;
    std::atomic<bool> waits { false };
    std::atomic<bool> ran { false };
};

} // namespace morvane
