#pragma once

#include "abstract_ui/Frame.h"
#include "abstract_ui/Hit.h"
#include "abstract_ui/ImplementationSlot.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace AbstractUI
{

/** A platform-neutral node of the view tree.

    It knows its frame, its flags, the pointer contacts down on it and its subviews
    (not owned), draws nothing, and reports everything through replaceable callbacks
    that the drawing bridge fills in. Hits and hover belong to the message thread;
    frame, flags and subviews may be touched from any thread.
*/
class ViewBase
{
public:
    using Callback = std::function<void()>;
    using HitCallback = std::function<void (const Hit&)>;
    using SubviewCallback = std::function<void (ViewBase&)>;

    ViewBase() = default;
    virtual ~ViewBase() = default;

    ViewBase (const ViewBase&) = delete;
    ViewBase& operator= (const ViewBase&) = delete;

    /** Appends view and calls onSubViewBaseAdded, both under subviewsLock. */
    virtual void addSubViewBase (ViewBase& view);
    /** Calls onSubViewBaseRemoved, then removes view, both under subviewsLock. */
    virtual void removeSubViewBase (ViewBase& view);
    virtual void removeAllSubviewBases();
    /** Stores the frame, then calls onResized. */
    virtual void setFrame (const Frame& newFrame);
    virtual void setVisible (const bool& shouldBeVisible);
    virtual void setEnabled (const bool& shouldBeEnabled);
    virtual void setIgnoringHit (const bool& shouldIgnoreHits);

    std::vector<ViewBase*> getSubViewBases() const;
    Frame getFrame() const;
    bool isVisible() const { return visible.load(); }
    bool isEnabled() const { return enabled.load(); }
    bool isIgnoringHit() const { return ignoringHit.load(); }

    void setHover (const bool& isHovering) { hover = isHovering; }
    bool getHover() const { return hover; }

    /** Inserts or replaces the entry for the hit's id. */
    void addHit (const Hit& hit);
    bool hasHit (std::uint64_t id) const;
    /** The stored hit, for in-place updates; throws when no contact with that id is down. */
    Hit& getMutableHit (std::uint64_t id);
    void removeHit (std::uint64_t id);
    bool isHit() const { return ! hits.empty(); }
    /** Throws when no contact is down. */
    Hit getFirstHit() const;

    /** Calls onDataChanged under callbackLock: how widgets ask for a redraw; any thread. */
    void redraw();

    ViewBase* getParentViewBase() const { return parent; }
    bool isRoot() const { return parent == nullptr; }

    /** Stores the view's drawing context, then calls onContextInit. */
    template <typename Context>
    void setImplementationContext (const Context& context)
    {
        implementation.store (context);
        onContextInit();
    }

    mutable std::mutex frameLock;
    Frame frame;
    std::atomic<bool> visible { true };
    std::atomic<bool> enabled { true };
    std::atomic<bool> ignoringHit { false };
    std::unordered_map<std::uint64_t, Hit> hits;
    bool hover = false;
    mutable std::mutex subviewsLock;
    std::vector<ViewBase*> subviews;
    ViewBase* parent = nullptr;

    Callback onViewChanged = [] {};
    HitCallback onHitDown = [] (const Hit&) {};
    HitCallback onHitChange = [] (const Hit&) {};
    HitCallback onHitUp = [] (const Hit&) {};
    HitCallback onHitEnter = [] (const Hit&) {};
    HitCallback onHitLeave = [] (const Hit&) {};
    HitCallback onHitDouble = [] (const Hit&) {};
    Callback onContextInit = [] {};

    /** Held while the bridge replaces callbacks and while widgets call onDataChanged. */
    std::mutex callbackLock;
    /** The content changed and must be redrawn; any thread. */
    Callback onDataChanged = [] {};
    /** After every frame, visibility, enabled or ignoring-hit change; any thread. */
    Callback onResized = [] {};
    SubviewCallback onSubViewBaseAdded = [] (ViewBase&) {};
    SubviewCallback onSubViewBaseRemoved = [] (ViewBase&) {};
    /** After the drawing surface took a new size; message thread. */
    Callback onViewImplementationResized = [] {};
    /** What the view does, said by the tooltip at a normalised point of it; empty for none.
        Message thread.
    */
    std::function<std::string (float x, float y)> tooltipAt = [] (float, float) { return std::string(); };

    ImplementationSlot implementation;
};

} // namespace AbstractUI
