#pragma once

#include "aextras/IAudioProcessor.h"
#include "app/engine/EngineContext.h"

#include <cstdint>

namespace morvane
{

/** The engine's clocks at one sample rate: control ticks at the project's control frequency and
    motion points every 1/60 s, so that times in seconds stay seconds at every rate.
*/
struct EngineTiming
{
    /** Audio samples of a session before the host says otherwise. */
    static constexpr std::uint64_t defaultSampleRate = 44100;
    /** Motion points per second: a recorded motion plays at its speed at every sample rate. */
    static constexpr double pointsPerSecond = 60.0;

    /** The timing at sampleRate (0 counts as the default) with the project's control frequency
        (0 counts as 60). Reads only atomics: any thread.
    */
    static EngineTiming at (const DataModel& dataModel, std::uint64_t sampleRate);

    std::uint64_t samplesPerTick = 220;
    float tickPeriod = 220.0f / 44100.0f;  // seconds between two control ticks, as the samples make them
    std::uint64_t samplesPerPoint = 735;   // samples between two motion points
};

/** Samples between two control ticks for a sample rate: the rate divided by the control
    frequency, kept within 40..11025. A control frequency of 0 is replaced by 60 (stored
    without performing its action).
*/
std::uint64_t computeSamplesPerTick (DataModel& dataModel, std::uint64_t sampleRate);

/** Base of the classes that are ticked once per sample on the audio thread. */
class CommonProcessingClass : public AExtras::IAudioProcessor
{
public:
    explicit CommonProcessingClass (EngineContext& sharedData) : data (sharedData) {}

    void reset() override {}
    void prepare (const size_t& sampleRate, const size_t& blockSize) override;
    /** Calls sampleTick for every sample of the block. */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;
    void processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>&) override {}

    virtual void sampleTick (const size_t& sampleIndex) = 0;

    /** Takes the clocks of a sample rate. Called where no tick runs at the same time (under
        the engine's lock that guards this object).
    */
    virtual void setTiming (const EngineTiming& timing) { samplesPerTick = timing.samplesPerTick; }

    EngineContext& data;
    std::uint64_t samplesPerTick = EngineTiming {}.samplesPerTick;
};

} // namespace morvane
