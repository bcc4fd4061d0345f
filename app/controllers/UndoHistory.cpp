/*
 * Records each user command as a named patch between the project document before and after it, in
 * a done and an undone deque bounded by maxSteps and maxBytes. begin takes the document and
 * revision; end, called directly, through endFor or from the relay after endSoon, diffs that
 * against the document now and pushes the patch onto done. undo and redo apply a patch to the
 * current document and hand it to the project with applying raised, so begin ignores what that
 * causes. The last document built is kept with its revision for the next step to reuse.
 */
#include "app/controllers/UndoHistory.h"

#include "app/model/ProjectDocument.h"

#include <utility>

namespace morvane
{

UndoHistory::UndoHistory (DataModel& m, DocumentRevision& r, LiveProject& p, MessageThreadRelays& relays)
    : model (m),
      revision (r),
      project (p),
      relay_end (relays, [this] {
          // The relay runs later: if begin or end has replaced the step meanwhile, ending is false
          // or open is empty and nothing happens.
          if (open.has_value() && open->ending)
              end();
      })
{
}

DocumentPatch UndoHistory::changesBetween (const nlohmann::json& before, const nlohmann::json& after)
{
    return DocumentPatch::between (before, after, { "outputX", "outputY", "outputHit", "editorWidth", "editorHeight" });
}

void UndoHistory::begin (const std::string& name, const void* gesture, const std::atomic<bool>* held)
{
    // Changes made by project.update inside move must not become a step of their own.
    if (applying)
        return;

    if (open.has_value())
    {
        // What another control changes while a gesture is held joins the held step: ending it
        // would let undo rewrite what the gesture is still recording.
        if ((open->gesture == gesture && ! open->ending) || isHeld (*open))
            return;

        end();
    }

    const auto now = revision.current();
    open = Open { name, gesture, held, takeDocument (now), now, false };
    changed.perform();
}

bool UndoHistory::isHeld (const Open& step)
{
    return step.held != nullptr && step.held->load();
}

nlohmann::json UndoHistory::takeDocument (std::uint64_t now)
{
    // Taking kept out means a document is handed out at most once; a stale one is simply dropped.
    auto last = std::exchange (kept, std::nullopt);

    // The callers read now before the document is built: a change in between only makes the
    // document newer than the revision it is kept with, and the next step builds it again.
    if (last.has_value() && last->revision == now)
        return std::move (last->document);

    return ProjectDocument::toJSON (model);
}

void UndoHistory::endSoon (const void* gesture)
{
    if (! open.has_value() || open->gesture != gesture)
        return;

    open->ending = true;
    relay_end.post();
}

void UndoHistory::endFor (const void* gesture)
{
    if (open.has_value() && open->gesture == gesture)
        end();
}

void UndoHistory::end()
{
    if (! open.has_value())
        return;

    // Without the cancel, a post still pending could end a later step early.
    relay_end.cancel();
    auto step = std::move (*open);
    open.reset();
    const auto now = revision.current();

    // Revision unchanged: no diff is built, and before still shows the project, so it is kept for
    // the next step.
    if (now == step.revision)
    {
        kept = Kept { std::move (step.before), now };
        changed.perform();
        return;
    }

    auto after = ProjectDocument::toJSON (model);
    auto patch = changesBetween (step.before, after);
    kept = Kept { std::move (after), now };

    if (! patch.empty())
    {
        // A real change drops the redo branch; its bytes are subtracted first so heldBytes stays
        // the sum of both lists.
        for (auto& entry : undone)
            heldBytes -= entry.bytes;

        undone.clear();
        const auto size = patch.bytes() + step.name.capacity();
        push (done, Entry { std::move (step.name), std::move (patch), size });
    }

    changed.perform();
}

bool UndoHistory::undo()
{
    return move (done, undone, false);
}

bool UndoHistory::redo()
{
    return move (undone, done, true);
}

bool UndoHistory::move (std::deque<Entry>& from, std::deque<Entry>& to, bool forward)
{
    // A held gesture is still recording, so undo must wait for it.
    if (applying || (open.has_value() && isHeld (*open)))
        return false;

    // An open step ends first, so undo right after a click takes back that click.
    end();

    if (from.empty())
        return false;

    auto entry = std::move (from.back());
    from.pop_back();
    heldBytes -= entry.bytes;

    try
    {
        auto document = takeDocument (revision.current());

        if (forward)
            entry.patch.redo (document);
        else
            entry.patch.undo (document);

        applying = true;
        project.update (document);
        applying = false;
        kept = Kept { std::move (document), revision.current() };
    }
    catch (const std::exception&)
    {
        // The patch did not fit the document: the whole history is forgotten, and clear sets
        // heldBytes to 0.
        applying = false;
        clear();
        return false;
    }

    push (to, std::move (entry));
    changed.perform();
    return true;
}

void UndoHistory::push (std::deque<Entry>& list, Entry entry)
{
    heldBytes += entry.bytes;
    list.push_back (std::move (entry));

    // Only done's oldest entries are dropped; e.g. a 501st step drops the first.
    while (! done.empty() && (steps() > maxSteps || heldBytes > maxBytes))
        dropOldest();

    // A step bigger than the whole bound cannot be kept.
    if (heldBytes > maxBytes)
        clear();
}

void UndoHistory::dropOldest()
{
    heldBytes -= done.front().bytes;
    done.pop_front();
}

void UndoHistory::clear()
{
    relay_end.cancel();
    open.reset();
    kept.reset();
    done.clear();
    undone.clear();
    heldBytes = 0;
    changed.perform();
}

std::string UndoHistory::undoName() const
{
    if (open.has_value())
        return open->name;

    return done.empty() ? std::string() : done.back().name;
}

std::string UndoHistory::redoName() const
{
    // While a step is open there is nothing to redo, matching canRedo.
    return undone.empty() || open.has_value() ? std::string() : undone.back().name;
}

} // namespace morvane
