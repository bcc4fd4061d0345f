/*
 * Creates JUCE host parameters and pairs each with a subscriber that binds it two ways to an
 * atomic model value and its action. Every add method passes both to add(), which records the
 * parameter's index, makes the subscriber its listener, gives the parameter to the processor and
 * keeps the subscriber.
 */
#include "aextras/PluginParameterBuilder.h"

namespace AExtras
{

PluginParameterBuilder::PluginParameterBuilder (juce::AudioProcessor& p) : processor (&p) {}

void PluginParameterBuilder::addAtomicFloat (std::atomic<float>& value, AbstractUI::Action& action,
                                             const std::string& id, const std::string& name, const ParameterRange& range)
{
    // A step of 0.01 and a skew of 1 map the host's 0..1 linearly onto min..max; the subscriber
    // converts with the same range.
    add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (id, 1), name,
                                                      juce::NormalisableRange<float> (range.min, range.max, 0.01f, 1.0f),
                                                      range.defaultValue),
         std::make_unique<SubscriberAtomicFloat> (*processor, value, action, range));
}

void PluginParameterBuilder::addAtomicBool (std::atomic<bool>& value, AbstractUI::Action& action,
                                            const std::string& id, const std::string& name, bool)
{
    add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID (id, 1), name, false),
         std::make_unique<SubscriberAtomicBool> (*processor, value, action));
}

void PluginParameterBuilder::addAtomicEnum (std::atomic<std::uint64_t>& value, AbstractUI::Action& action,
                                            const std::string& id, const std::string& name,
                                            const juce::StringArray& choices, size_t)
{
    // Four choices give the range 0..3, and the subscriber's default truncation turns a host value
    // of 0.9 (2.7) into index 2; the parameter starts at choice 0.
    const ParameterRange range { 0.0f, (float) (choices.size() - 1), 0.0f };
    add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID (id, 1), name, choices, 0),
         std::make_unique<SubscriberAtomicSizeT> (*processor, value, action, range));
}

ParameterSubscriber& PluginParameterBuilder::addAtomicInt (std::atomic<std::uint64_t>& value, AbstractUI::Action& action,
                                           const std::string& id, const std::string& name, const ParameterRange& range)
{
    // The int casts truncate the bounds and the default, while the subscriber rounds a host's
    // value to the nearest whole number.
    return add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID (id, 1), name, (int) range.min, (int) range.max,
                                                           (int) range.defaultValue),
                std::make_unique<SubscriberAtomicSizeT> (*processor, value, action, range, SubscriberAtomicSizeT::Conversion::nearest));
}

ParameterSubscriber& PluginParameterBuilder::add (std::unique_ptr<juce::AudioProcessorParameter> parameter,
                                                  std::unique_ptr<ParameterSubscriber> subscriber)
{
    // Read before addParameter appends, so it is the index the new parameter gets, which
    // sendToHost uses to find it.
    subscriber->parameterIndex = processor->getParameters().size();
    parameter->addListener (subscriber.get());
    processor->addParameter (parameter.release());
    subscribers.push_back (std::move (subscriber));
    // The subscriber is on the heap, so this reference stays valid as the vector grows.
    return *subscribers.back();
}

} // namespace AExtras
