#pragma once

#include <cstddef>
#include <vector>

namespace morvane
{

/** How a list before a change lines up with the list after it: at most one run of items
    removed and one run inserted, both at the same index, every other item paired with the
    item at its place in the other list. Insertions, removals and swaps of layers and scenes
    all look like this, and an unchanged item keeps its record.
*/
struct ListAlignment
{
    std::size_t at = 0;        // where the runs start, in both lists
    std::size_t removed = 0;   // items of the old list from at on without a partner
    std::size_t inserted = 0;  // items of the new list from at on without a partner

    /** The old list's index paired with index i of the new list; i must lie outside the
        inserted run.
    */
    std::size_t beforeIndex (std::size_t i) const { return i < at ? i : i - inserted + removed; }
    bool isInserted (std::size_t i) const { return i >= at && i < at + inserted; }

    /** The alignment of an old list of n items with a new one of m items that leaves the
        fewest pairs unequal (the later place among equals); same (i, j) tells whether old
        item i equals new item j.
    */
    template <typename Same>
    static ListAlignment of (std::size_t n, std::size_t m, Same&& same)
    {
        ListAlignment a;
        a.removed = n > m ? n - m : 0;
        a.inserted = m > n ? m - n : 0;
        const auto paired = n < m ? n : m;

        // unequalAhead[k]: unequal pairs before k when nothing shifts there;
        // unequalShifted[k]: unequal pairs from k on, shifted past the runs.
        std::vector<std::size_t> unequalAhead (paired + 1, 0), unequalShifted (paired + 1, 0);

        for (std::size_t k = 0; k < paired; ++k)
            unequalAhead[k + 1] = unequalAhead[k] + (same (k, k) ? 0 : 1);

        for (std::size_t k = paired; k-- > 0;)
            unequalShifted[k] = unequalShifted[k + 1] + (same (k + a.removed, k + a.inserted) ? 0 : 1);

        a.at = paired;

        if (a.removed == 0 && a.inserted == 0)
            return a;

        for (std::size_t k = paired + 1; k-- > 0;)
            if (unequalAhead[k] + unequalShifted[k] < unequalAhead[a.at] + unequalShifted[a.at])
                a.at = k;

        return a;
    }
};

} // namespace morvane
