/*
 * Keeps a view's subview list, frame, flags and pointer contacts, and calls the replaceable
 * callbacks after each change. The subview list and frame each have their own mutex, and the flags
 * are atomics. Hits are plain members with no lock.
 */
#include "abstract_ui/ViewBase.h"

#include <algorithm>
#include <stdexcept>

namespace AbstractUI
{

void ViewBase::addSubViewBase (ViewBase& view)
{
    const std::lock_guard<std::mutex> guard (subviewsLock);
    // The callback runs while subviewsLock is held, so it must not call anything else here that
    // takes that lock: std::mutex is not recursive.
    subviews.push_back (&view);
    onSubViewBaseAdded (view);
}

void ViewBase::removeSubViewBase (ViewBase& view)
{
    const std::lock_guard<std::mutex> guard (subviewsLock);
    // The callback still sees view in the list; erase-remove then drops every copy of the pointer,
    // and no match is a no-op.
    onSubViewBaseRemoved (view);
    subviews.erase (std::remove (subviews.begin(), subviews.end(), &view), subviews.end());
}

void ViewBase::removeAllSubviewBases()
{
    const std::lock_guard<std::mutex> guard (subviewsLock);

    for (auto* view : subviews)
        onSubViewBaseRemoved (*view);

    subviews.clear();
}

std::vector<ViewBase*> ViewBase::getSubViewBases() const
{
    const std::lock_guard<std::mutex> guard (subviewsLock);
    // Callers get a copy, so they can iterate it without holding the lock.
    return subviews;
}

void ViewBase::setFrame (const Frame& newFrame)
{
    {
        const std::lock_guard<std::mutex> guard (frameLock);
        frame = newFrame;
    }

    // onResized runs after the lock is released, so it can call getFrame.
    onResized();
}

Frame ViewBase::getFrame() const
{
    const std::lock_guard<std::mutex> guard (frameLock);
    return frame;
}

void ViewBase::setVisible (const bool& shouldBeVisible)
{
    visible = shouldBeVisible;
    onResized();
}

void ViewBase::setEnabled (const bool& shouldBeEnabled)
{
    enabled = shouldBeEnabled;
    onResized();
}

void ViewBase::setIgnoringHit (const bool& shouldIgnoreHits)
{
    ignoringHit = shouldIgnoreHits;
    onResized();
}

void ViewBase::redraw()
{
    const std::lock_guard<std::mutex> guard (callbackLock);
    // The lock keeps the bridge from replacing onDataChanged while it runs.
    onDataChanged();
}

void ViewBase::addHit (const Hit& hit)
{
    // operator[] inserts an entry for a new id and overwrites an existing one.
    hits[hit.id] = hit;
}

bool ViewBase::hasHit (std::uint64_t id) const
{
    return hits.find (id) != hits.end();
}

Hit& ViewBase::getMutableHit (std::uint64_t id)
{
    const auto found = hits.find (id);

    if (found == hits.end())
        throw std::runtime_error ("AbstractUI Error: getMutableHit() bad call");

    return found->second;
}

void ViewBase::removeHit (std::uint64_t id)
{
    hits.erase (id);
}

Hit ViewBase::getFirstHit() const
{
    if (hits.empty())
        throw std::runtime_error ("AbstractUI Error: getFirstHit() bad call");

    // The map is unordered, so "first" follows bucket order and need not be the earliest contact.
    return hits.begin()->second;
}

} // namespace AbstractUI
