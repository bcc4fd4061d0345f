#include "app/engine/SongLockedLoop.h"

#include "app/engine/CommonProcessingClass.h"
#include "app/model/SnapGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane
{

namespace
{
    /** A position this close below a point counts as on it: renders that reach the same song
        position by other sums of samples play the same point.
    */
    constexpr double onPoint = 1.0e-6;

    double wrap (double v, double period)
    {
        const double r = std::fmod (v, period);
        return r < 0.0 ? r + period : r;
    }

    struct Range
    {
        double lo, hi;
    };

    Range rangeOf (const AbstractUI::AutomationChannelSettings& settings, double points)
    {
        return { settings.start.value * points, settings.end.value * points };
    }
} // namespace

SongLockedLoop::Steps SongLockedLoop::stepsOf (const Scene& scene, std::uint64_t pointCount, double barLength)
{
    const double step = SnapGrid::quarterNotes (SnapGrid::indexOf (scene.loopQuantize.value), barLength);
    double taken = scene.loopTakeLength.value;

    // A take from before the song clock: its points at the tempo it was recorded at.
    if (! (taken > 0.0) || ! std::isfinite (taken))
        taken = (double) pointCount / EngineTiming::pointsPerSecond * scene.initialTempo.value / 60.0;

    return { std::isfinite (taken) ? std::max (1.0, std::round (taken / step)) : 1.0, step };
}

SongLockedLoop SongLockedLoop::of (const Scene& scene, std::uint64_t pointCount, const SongClock& clock)
{
    const auto steps = stepsOf (scene, pointCount, clock.barLength());
    const double start = std::isfinite (scene.loopTakeStart.value.load()) ? scene.loopTakeStart.value.load() : 0.0;
    return { clock.nearestGridLine (start, SnapGrid::indexOf (scene.loopQuantize.value)), steps.count * steps.length,
             (double) pointCount };
}

SongLockedLoop::Place SongLockedLoop::placeAt (double p, const AbstractUI::AutomationChannelSettings& settings) const
{
    const auto [lo, hi] = rangeOf (settings, points);
    const double range = hi - lo;
    const double speed = settings.speed.value;

    if (! (range > 0.0))
        return { lo, true };

    const double travelled = (p - anchor) / length * points * speed + onPoint;
    const bool reverse = settings.reverse.value;
    bool forward = speed >= 0.0;
    double there = wrap (travelled, range);

    // Ping-pong: out over the range and back, a period of twice its length.
    if (settings.ping.value)
    {
        const double u = wrap (travelled, 2.0 * range);
        forward = forward == (u < range);
        there = u < range ? u : 2.0 * range - u;
    }

    return reverse ? Place { hi - there, ! forward } : Place { lo + there, forward };
}

std::uint64_t SongLockedLoop::idleSamples (const Place& place, const AbstractUI::AutomationChannelSettings& settings,
                                           double quarterNotesPerSample) const
{
    constexpr auto never = std::uint64_t { 1 } << 40;
    const double rate = std::abs (points * settings.speed.value / length * quarterNotesPerSample);

    if (! (rate > 0.0) || ! std::isfinite (rate))
        return never;

    const auto [lo, hi] = rangeOf (settings, points);
    const double position = place.position;
    const double distance = place.rising ? std::min (std::floor (position) + 1.0 - position, hi - position)
                                         : std::min (position - std::floor (position), position - lo);
    // The next sample to run is the first at or past the point's edge, never one after it:
    // the margin is far wider than the rounding of the song position.
    const double samples = std::floor (distance / rate - 1.0e-6);
    return samples >= 1.0 ? (std::uint64_t) std::min (samples, (double) never) : 0;
}

} // namespace morvane
