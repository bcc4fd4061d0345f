#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace AExtras
{

/** A first-in first-out queue of records in a ring of fixed capacity.

    All room is taken at construction, so queuing and taking records never allocates:
    the audio thread queues into it. A full queue makes room by dropping its oldest record;
    a queue that is drained as it fills never gets there.
*/
template <typename Record>
class RecordQueue
{
public:
    explicit RecordQueue (size_t capacityToUse) : slots (std::max<size_t> (capacityToUse, 1)) {}

    void push_back (Record record)
    {
        if (count == slots.size())
            pop_front();

        slots[(head + count) % slots.size()] = std::move (record);
        ++count;
    }

    /** The oldest record; the queue must not be empty. */
    Record& front() { return slots[head]; }

    void pop_front()
    {
        slots[head] = Record {};
        head = (head + 1) % slots.size();
        --count;
    }

    size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    size_t capacity() const noexcept { return slots.size(); }

private:
    std::vector<Record> slots;
    size_t head = 0;
    size_t count = 0;
};

} // namespace AExtras
