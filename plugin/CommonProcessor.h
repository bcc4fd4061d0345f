#pragma once

#include "aextras/PluginParameterBuilder.h"
#include "app/controllers/Controller.h"
#include "plugin/DevicelessClock.h"
#include "plugin/HostState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace morvane
{

/** What the host talks to: a MIDI effect that forwards preparation, blocks, MIDI and state
    to its controller. Its audio output is always silent; incoming MIDI passes through.
*/
class CommonProcessor : public juce::AudioProcessor
{
public:
    /** standalone is true only under JUCE's standalone wrapper. */
    explicit CommonProcessor (bool standalone = false);
    /** Stops the controller's relays first: one running on the message thread could otherwise
        reach the host parameters' bindings after they are gone.
    */
    ~CommonProcessor() override;

    const juce::String getName() const override { return "morvane-ff"; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    /** The audio device stopped: in the standalone app the clock drives the engine again. */
    void releaseResources() override;
    /** One block of the host or the audio device. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    /** A bypassed block: the MIDI coming in passes, the sounding notes end, the engine rests. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return true; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** Hosts and validators require the one program to have a name. */
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    /** The last state restored, or the live project (see HostState). */
    void getStateInformation (juce::MemoryBlock& block) override;
    /** Applies the state at once on the message thread; from other threads it is checked at
        once and applied on the message thread (see HostState).
    */
    void setStateInformation (const void* data, int size) override;

    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    /** Registers the host parameters: eight bound to the controls of the project, then "scene". */
    void addHostParameters();

    /** The standalone app's engine runs without an audio device: from now on a clock drives it
        whenever no device does (see DevicelessClock). With runThread false the clock is made but
        not started: a test ticks it itself. Message thread; plug-ins never call it.
    */
    void startClockWithoutDevice (bool runThread = true);

    Controller controller;
    AExtras::PluginParameterBuilder parameters { *this };
    // Send the parameters' changes made on the message thread; destroyed before the parameters' bindings.
    std::vector<std::unique_ptr<MessageThreadRelay>> parameterRelays;
    HostState hostState { controller };  // after controller: destroyed first
    std::unique_ptr<DevicelessClock> clock;  // the standalone app's only; stops before the rest goes

private:
    void ensureChannelCapacity (size_t numChannels);
    /** Runs the engine over the block and adds its messages to midi. Audio or clock thread. */
    void processEngineBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    /** A block of the clock: silent buffers taken at start, so that it allocates nothing. */
    void processClockBlock (int numSamples);
    /** Hands the play head's tempo and position, when it has them, to the controller. Audio thread. */
    void readTransport();
    /** Hands every incoming message to the engine at its sample. Audio thread. */
    void receiveMIDI (const juce::MidiBuffer& midi);
    /** Adds the messages collected in generated to midi at their samples. */
    void addGenerated (juce::MidiBuffer& midi) const;

    std::vector<AExtras::BusChannel> channelReferences;
    std::vector<AExtras::TimedRawMIDIData> generated;
    juce::AudioBuffer<float> clockBuffer;
    juce::MidiBuffer clockMidi;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommonProcessor)
};

} // namespace morvane
