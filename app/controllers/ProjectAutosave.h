#pragma once

#include "aextras/DataModelLoader.h"
#include "app/model/DataModel.h"

#include <juce_events/juce_events.h>

#include <string>

namespace morvane
{

/** Keeps the standalone app's project in its property file: every interval it compares the
    project's document with the one it stored last and writes the file when anything differs.
    Whatever the document holds is covered, and a drag writes at most once per interval. Runs on
    the message thread only, where the project's document is read; the audio thread is never
    involved.
*/
class ProjectAutosave : private juce::Timer
{
public:
    static constexpr int defaultIntervalMs = 250;

    /** Starts comparing at once; what the loader holds now counts as stored. */
    ProjectAutosave (const DataModel& model, AExtras::DataModelLoader& loader, int intervalMs = defaultIntervalMs);
    ~ProjectAutosave() override;

    /** Writes the document when it differs from the one stored last. Message thread. */
    void storeIfChanged();

private:
    void timerCallback() override { storeIfChanged(); }

    const DataModel& model;
    AExtras::DataModelLoader& loader;
    std::string stored;
};

} // namespace morvane
