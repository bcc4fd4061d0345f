#pragma once

#include "aextras/IAudioProcessor.h"
#include "app/controllers/ControllerData.h"

#include <cstdint>

namespace morvane
{

/** Samples between two control ticks for a sample rate: the rate divided by the control
    frequency, kept within 40..11025. A control frequency of 0 is replaced by 60 (stored
    without performing its action).
*/
std::uint64_t computeSamplesPerTick (DataModel& dataModel, std::uint64_t sampleRate);

/** Base of the classes that are ticked once per sample on the audio thread. */
class CommonProcessingClass : public AExtras::IAudioProcessor
{
public:
    explicit CommonProcessingClass (ControllerData& sharedData) : data (sharedData) {}

    void reset() override {}
    void prepare (const size_t& sampleRate, const size_t& blockSize) override;
    /** Calls sampleTick for every sample of the block. */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;
    void processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>&) override {}

    virtual void sampleTick (const size_t& sampleIndex) = 0;

    ControllerData& data;
    std::uint64_t samplesPerTick = 440;
};

} // namespace morvane
