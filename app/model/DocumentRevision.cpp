#include "app/model/DocumentRevision.h"

#include "app/model/DataModelJSON.h"

#include <mutex>
#include <unordered_set>

namespace morvane
{

namespace
{
    /** The actions a function is subscribed to now; an action that goes ends its subscription. */
    std::unordered_set<AbstractUI::Action*> subscriptionsOf (AbstractUI::ActionFunction& function)
    {
        std::unordered_set<AbstractUI::Action*> actions;
        const std::lock_guard<std::mutex> guard (function.lock);

        for (const auto& entry : function.subscriptions)
            actions.insert (entry.second);

        return actions;
    }
} // namespace

DocumentRevision::DocumentRevision (DataModel& m)
    : model (m),
      onField ([this] { advance(); }),
      onList ([this] {
          // The new records are subscribed later by current(): this runs inside the list's
          // action, which may not be subscribed to from here.
          advance();
          listsChanged = true;
      })
{
    current();
}

DocumentRevision::~DocumentRevision()
{
    // A record let go inside another action's perform ends its subscription there: that
    // action's lock, then ours. So ours is never held here while an action's lock is taken.
    // No other thread lets records go while the revision goes.
    for (auto* function : { &onList, &onField })
        for (auto* action : subscriptionsOf (*function))
            function->unsubscribeFrom (*action);
}

std::uint64_t DocumentRevision::current()
{
    if (listsChanged.exchange (false))
        subscribeToEveryField();

    return count.load();
}

void DocumentRevision::subscribeToEveryField()
{
    // Only the records that came since are subscribed. Subscribing takes the action's lock, and
    // current() may run inside another action's perform (an undo step begins in a click): the
    // lasting records' actions (the current scene, the list of layers), whose reactions rebuild
    // the editors that subscribe to such clicks, are taken once, when the revision is made.
    const auto fields = subscriptionsOf (onField);
    const auto lists = subscriptionsOf (onList);

    forEachDocumentAction (model, [&] (AbstractUI::Action& action, bool isList) {
        if ((isList ? lists : fields).count (&action) == 0)
            (isList ? onList : onField).subscribeWithoutUpdateTo (action);
    });
}

} // namespace morvane
