#pragma once

#include "aextras/Timer.h"
#include "app/controllers/MessageThreadRelay.h"
#include "app/model/DocumentRevision.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <mutex>

namespace morvane
{

/** The project's document as the message thread last captured it, for readers that must not
    build it themselves: the standalone app's autosave, and a host that reads the state from a
    thread of its own while the page may be editing.

    A capture is built only when the document's revision moved: on the message thread when
    asked (now()), and by itself within an interval of any change, so that latest() is never
    older than that while the message thread runs. Built on the message thread, a capture is
    always a whole project, never one half-edited.
*/
class DocumentCapture
{
public:
    static constexpr int defaultIntervalMs = 250;

    struct Capture
    {
        std::uint64_t revision = 0;
        std::shared_ptr<const nlohmann::json> document;
    };

    /** Captures the document as it is now. */
    DocumentCapture (const DataModel& model, DocumentRevision& revision, MessageThreadRelays& relays,
                     int intervalMs = defaultIntervalMs);
    /** Stops watching and waits for a capture in progress. */
    ~DocumentCapture();

    DocumentCapture (const DocumentCapture&) = delete;
    DocumentCapture& operator= (const DocumentCapture&) = delete;

    /** The document as it is now, captured again only when the revision moved. Message thread. */
    Capture now();

    /** The last capture. Any thread but the audio thread. */
    Capture latest() const;

private:
    const DataModel& model;
    DocumentRevision& revision;
    mutable std::mutex lock;
    Capture last;  // guarded by lock
    std::atomic<std::uint64_t> capturedRevision;
    MessageThreadRelay relay_capture;
    AExtras::Timer watch;
};

} // namespace morvane
