// What the standalone app's autosave costs the message thread at each interval, for the large
// project: with nothing changed, and after one edit (the write itself is the worker's).

#include "aextras/DataModelLoader.h"
#include "app/controllers/ProjectAutosave.h"
#include "app/model/DocumentRevision.h"
#include "bench/LargeProject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

juce::File temporaryFolder()
{
    char folder[] = "/tmp/morvane-bench-autosave-XXXXXX";
    return juce::File (::mkdtemp (folder) != nullptr ? juce::String (folder) : juce::String ("/tmp/morvane-bench-autosave"));
}

/** The large project with its own property file; the autosave never ticks by itself. */
struct Autosaved
{
    explicit Autosaved (const juce::File& folder) : loader (folder) { autosave.storeIfChanged(); }

    std::unique_ptr<morvane::DataModel> model = morvane::bench::makeLargeProject();
    morvane::DocumentRevision revision { *model };
    morvane::MessageThreadRelays relays;
    morvane::DocumentCapture capture { *model, revision, relays, 60 * 60 * 1000 };
    AExtras::DataModelLoader loader;
    morvane::ProjectAutosave autosave { capture, loader, 60 * 60 * 1000 };
};

void BM_AutosaveCheckUnchanged (benchmark::State& state)
{
    const auto folder = temporaryFolder();
    {
        Autosaved project (folder);

        for (auto _ : state)
            project.autosave.storeIfChanged();
    }
    folder.deleteRecursively();
}

void BM_AutosaveCheckAfterOneEdit (benchmark::State& state)
{
    const auto folder = temporaryFolder();
    {
        Autosaved project (folder);
        auto& edited = project.model->main.session.group.layers.front()->scenes.front()->initialTempo;
        float tempo = 100.0f;

        for (auto _ : state)
        {
            state.PauseTiming();
            project.autosave.waitForTheWorker();
            tempo = tempo < 200.0f ? tempo + 1.0f : 100.0f;
            edited.set (tempo);
            state.ResumeTiming();
            project.autosave.storeIfChanged();
        }
    }
    folder.deleteRecursively();
}

} // namespace

BENCHMARK (BM_AutosaveCheckUnchanged)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AutosaveCheckAfterOneEdit)->Unit (benchmark::kMillisecond);
