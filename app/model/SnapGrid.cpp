/*
 * Maps stored snap values and step indices to grid steps, with an unknown value or index reading
 * as the quarter-note step.
 */
#include "app/model/SnapGrid.h"

namespace morvane
{

std::size_t SnapGrid::indexOf (float stored)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].stored == stored)
            return i;

    return quarter;
}

double SnapGrid::quarterNotes (std::size_t index, double barLength)
{
    const auto& step = steps[index < steps.size() ? index : quarter];
    return step.inBars ? step.length * barLength : step.length;
}

} // namespace morvane
