#pragma once

#include "app/engine/SongClock.h"
#include "app/model/Scene.h"

#include <cstdint>

namespace morvane
{

/** A snapped loop's place in the song: the take's length rounded to whole loop steps (at
    least one) and the grid line nearest to where the take began. The loop's phase at song
    position p is ((p - anchor) / length) mod 1, so the same position always plays the same
    point, whatever the transport did before; range, speed, reverse and ping apply on top.
*/
struct SongLockedLoop
{
    /** The scene's take of pointCount points on the clock's grid with the scene's loop step. */
    static SongLockedLoop of (const Scene& scene, std::uint64_t pointCount, const SongClock& clock);

    struct Steps
    {
        double count;   // whole loop steps, at least one
        double length;  // quarter notes of one step
    };

    /** How many of the scene's loop steps its take of pointCount points lasts, with bars of barLength. */
    static Steps stepsOf (const Scene& scene, std::uint64_t pointCount, double barLength);

    struct Place
    {
        double position;  // points
        bool rising;      // the position grows as the song goes on
    };

    /** The motion's position in points at song position p under the scene's playback settings. */
    Place placeAt (double p, const AbstractUI::AutomationChannelSettings& settings) const;

    /** The samples after the one at place during which the point played cannot change. */
    std::uint64_t idleSamples (const Place& place, const AbstractUI::AutomationChannelSettings& settings,
                               double quarterNotesPerSample) const;

    double anchor = 0.0;  // quarter notes
    double length = 1.0;  // quarter notes
    double points = 0.0;  // the take's points
};

} // namespace morvane
