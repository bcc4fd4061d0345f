#pragma once

#include "app/controllers/LiveProject.h"
#include "app/controllers/MessageThreadRelay.h"
#include "app/model/DocumentPatch.h"
#include "app/model/DocumentRevision.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace morvane
{

/** The instance's undo and redo: named steps, each what one user command changed in the
    project's document, whatever keys that touched.

    A step begins before a command (a click, a slider drag, a touch of the pad that records)
    with the document as it is, and ends after it with the changes since. What happens outside
    a step (playing, host automation, scene changes, page toggles) is never one, and undoing
    leaves it alone, like the layers' last sent values. Undo and redo change only what differs
    in place, so the players go on where they are. Bounded: the newest maxSteps steps within
    maxBytes. Message thread only.

    The document a step ends with (or undo and redo leave) is kept, with the revision it was
    taken at, as the next step's start while the revision stays there; and a step during which
    the revision did not move ends without building the document again. That costs one more
    copy of the document in memory.
*/
class UndoHistory
{
public:
    UndoHistory (DataModel& model, DocumentRevision& revision, LiveProject& project, MessageThreadRelays& relays);

    UndoHistory (const UndoHistory&) = delete;
    UndoHistory& operator= (const UndoHistory&) = delete;

    static constexpr std::size_t maxSteps = 500;
    static constexpr std::size_t maxBytes = std::size_t { 64 } << 20;

    /** Opens a step named name for a gesture (any address that tells it from others), taking
        the project as it is now. A step open for another gesture ends first, unless that gesture
        is held: then this one joins it. One open for the same gesture goes on, so a drag is one
        step. While *held is true the gesture goes on and undo and redo wait for it.
    */
    void begin (const std::string& name, const void* gesture, const std::atomic<bool>* held = nullptr);

    /** Ends the gesture's step once the reactions to the event at hand have run. */
    void endSoon (const void* gesture);

    /** Ends the step if it is the gesture's. */
    void endFor (const void* gesture);

    /** Ends the open step now: what changed since it began becomes the newest step (nothing
        changed: no step), and the steps undone before are dropped.
    */
    void end();

    /** A step around a command that runs at once. */
    class Step
    {
    public:
        Step (UndoHistory& h, const std::string& name) : history (h) { history.begin (name, this); }
        ~Step() { history.endFor (this); }

        Step (const Step&) = delete;
        Step& operator= (const Step&) = delete;

    private:
        UndoHistory& history;
    };

    /** Takes the newest step back, or puts the last undone one again; false when there is
        none or a gesture is held. A project that no longer fits the history (it cannot happen
        through the commands) clears it and changes nothing.
    */
    bool undo();
    bool redo();

    /** The changes between two documents that a step holds: all but the layers' last sent
        values, which playing changes all the time, and the editor's size, which is the
        window's and no one's edit (undo leaves the window as it is).
    */
    static DocumentPatch changesBetween (const nlohmann::json& before, const nlohmann::json& after);

    /** Forgets every step (a host restored another project). */
    void clear();

    bool canUndo() const { return ! done.empty() || open.has_value(); }
    bool canRedo() const { return ! undone.empty() && ! open.has_value(); }
    /** The step undo or redo would take back or put again; empty when there is none. */
    std::string undoName() const;
    std::string redoName() const;

    std::size_t steps() const { return done.size() + undone.size(); }
    /** About the memory the steps hold. */
    std::size_t bytes() const { return heldBytes; }

    /** Performed after every change of the steps or of the open step. */
    AbstractUI::Action changed;

private:
    struct Entry
    {
        std::string name;
        DocumentPatch patch;
        std::size_t bytes = 0;
    };

    struct Open
    {
        std::string name;
        const void* gesture = nullptr;
        const std::atomic<bool>* held = nullptr;
        nlohmann::json before;
        std::uint64_t revision = 0;  // when before was taken
        bool ending = false;
    };

    static bool isHeld (const Open& step);

    /** A document with the revision it shows. */
    struct Kept
    {
        nlohmann::json document;
        std::uint64_t revision = 0;
    };

    bool move (std::deque<Entry>& from, std::deque<Entry>& to, bool forward);
    void push (std::deque<Entry>& list, Entry entry);
    void dropOldest();
    /** The document as it is at revision now: the kept one while it shows now, else built. */
    nlohmann::json takeDocument (std::uint64_t now);

    DataModel& model;
    DocumentRevision& revision;
    LiveProject& project;
    std::deque<Entry> done;
    std::deque<Entry> undone;
    std::optional<Open> open;
    std::optional<Kept> kept;
    std::size_t heldBytes = 0;
    bool applying = false;
    MessageThreadRelay relay_end;
};

} // namespace morvane
