// The undo history's memory and time for takes: 100 takes of 10 seconds, one after the other
// over the same scene, as a user records and records again.

#include "app/controllers/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <random>

namespace
{

constexpr int takes = 100;
constexpr int pointsPerTake = 600;  // 10 s at a point every 1/60 s

std::vector<float> randomCurve (std::mt19937& random)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::vector<float> curve (pointsPerTake);

    for (auto& point : curve)
        point = unit (random);

    return curve;
}

/** Each iteration records 100 takes as steps; heap_bytes is what the history holds afterwards
    as the C library counts it, history_bytes its own estimate, both for all 100 takes.
*/
void BM_UndoHistory100Takes (benchmark::State& state)
{
    std::mt19937 random (7);
    std::size_t heapBytes = 0, historyBytes = 0;

    for (auto _ : state)
    {
        morvane::DataModel model;
        morvane::LiveProject project (model);
        morvane::MessageThreadRelays relays;
        morvane::UndoHistory history (model, project, relays);
        auto& data = model.main.getCurrentScenePtr()->automationData;
        const auto heapBefore = mallinfo2().uordblks;

        for (int take = 0; take < takes; ++take)
        {
            const morvane::UndoHistory::Step step (history, "take");
            data.automation_X.set (randomCurve (random));
            data.automation_Y.set (randomCurve (random));
        }

        heapBytes = mallinfo2().uordblks - heapBefore;
        historyBytes = history.bytes();
        benchmark::DoNotOptimize (history.steps());
    }

    state.counters["heap_bytes"] = static_cast<double> (heapBytes);
    state.counters["history_bytes"] = static_cast<double> (historyBytes);
    state.counters["takes"] = takes;
}

/** Undoing the newest of 100 takes and redoing it. */
void BM_UndoRedoTake (benchmark::State& state)
{
    std::mt19937 random (7);
    morvane::DataModel model;
    morvane::LiveProject project (model);
    morvane::MessageThreadRelays relays;
    morvane::UndoHistory history (model, project, relays);
    auto& data = model.main.getCurrentScenePtr()->automationData;

    for (int take = 0; take < takes; ++take)
    {
        const morvane::UndoHistory::Step step (history, "take");
        data.automation_X.set (randomCurve (random));
        data.automation_Y.set (randomCurve (random));
    }

    for (auto _ : state)
    {
        history.undo();
        history.redo();
    }
}

} // namespace

BENCHMARK (BM_UndoHistory100Takes)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_UndoRedoTake)->Unit (benchmark::kMillisecond);
