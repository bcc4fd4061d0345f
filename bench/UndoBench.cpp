// The memory undo keeps for 100 takes of 10 seconds each, recorded in "loop" through the pad as
// a musician plays them, one after the other on the same scene; and the time one step takes on
// a large project, with an edit and without.

#include "bench/LargeProject.h"
#include "plugin/CommonProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int takes = 100;
constexpr double takeSeconds = 10.0;

/** Nothing the processor may write reaches the real home. */
void isolateHome()
{
    char folder[] = "/tmp/morvane-bench-home-XXXXXX";

    if (::mkdtemp (folder) != nullptr)
    {
        ::setenv ("HOME", folder, 1);
        ::setenv ("XDG_CONFIG_HOME", folder, 1);
    }
}

std::size_t allocatedBytes()
{
    return mallinfo2().uordblks;
}

struct Player
{
    explicit Player (morvane::CommonProcessor& p) : processor (p), data (p.controller.data)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        buffer.setSize (2, blockSize);
    }

    void move (float x, float y)
    {
        auto& pad = data.viewModel.mainView.xyView.touch;
        pad.x.set (x);
        pad.y.set (y);
    }

    void press (bool down)
    {
        data.viewModel.mainView.xyView.touch.hit.set (down);
        data.relays.dispatch();
    }

    /** One take: a circle drawn for takeSeconds, then the release. */
    void take (int number)
    {
        const auto blocks = static_cast<int> (takeSeconds * sampleRate / blockSize);
        press (true);

        for (int b = 0; b < blocks; ++b)
        {
            const auto angle = 0.05 * b + number;
            move (static_cast<float> (0.5 + 0.4 * std::cos (angle)), static_cast<float> (0.5 + 0.4 * std::sin (angle)));
            data.relays.dispatch();
            midi.clear();
            processor.processBlock (buffer, midi);
        }

        press (false);
    }

    morvane::CommonProcessor& processor;
    morvane::ControllerData& data;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

void BM_UndoHundredTakesOfTenSeconds (benchmark::State& state)
{
    isolateHome();
    const juce::ScopedJuceInitialiser_GUI juceSupport;

    for (auto _ : state)
    {
        const std::unique_ptr<morvane::CommonProcessor> processor (dynamic_cast<morvane::CommonProcessor*> (createPluginFilter()));
        Player player (*processor);
        auto& holdMode = player.data.viewModel.mainView.holdModeSwitch;
        holdMode.hitIndex = 2;
        holdMode.hitDown.perform();
        holdMode.hitUp.perform();
        player.data.relays.dispatch();
        player.data.history.clear();

        const auto before = allocatedBytes();

        for (int t = 0; t < takes; ++t)
            player.take (t);

        state.counters["steps"] = static_cast<double> (player.data.history.steps());
        state.counters["history_MiB"] = static_cast<double> (player.data.history.bytes()) / (1 << 20);
        state.counters["heap_growth_MiB"] = static_cast<double> (allocatedBytes() - before) / (1 << 20);
    }
}

/** One step around a command: an edit of one value (argument 1), or nothing changed (0). */
void BM_UndoStepOnALargeProject (benchmark::State& state)
{
    isolateHome();
    const juce::ScopedJuceInitialiser_GUI juceSupport;
    const std::unique_ptr<morvane::CommonProcessor> processor (dynamic_cast<morvane::CommonProcessor*> (createPluginFilter()));
    auto& data = processor->controller.data;
    const auto& text = morvane::bench::largeText();
    data.project.rewrite (text);
    data.relays.dispatch();
    auto& holdMode = data.dataModel.main.getCurrentScenePtr()->holdMode;
    const bool edit = state.range (0) == 1;
    std::uint64_t i = 0;
    const auto before = allocatedBytes();

    for (auto _ : state)
    {
        const morvane::UndoHistory::Step step (data.history, "edit");

        if (edit)
            holdMode.set (++i % 2);
    }

    state.counters["document_MiB"] = static_cast<double> (text.size()) / (1 << 20);
    // The steps' changes, and what the history keeps besides.
    state.counters["heap_growth_MiB"] = (static_cast<double> (allocatedBytes()) - static_cast<double> (before)) / (1 << 20);
}

} // namespace

BENCHMARK (BM_UndoHundredTakesOfTenSeconds)->Iterations (1)->Unit (benchmark::kSecond);
BENCHMARK (BM_UndoStepOnALargeProject)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond);
