/*
 * Derives the engine's clocks from a sample rate and the project's control frequency, and ticks
 * derived processors once per sample. prepare first stores 60 in place of a zero control
 * frequency, then passes the timing from EngineTiming::at to setTiming; process calls sampleTick
 * for each sample index of the block.
 */
#include "app/engine/CommonProcessingClass.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    constexpr std::uint64_t fallbackControlFrequency = 60;

    std::uint64_t samplesPerTickAt (std::uint64_t sampleRate, std::uint64_t frequency)
    {
        // At 44100 Hz and 60 Hz: 44100 / 60 = 735 samples, inside the range; at 2000 Hz, 22 is
        // raised to 40.
        return std::clamp<std::uint64_t> (sampleRate / frequency, 40, 11025);
    }
} // namespace

EngineTiming EngineTiming::at (const DataModel& dataModel, std::uint64_t sampleRate)
{
    const auto rate = sampleRate == 0 ? defaultSampleRate : sampleRate;
    const auto frequency = dataModel.setup.controlFrequency.value.load();

    EngineTiming timing;
    timing.samplesPerTick = samplesPerTickAt (rate, frequency == 0 ? fallbackControlFrequency : frequency);
    // Derived from the clamped sample count, so it matches the ticks actually made: 735 / 44100 ≈
    // 0.0167 s.
    timing.tickPeriod = static_cast<float> (static_cast<double> (timing.samplesPerTick) / static_cast<double> (rate));
    // 44100 / 60 rounds to 735; never below 1.
    timing.samplesPerPoint = std::max<std::uint64_t> (
        1, static_cast<std::uint64_t> (std::lround (static_cast<double> (rate) / pointsPerSecond)));
    return timing;
}

std::uint64_t computeSamplesPerTick (DataModel& dataModel, std::uint64_t sampleRate)
{
    auto frequency = dataModel.setup.controlFrequency.value.load();

    if (frequency == 0)
    {
        frequency = fallbackControlFrequency;
        dataModel.setup.controlFrequency.value = frequency;
    }

    return samplesPerTickAt (sampleRate, frequency);
}

void CommonProcessingClass::prepare (const size_t& sampleRate, const size_t&)
{
    // Its result is discarded; it only writes the fallback frequency into the model.
    computeSamplesPerTick (data.dataModel, sampleRate);
    setTiming (EngineTiming::at (data.dataModel, sampleRate));
}

void CommonProcessingClass::process (const AExtras::BusReference&, AExtras::BusReference&, size_t numSamples)
{
    for (size_t i = 0; i < numSamples; ++i)
        sampleTick (i);
}

} // namespace morvane
