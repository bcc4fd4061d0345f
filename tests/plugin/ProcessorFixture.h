#pragma once

#include "plugin/CommonProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace morvane::test
{

/** A processor made as a host makes it, prepared at 44100 Hz for blocks of 512, past its
    first block (which sends every output once).
*/
struct ProcessorFixture : public ::testing::Test
{
    ProcessorFixture()
    {
        processor->prepareToPlay (44100.0, 512);
        midi.ensureSize (4096);
        runBlock();
        midi.clear();
    }

    juce::AudioProcessorParameter& parameter (int index) { return *processor->getParameters()[index]; }

    /** Sets a parameter the way a host's automation does: the value, then its listeners. */
    void automate (int index, float normalised)
    {
        parameter (index).setValue (normalised);
        parameter (index).sendValueChangedMessageToListeners (normalised);
    }

    /** Runs one block of n samples on a buffer of the given channel count. */
    void runBlock (int numChannels = 2, int n = 512)
    {
        buffer.setSize (numChannels, n, false, false, true);
        processor->processBlock (buffer, midi);
    }

    /** The three-byte events in midi, with their sample positions. */
    std::vector<std::pair<int, std::array<juce::uint8, 3>>> events() const
    {
        std::vector<std::pair<int, std::array<juce::uint8, 3>>> result;

        for (const auto metadata : midi)
        {
            std::array<juce::uint8, 3> bytes {};
            std::copy_n (metadata.data, std::min (metadata.numBytes, 3), bytes.begin());
            result.push_back ({ metadata.samplePosition, bytes });
        }

        return result;
    }

    void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    DataModel& model() { return processor->controller.data.dataModel; }

    std::unique_ptr<CommonProcessor> processor { dynamic_cast<CommonProcessor*> (createPluginFilter()) };
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

} // namespace morvane::test
