#pragma once

#include "aextras/DataModelLoader.h"
#include "app/controllers/DocumentCapture.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace morvane
{

/** Keeps the standalone app's project in its property file. Every interval it looks whether
    the document's revision moved since the last capture it stored; only then does it capture
    the document (on the message thread, where the document is written), and a worker thread
    turns the capture into text and writes the file when the text differs from what the file
    holds. A drag writes at most once per interval, a big project costs the message thread
    nothing while nobody edits, and a change made during a write is written next.

    The message thread builds it and calls everything but the worker; the audio thread is never
    involved.
*/
class ProjectAutosave : private juce::Timer
{
public:
    static constexpr int defaultIntervalMs = 250;

    /** Starts watching at once; the first interval compares the document with what the loader
        holds (a stored project that could not be read is replaced then).
    */
    ProjectAutosave (DocumentCapture& capture, AExtras::DataModelLoader& loader, int intervalMs = defaultIntervalMs);
    /** Waits for the worker; writes nothing more (the owner calls finish() first). */
    ~ProjectAutosave() override;

    ProjectAutosave (const ProjectAutosave&) = delete;
    ProjectAutosave& operator= (const ProjectAutosave&) = delete;

    /** Hands the document to the worker when its revision moved since the last one handed
        over, or when the last write failed. Message thread.
    */
    void storeIfChanged();

    /** The final save: waits for the worker, writes what it has not written yet here and now,
        and writes nothing after (a quit, "reset to default"). Message thread.
    */
    void finish();

    /** Waits until the worker has written what it was handed. For tests. */
    void waitForTheWorker();

    /** How many times the file was written. */
    std::uint64_t writes() const { return written.load(); }

private:
    void timerCallback() override { storeIfChanged(); }
    void work();
    /** Ends the worker once its write in progress ended; what it has not taken is dropped. */
    void stopWorker();
    /** Writes the capture unless the file holds its text already; false when a write failed. */
    bool write (const DocumentCapture::Capture& capture);

    DocumentCapture& capture;
    AExtras::DataModelLoader& loader;
    std::optional<std::uint64_t> handedOver;  // the revision of the last capture handed to the worker

    std::mutex lock;
    std::condition_variable wake;
    std::optional<DocumentCapture::Capture> next;  // guarded by lock: the newest capture not yet taken
    bool busy = false;                             // guarded by lock: the worker is writing
    bool stopping = false;                         // guarded by lock
    std::atomic<bool> failed { false };
    std::atomic<std::uint64_t> written { 0 };
    // What the file holds and the revision it has; the worker's, and the message thread's once
    // the worker ended.
    std::string stored;
    std::optional<std::uint64_t> storedRevision;
    std::thread worker;
};

} // namespace morvane
