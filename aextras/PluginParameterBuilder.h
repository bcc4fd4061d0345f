#pragma once

#include "aextras/ParameterSubscribers.h"

#include <memory>
#include <string>
#include <vector>

namespace AExtras
{

/** Adds host parameters to a processor, each bound two ways to a value of the model.

    The builder owns the listeners; keep it as long as the processor's parameters live
    (the processor that uses it holds it as a member).
*/
class PluginParameterBuilder
{
public:
    explicit PluginParameterBuilder (juce::AudioProcessor& processor);

    void addAtomicFloat (std::atomic<float>& value, AbstractUI::Action& action,
                         const std::string& id, const std::string& name, const ParameterRange& range);
    /** The parameter's default is false whatever defaultValue says: a new project has every switch off. */
    void addAtomicBool (std::atomic<bool>& value, AbstractUI::Action& action,
                        const std::string& id, const std::string& name, bool defaultValue);
    void addAtomicEnum (std::atomic<std::uint64_t>& value, AbstractUI::Action& action,
                        const std::string& id, const std::string& name,
                        const juce::StringArray& choices, size_t defaultIndex);
    /** A whole number from the range's min to its max; a host's value between two takes the nearest. */
    ParameterSubscriber& addAtomicInt (std::atomic<std::uint64_t>& value, AbstractUI::Action& action,
                       const std::string& id, const std::string& name, const ParameterRange& range);

    juce::AudioProcessor* processor;
    std::vector<std::unique_ptr<ParameterSubscriber>> subscribers;

private:
    ParameterSubscriber& add (std::unique_ptr<juce::AudioProcessorParameter> parameter,
                              std::unique_ptr<ParameterSubscriber> subscriber);
};

} // namespace AExtras
