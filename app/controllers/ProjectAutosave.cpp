/*
 * Each timer tick hands the newest document capture to a worker thread through next, guarded by
 * lock and signalled by wake. The worker writes it outside the lock and raises failed on error, so
 * the next tick hands the document over again. finish stops the timer and the worker, then writes
 * the last capture on the calling thread.
 */
#include "app/controllers/ProjectAutosave.h"

#include "app/model/ProjectDocument.h"

namespace morvane
{

ProjectAutosave::ProjectAutosave (DocumentCapture& c, AExtras::DataModelLoader& l, int intervalMs)
    : capture (c), loader (l), stored (loader.getData()), worker ([this] { work(); })
{
    startTimer (intervalMs);
}

ProjectAutosave::~ProjectAutosave()
{
    stopTimer();
    stopWorker();
}

void ProjectAutosave::storeIfChanged()
{
    const auto latest = capture.now();

    // handedOver starts empty, so the first tick always hands over; exchange clears failed, so
    // each failure asks for one retry.
    if (handedOver == latest.revision && ! failed.exchange (false))
        return;

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (stopping)
            return;

        // A capture the worker has not taken yet is replaced: only the newest matters.
        next = latest;
    }

    handedOver = latest.revision;
    wake.notify_one();
}

void ProjectAutosave::work()
{
    std::unique_lock<std::mutex> guard (lock);

    for (;;)
    {
        wake.wait (guard, [this] { return next.has_value() || stopping; });

        if (stopping)
            return;

        const auto taken = std::move (*next);
        next.reset();
        busy = true;
        // Unlocked while writing, so storeIfChanged never waits for the file.
        guard.unlock();

        if (! write (taken))
            failed.store (true);  // the next interval hands the document over again

        guard.lock();
        busy = false;
        wake.notify_all();
    }
}

bool ProjectAutosave::write (const DocumentCapture::Capture& taken)
{
    auto text = ProjectDocument::dump (*taken.document);

    if (text != stored)
    {
        if (! loader.writeNow (text))
            return false;

        stored = std::move (text);
        ++written;
    }

    // Recorded even when the text was unchanged, so finish skips an equal revision.
    storedRevision = taken.revision;
    return true;
}

void ProjectAutosave::waitForTheWorker()
{
    std::unique_lock<std::mutex> guard (lock);
    wake.wait (guard, [this] { return (! next.has_value() && ! busy) || stopping; });
}

void ProjectAutosave::stopWorker()
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (stopping)
            return;

        stopping = true;
    }

    wake.notify_all();
    worker.join();
}

void ProjectAutosave::finish()
{
    stopTimer();
    stopWorker();

    // What the worker had not taken yet is no newer than the document now.
    if (const auto latest = capture.now(); latest.revision != storedRevision)
        write (latest);
}

} // namespace morvane
