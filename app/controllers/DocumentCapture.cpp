#include "app/controllers/DocumentCapture.h"

#include "app/model/ProjectDocument.h"

namespace morvane
{

DocumentCapture::DocumentCapture (const DataModel& m, DocumentRevision& r, MessageThreadRelays& relays, int intervalMs)
    : model (m),
      revision (r),
      last { revision.current(), std::make_shared<const nlohmann::json> (ProjectDocument::toJSON (model)) },
      capturedRevision (last.revision),
      relay_capture (relays, [this] { now(); })
{
    // The watcher only looks at two numbers; the capture itself is the message thread's.
    watch.setInterval ([this] {
        if (revision.latest() != capturedRevision.load())
            relay_capture.post();
    },
                       intervalMs);
}

DocumentCapture::~DocumentCapture()
{
    watch.stop();
}

DocumentCapture::Capture DocumentCapture::now()
{
    const auto current = revision.current();

    if (current == capturedRevision.load())
        return latest();

    Capture fresh { current, std::make_shared<const nlohmann::json> (ProjectDocument::toJSON (model)) };
    capturedRevision.store (current);

    // The old document is released after the lock, so a reader waits for no more than the exchange.
    const std::lock_guard<std::mutex> guard (lock);
    std::swap (last, fresh);
    return last;
}

DocumentCapture::Capture DocumentCapture::latest() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return last;
}

} // namespace morvane
