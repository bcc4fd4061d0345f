#pragma once

#include "app/model/DataModel.h"

#include <atomic>
#include <cstdint>

namespace morvane
{

/** A number that every change of a model's document advances: a stored key written through
    its value (all but the layers' last sent values), a list of layers or scenes that changed,
    a whole document read in or rewritten in place, and what is stored without an action,
    which its writer marks with advance(): a take that ended, a transform touch that recorded,
    a scene the engine landed. Those who keep a copy of the document (autosave, undo, the
    host's state) compare numbers instead of documents.

    It subscribes to the actions of exactly the fields the document reader reads, so a key
    added to the document is watched without further work; the records of layers and scenes
    that came since are subscribed the next time current() is asked.
*/
class DocumentRevision
{
public:
    explicit DocumentRevision (DataModel& model);
    ~DocumentRevision();

    DocumentRevision (const DocumentRevision&) = delete;
    DocumentRevision& operator= (const DocumentRevision&) = delete;

    /** The revision, with every record of the model watched first. Message thread. */
    std::uint64_t current();

    /** The revision as last advanced; what it covers may lag a list change until current()
        runs. Any thread; neither allocates nor waits.
    */
    std::uint64_t latest() const noexcept { return count.load(); }

    /** Marks a change that performs no action (a take's points, start and length). Any thread;
        neither allocates nor waits.
    */
    void advance() noexcept { count.fetch_add (1); }

private:
    void subscribeToEveryField();

    DataModel& model;
    std::atomic<std::uint64_t> count { 0 };
    std::atomic<bool> listsChanged { true };
    AbstractUI::ActionFunction onField;
    AbstractUI::ActionFunction onList;
};

} // namespace morvane
