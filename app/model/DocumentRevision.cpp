#include "app/model/DocumentRevision.h"

#include "app/model/DataModelJSON.h"

namespace morvane
{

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

DocumentRevision::~DocumentRevision() = default;

std::uint64_t DocumentRevision::current()
{
    if (listsChanged.exchange (false))
        subscribeToEveryField();

    return count.load();
}

void DocumentRevision::subscribeToEveryField()
{
    // Subscribing again is harmless: a function is kept once per action.
    forEachDocumentAction (model, [this] (AbstractUI::Action& action, bool isList)
                           { (isList ? onList : onField).subscribeWithoutUpdateTo (action); });
}

} // namespace morvane
