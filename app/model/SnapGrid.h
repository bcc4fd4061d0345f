#pragma once

#include <array>
#include <cstddef>

namespace morvane
{

/** The grid that snapped actions and loops wait for: eight steps from a 1/32 note to four bars.

    A step is stored as its length in quarter notes of a 4/4 bar (so a stored 1 is "1/4", as
    files have always held it); the steps of bars stay bars whatever the time signature.
*/
struct SnapGrid
{
    struct Step
    {
        float stored;       // the value kept in a project
        const char* label;  // what the timing panel shows
        double length;      // quarter notes, or bars when inBars
        bool inBars;
    };

    static constexpr std::array<Step, 8> steps { {
        { 0.125f, "1/32", 0.125, false },
        { 0.25f, "1/16", 0.25, false },
        { 0.5f, "1/8", 0.5, false },
        { 1.0f, "1/4", 1.0, false },
        { 2.0f, "1/2", 2.0, false },
        { 4.0f, "1 bar", 1.0, true },
        { 8.0f, "2 bars", 2.0, true },
        { 16.0f, "4 bars", 4.0, true },
    } };

    /** The step of a quarter note: what a stored value off the grid reads as. */
    static constexpr std::size_t quarter = 3;

    /** The step a stored value stands for; quarter for any value that is not one of the grid's. */
    static std::size_t indexOf (float stored);
    /** Whether stored is one of the grid's values. */
    static bool isStep (float stored) { return steps[indexOf (stored)].stored == stored; }
    /** The step's length in quarter notes with bars of barLength quarter notes. */
    static double quarterNotes (std::size_t index, double barLength);
};

} // namespace morvane
