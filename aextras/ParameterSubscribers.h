#pragma once

#include "abstract_ui/Action.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace AExtras
{

/** The range of a bound value: the host's 0..1 maps onto min..max. */
struct ParameterRange
{
    float min = 0.0f;
    float max = 0.0f;
    float defaultValue = 0.0f;
};

/** Binds one host parameter two ways to an atomic value of the model and its action.

    A finite host change is stored and the action performed; a change made inside the plug-in
    reaches the host limited to 0..1, as a gesture when made on the message thread. busy keeps
    a change from bouncing back to its sender.
*/
class ParameterSubscriber : public juce::AudioProcessorParameter::Listener
{
public:
    ParameterSubscriber (juce::AudioProcessor& processor, AbstractUI::Action& action, const ParameterRange& range);
    ~ParameterSubscriber() override = default;

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    AbstractUI::Action* action;
    /** Asks for sendToHost() to run later on the message thread; set where the parameter is
        registered. A change made on the message thread then reaches the host outside the
        value's action, whose lock the audio thread takes when it echoes the touch: the host's
        gesture calls may take milliseconds. Without it such a change is sent at once.
    */
    std::function<void()> sendLater;
    AbstractUI::ActionFunction toHost;
    ParameterRange range;
    std::atomic<bool> busy { false };
    std::int64_t parameterIndex = 0;
    /** Set to true whenever the host changes the value, when given. */
    std::atomic<bool>* changedByHost = nullptr;

    /** Sends the stored value to the host, as a gesture on the message thread. Call it without
        holding the value's action: the host's thread takes the parameter's listener lock first
        and then that action.
    */
    void sendToHost();

protected:
    /** Stores the host's normalised value; true when the action is to be performed. */
    virtual bool storeFromHost (float normalised) = 0;
    /** The stored value as the host's normalised value. */
    virtual float normalisedValue() const = 0;

    float toRange (float normalised) const { return range.min + normalised * (range.max - range.min); }
    float fromRange (float value) const;

private:
    /** toHost's reaction: on the message thread later when sendLater is set, else at once. */
    void valueChanged();

    juce::AudioProcessor& processor;
};

class SubscriberAtomicBool : public ParameterSubscriber
{
public:
    SubscriberAtomicBool (juce::AudioProcessor&, std::atomic<bool>& value, AbstractUI::Action&);

    std::atomic<bool>* value;

private:
    bool storeFromHost (float normalised) override;
    float normalisedValue() const override;
};

class SubscriberAtomicFloat : public ParameterSubscriber
{
public:
    SubscriberAtomicFloat (juce::AudioProcessor&, std::atomic<float>& value, AbstractUI::Action&, const ParameterRange&);

    std::atomic<float>* value;

private:
    bool storeFromHost (float normalised) override;
    float normalisedValue() const override;
};

class SubscriberAtomicSizeT : public ParameterSubscriber
{
public:
    /** How a host's value between two indices becomes one: a choice truncates; a whole number
        takes the nearest, as the host's own display of it does.
    */
    enum class Conversion
    {
        truncate,
        nearest
    };

    SubscriberAtomicSizeT (juce::AudioProcessor&, std::atomic<std::uint64_t>& value, AbstractUI::Action&, const ParameterRange&,
                           Conversion conversion = Conversion::truncate);

    std::atomic<std::uint64_t>* value;
    Conversion conversion;

private:
    bool storeFromHost (float normalised) override;
    float normalisedValue() const override;
};

} // namespace AExtras
