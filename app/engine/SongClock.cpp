/*
 * Finds where the song stands in quarter notes at each sample of a block, from the host's play
 * head or by running on from where the last block ended, and maps song positions and grid lines to
 * samples of the block. Call beginBlock() for each block before positionAt(), sampleAt() or
 * gridLineSample(), which read the start, rate and block length it sets.
 */
#include "app/engine/SongClock.h"

#include "app/model/SnapGrid.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    /** Song positions closer than this to a grid line count as on it. */
    constexpr double onLine = 1.0e-9;

    bool good (double v) { return std::isfinite (v) && v > 0.0; }
}

void SongClock::beginBlock (std::uint64_t numSamples, double sampleRate, double tempoInForce) noexcept
{
    const bool hostPlays = host.hasPosition && host.playing && std::isfinite (host.ppq);
    start = hostPlays ? host.ppq : next;
    stopped = host.hasPosition && ! host.playing;
    waits.store (! stopped, std::memory_order_relaxed);
    ran.store (true, std::memory_order_relaxed);

    if (host.hasTempo)
    {
        if (good (host.bpm))
            currentTempo = host.bpm;
    }
    else if (good (tempoInForce))
    {
        currentTempo = tempoInForce;
    }

    // A time signature outside 1 to 64 keeps the last bar length; 6/8 gives 3 quarter notes.
    if (host.numerator > 0 && host.numerator <= 64 && host.denominator > 0 && host.denominator <= 64)
        bar.store (4.0 * host.numerator / host.denominator, std::memory_order_relaxed);

    if (host.hasBarStart && std::isfinite (host.barStart))
        origin = host.barStart;

    // For example, 120 bpm at 48000 Hz gives 2 / 48000 quarter notes per sample.
    perSample = good (sampleRate) ? currentTempo / 60.0 / sampleRate : 0.0;
    blockSamples = numSamples;
    next = positionAt (numSamples);
}

double SongClock::nearestGridLine (double position, std::size_t step) const noexcept
{
    const auto length = SnapGrid::quarterNotes (step, barLength());
    return origin + std::round ((position - origin) / length) * length;
}

std::uint64_t SongClock::gridLineSample (std::uint64_t from, std::size_t step) const noexcept
{
    // The first line after the sample before from: the sample it belongs to is at or after from.
    const auto length = SnapGrid::quarterNotes (step, barLength());
    const auto before = positionAt (from) - perSample;
    // For example, with origin 0, line length 1 and from at position 2.0, before lies just under
    // 2, so the line is 2.0 and from is returned.
    const auto line = origin + (std::floor ((before - origin) / length + onLine) + 1.0) * length;
    return std::max (from, sampleAt (line));
}

std::uint64_t SongClock::sampleAt (double position) const noexcept
{
    // With no rate the whole block sits at start.
    if (! (perSample > 0.0))
        return position <= start ? 0 : blockSamples;

    // The small margin keeps a position that rounding places just past a sample on that sample.
    const auto samples = std::ceil ((position - start) / perSample - onLine);

    if (! (samples > 0.0))
        return 0;

    return samples < (double) blockSamples ? (std::uint64_t) samples : blockSamples;
}

} // namespace morvane
