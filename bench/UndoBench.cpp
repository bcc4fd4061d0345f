// The memory undo keeps for 100 takes of 10 seconds each, recorded in "loop" through the pad as
// a musician plays them, one after the other on the same scene.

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

} // namespace

BENCHMARK (BM_UndoHundredTakesOfTenSeconds)->Iterations (1)->Unit (benchmark::kSecond);
