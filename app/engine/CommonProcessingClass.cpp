#include "app/engine/CommonProcessingClass.h"

#include <algorithm>

namespace morvane
{

std::uint64_t computeSamplesPerTick (DataModel& dataModel, std::uint64_t sampleRate)
{
    auto frequency = dataModel.setup.controlFrequency.value.load();

    if (frequency == 0)
    {
        frequency = 60;
        dataModel.setup.controlFrequency.value = frequency;
    }

    return std::clamp<std::uint64_t> (sampleRate / frequency, 40, 11025);
}

void CommonProcessingClass::prepare (const size_t& sampleRate, const size_t&)
{
    samplesPerTick = computeSamplesPerTick (data.dataModel, sampleRate);
}

void CommonProcessingClass::process (const AExtras::BusReference&, AExtras::BusReference&, size_t numSamples)
{
    for (size_t i = 0; i < numSamples; ++i)
        sampleTick (i);
}

} // namespace morvane
