#include "plugin/CommonProcessor.h"

#include "app/model/ProjectDocument.h"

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
    ensureChannelCapacity (2);
    generated.reserve (reservedMessages);
}

CommonProcessor::~CommonProcessor()
{
    const std::scoped_lock hold (loadTarget->lock);
    loadTarget->processor = nullptr;
}

void CommonProcessor::addHostParameters()
{
    auto& controls = controller.data.dataModel.main.controls;
    const AExtras::ParameterRange unit { 0.0f, 1.0f, 0.0f };

    parameters.addAtomicFloat (controls.valueX.value, controls.valueX.action, "value X", "value X", unit);
    parameters.addAtomicFloat (controls.valueY.value, controls.valueY.action, "value Y", "value Y", unit);
    parameters.addAtomicFloat (controls.valueHit.value, controls.valueHit.action, "value Hit", "value Hit", unit);
    parameters.addAtomicEnum (controls.holdMode.value, controls.holdMode.action, "hold mode", "hold mode",
                              { "off", "hold", "loop", "once" }, 0);
    parameters.addAtomicBool (controls.toggle.value, controls.toggle.action, "toggle", "toggle", false);
    parameters.addAtomicBool (controls.trigger.value, controls.trigger.action, "trigger", "trigger", false);
    parameters.addAtomicBool (controls.reverse.value, controls.reverse.action, "reverse", "reverse", false);
    parameters.addAtomicBool (controls.ping.value, controls.ping.action, "ping", "ping", false);
}

void CommonProcessor::prepareToPlay (double sampleRate, int)
{
    ensureChannelCapacity ((size_t) juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()));
    controller.prepare (sampleRate > 0.0 ? (size_t) sampleRate : 0, 0);
}

void CommonProcessor::ensureChannelCapacity (size_t numChannels)
{
    if (channelReferences.size() < numChannels)
        channelReferences.resize (numChannels);
}

void CommonProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numChannels = (size_t) buffer.getNumChannels();
    const auto numSamples = (size_t) buffer.getNumSamples();
    ensureChannelCapacity (numChannels);

    auto* const* writePointers = buffer.getArrayOfWritePointers();

    for (size_t c = 0; c < numChannels; ++c)
        channelReferences[c] = { numSamples, writePointers[c] };

    const AExtras::BusReference input { numChannels, nullptr };
    AExtras::BusReference output { numChannels, numChannels > 0 ? channelReferences.data() : nullptr };
    controller.process (input, output, numSamples);

    controller.processRawMIDIOutput (generated);

    for (const auto& message : generated)
        midi.addEvent (message.bytes.data(), 3, (int) message.time);
}

void CommonProcessor::getStateInformation (juce::MemoryBlock& block)
{
    const auto text = ProjectDocument::toText (controller.data.dataModel);
    block.reset();

    if (! text.empty())
        block.replaceAll (text.data(), text.size());
}

void CommonProcessor::setStateInformation (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return;

    std::string text (static_cast<const char*> (data), (size_t) size);
    juce::MessageManager::callAsync ([target = loadTarget, text = std::move (text)]
                                     {
                                         const std::scoped_lock hold (target->lock);

                                         if (target->processor != nullptr)
                                             target->processor->controller.loadFromJSONString (text);
                                     });
}

} // namespace morvane

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    const auto standalone = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
    auto* processor = new morvane::CommonProcessor (standalone);
    processor->addHostParameters();

    auto& controller = processor->controller;
    controller.loadFromJSONString (morvane::ProjectDocument::toText (controller.data.dataModel));
    return processor;
}
