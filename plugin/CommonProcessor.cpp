/*
 * Connects the host to the controller. processBlock runs processEngineBlock, either directly or
 * through the clock's deviceBlock. processEngineBlock hands the play head's transport and the
 * incoming MIDI to the engine, wraps the buffer's channels, runs controller.process, then appends
 * the generated messages to midi. In the standalone app a DevicelessClock thread calls
 * processClockBlock with buffers allocated up front. createPluginFilter builds the processor in
 * this order: constructor, addHostParameters, loading the project text, then the clock when
 * standalone. Saving and restoring state go through hostState.
 */
#include "plugin/CommonProcessor.h"

#include "app/model/ProjectDocument.h"
#include "plugin/ParameterIdentities.h"

#include <algorithm>

namespace morvane
{

namespace
{
    // The most messages a block is expected to produce; more grows the list once.
    constexpr size_t reservedMessages = 1024;
}

CommonProcessor::CommonProcessor (bool standalone)
    : juce::AudioProcessor (BusesProperties().withOutput ("Stereo Out", juce::AudioChannelSet::stereo(), true)),
      controller (standalone)
{
    // The stereo output's channel slots exist before any prepareToPlay.
    ensureChannelCapacity (2);
    generated.reserve (reservedMessages);
}

CommonProcessor::~CommonProcessor()
{
    clock = nullptr;  // its thread uses the clock's buffers below
    controller.data.relays.stop();
}

void CommonProcessor::addHostParameters()
{
    auto& controls = controller.data.dataModel.main.controls;
    const AExtras::ParameterRange unit { 0.0f, 1.0f, 0.0f };
    const auto& p = parameterIdentities;

    // Identities are taken by position: p[0] to p[8] in registration order.
    parameters.addAtomicFloat (controls.valueX.value, controls.valueX.action, p[0].id, p[0].name, unit);
    parameters.addAtomicFloat (controls.valueY.value, controls.valueY.action, p[1].id, p[1].name, unit);
    parameters.addAtomicFloat (controls.valueHit.value, controls.valueHit.action, p[2].id, p[2].name, unit);

    // Only the three float parameters registered so far (X, Y, hit) get changedByHost. The
    // parameters added below are not in the list yet.
    for (auto& touch : parameters.subscribers)
        touch->changedByHost = &controller.data.dataModel.touchFromHost;

    parameters.addAtomicEnum (controls.holdMode.value, controls.holdMode.action, p[3].id, p[3].name,
                              { "off", "hold", "loop", "once" }, 0);
    parameters.addAtomicBool (controls.toggle.value, controls.toggle.action, p[4].id, p[4].name, false);
    parameters.addAtomicBool (controls.trigger.value, controls.trigger.action, p[5].id, p[5].name, false);
    parameters.addAtomicBool (controls.reverse.value, controls.reverse.action, p[6].id, p[6].name, false);
    parameters.addAtomicBool (controls.ping.value, controls.ping.action, p[7].id, p[7].name, false);

    auto& hostScene = *controller.hostSceneController;
    auto& scene = parameters.addAtomicInt (hostScene.parameter.value, hostScene.parameter.action, p[8].id, p[8].name,
                                           { 0.0f, (float) HostSceneController::highestScene, 0.0f });
    // Captures the scene parameter by reference, so it relies on that parameter staying in the
    // builder.
    hostScene.sendToHost = [&scene] { scene.sendToHost(); };

    // Each subscriber gets its own relay: sendLater posts it, and the relay then calls sendToHost
    // on the message thread. The relays are owned by parameterRelays, and the lambdas keep raw
    // pointers to them.
    for (const auto& subscriber : parameters.subscribers)
    {
        auto* target = subscriber.get();
        auto relay = std::make_unique<MessageThreadRelay> (controller.data.relays, [target] { target->sendToHost(); });
        target->sendLater = [r = relay.get()] { r->post(); };
        parameterRelays.push_back (std::move (relay));
    }
}

void CommonProcessor::prepareToPlay (double sampleRate, int)
{
    ensureChannelCapacity ((size_t) juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()));
    // A non-positive rate becomes 0, and a fractional rate is truncated: 22050.5 gives 22050.
    controller.prepare (sampleRate > 0.0 ? (size_t) sampleRate : 0, 0);
}

void CommonProcessor::ensureChannelCapacity (size_t numChannels)
{
    // Capacity only grows, so after prepareToPlay a block with the prepared channel count resizes
    // nothing.
    if (channelReferences.size() < numChannels)
        channelReferences.resize (numChannels);
}

void CommonProcessor::releaseResources()
{
    if (clock != nullptr)
        clock->deviceStopped();
}

void CommonProcessor::startClockWithoutDevice (bool runThread)
{
    // A second call does nothing, so only one clock ever exists.
    if (clock != nullptr)
        return;

    // Sized to the largest clock block up front, so processClockBlock only shrinks it.
    clockBuffer.setSize (2, DevicelessClock::maxBlockSamples);
    clockMidi.ensureSize (reservedMessages * 4);
    clock = std::make_unique<DevicelessClock> ([this] (int numSamples) { processClockBlock (numSamples); },
                                               [this] { return (double) controller.engine->sampleRate.load(); });

    if (runThread)
        clock->start();
}

void CommonProcessor::processClockBlock (int numSamples)
{
    // With avoidReallocating true, any numSamples up to maxBlockSamples reuses the existing
    // memory.
    clockBuffer.setSize (2, numSamples, false, false, true);
    clockMidi.clear();
    processEngineBlock (clockBuffer, clockMidi);
}

void CommonProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // A clock exists only after startClockWithoutDevice; without one (plug-ins) the block runs
    // directly.
    if (clock != nullptr)
        clock->deviceBlock ([&] { processEngineBlock (buffer, midi); });
    else
        processEngineBlock (buffer, midi);
}

void CommonProcessor::processEngineBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numChannels = (size_t) buffer.getNumChannels();
    const auto numSamples = (size_t) buffer.getNumSamples();
    // Grows the slots if the host sends more channels than were prepared.
    ensureChannelCapacity (numChannels);
    // Transport and MIDI are handed over before process, so the engine sees them within this
    // block.
    readTransport();
    receiveMIDI (midi);

    auto* const* writePointers = buffer.getArrayOfWritePointers();

    for (size_t c = 0; c < numChannels; ++c)
        channelReferences[c] = { numSamples, writePointers[c] };

    // The channel count is given but no channel data, so the engine receives no input audio.
    const AExtras::BusReference input { numChannels, nullptr };
    // With zero channels, nullptr is passed instead of data() of a vector that may be empty.
    AExtras::BusReference output { numChannels, numChannels > 0 ? channelReferences.data() : nullptr };
    controller.process (input, output, numSamples);

    // The incoming messages stay in midi; the engine's messages are added after them.
    controller.processRawMIDIOutput (generated);
    addGenerated (midi);
}

void CommonProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    controller.engine->bypassBlock();
    controller.processRawMIDIOutput (generated);
    addGenerated (midi);
}

void CommonProcessor::addGenerated (juce::MidiBuffer& midi) const
{
    for (const auto& message : generated)
        midi.addEvent (message.bytes.data(), message.size(), (int) message.time);
}

void CommonProcessor::readTransport()
{
    auto* const head = getPlayHead();
    // With no play head or no position, the default HostTransport is passed on.
    const auto position = head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
    HostTransport transport;

    if (position.hasValue())
    {
        const auto bpm = position->getBpm();
        const auto ppq = position->getPpqPosition();
        const auto signature = position->getTimeSignature();
        const auto barStart = position->getPpqPositionOfLastBarStart();

        if (bpm.hasValue())
            controller.transportTempo ((float) *bpm);

        // Each missing field gives false and 0; a missing signature gives 0/0.
        transport = { ppq.hasValue(), position->getIsPlaying(), ppq.orFallback (0.0),
                      bpm.hasValue(), bpm.orFallback (0.0),
                      signature.hasValue() ? signature->numerator : 0, signature.hasValue() ? signature->denominator : 0,
                      barStart.hasValue(), barStart.orFallback (0.0) };
    }

    controller.transport (transport);
}

/** Every incoming message reaches the engine at its sample; all of them stay in the buffer and
    pass through.
*/
void CommonProcessor::receiveMIDI (const juce::MidiBuffer& midi)
{
    for (const auto metadata : midi)
        controller.engine->receive (metadata.data, (std::size_t) metadata.numBytes, (std::uint64_t) std::max (metadata.samplePosition, 0));
}

void CommonProcessor::getStateInformation (juce::MemoryBlock& block)
{
    const auto text = hostState.read();
    // Reset first, so empty text yields an empty block rather than earlier contents.
    block.reset();

    if (! text.empty())
        block.replaceAll (text.data(), text.size());
}

void CommonProcessor::setStateInformation (const void* data, int size)
{
    // Null or empty data is ignored, and the current state stays as it is.
    if (data == nullptr || size <= 0)
        return;

    // Hosts read the parameters back at once, before a restore from their own thread is applied.
    if (const auto scene = hostState.restore (std::string (static_cast<const char*> (data), (size_t) size)))
        controller.hostSceneController->showRestoredScene (*scene);
}

} // namespace morvane

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    const auto standalone = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
    auto* processor = new morvane::CommonProcessor (standalone);
    // Parameters are bound before the project text is loaded into the controller.
    processor->addHostParameters();

    auto& controller = processor->controller;
    // Loads the controller from the text of its own current data model.
    controller.loadFromJSONString (morvane::ProjectDocument::toText (controller.data.dataModel));

    // Only the standalone app starts a clock, with its thread running.
    if (standalone)
        processor->startClockWithoutDevice();

    return processor;
}
