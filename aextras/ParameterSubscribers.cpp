#include "aextras/ParameterSubscribers.h"

#include <algorithm>
#include <cmath>

namespace AExtras
{

ParameterSubscriber::ParameterSubscriber (juce::AudioProcessor& p, AbstractUI::Action& a, const ParameterRange& r)
    : action (&a), toHost ([this] { valueChanged(); }), range (r), processor (p)
{
    toHost.subscribeWithoutUpdateTo (a);
}

void ParameterSubscriber::valueChanged()
{
    // A change that came from the host goes nowhere, now or later.
    if (busy.load())
        return;

    if (sendLater && juce::MessageManager::existsAndIsCurrentThread())
        sendLater();
    else
        sendToHost();
}

void ParameterSubscriber::parameterValueChanged (int, float newValue)
{
    // A host that sends NaN or infinity leaves the value as it was: nothing downstream can use it.
    if (! std::isfinite (newValue) || busy.exchange (true))
        return;

    if (storeFromHost (newValue))
    {
        if (changedByHost != nullptr)
            changedByHost->store (true);

        action->perform();
    }

    busy.store (false);
}

float ParameterSubscriber::fromRange (float value) const
{
    const auto span = range.max - range.min;
    return span == 0.0f ? 0.0f : (value - range.min) / span;
}

void ParameterSubscriber::sendToHost()
{
    const auto& parameters = processor.getParameters();

    if (parameterIndex < 0 || parameterIndex >= parameters.size())
        return;

    if (busy.exchange (true))
        return;

    const auto normalised = normalisedValue();
    auto* parameter = parameters[(int) parameterIndex];

    // A transformed motion can leave 0..1, and the host takes only normalised values.
    if (std::isfinite (normalised))
    {
        // Only a change made on the message thread (an editor, a load) is a gesture; the audio
        // thread echoes every motion step, where a gesture would make the host record a touch.
        const bool gesture = juce::MessageManager::existsAndIsCurrentThread();

        if (gesture)
            parameter->beginChangeGesture();

        parameter->setValueNotifyingHost (std::clamp (normalised, 0.0f, 1.0f));

        if (gesture)
            parameter->endChangeGesture();
    }

    busy.store (false);
}

SubscriberAtomicBool::SubscriberAtomicBool (juce::AudioProcessor& p, std::atomic<bool>& v, AbstractUI::Action& a)
    : ParameterSubscriber (p, a, {}), value (&v)
{
}

bool SubscriberAtomicBool::storeFromHost (float normalised)
{
    value->store (normalised > 0.0f);
    return true;
}

float SubscriberAtomicBool::normalisedValue() const
{
    return value->load() ? 1.0f : 0.0f;
}

SubscriberAtomicFloat::SubscriberAtomicFloat (juce::AudioProcessor& p, std::atomic<float>& v, AbstractUI::Action& a, const ParameterRange& r)
    : ParameterSubscriber (p, a, r), value (&v)
{
}

bool SubscriberAtomicFloat::storeFromHost (float normalised)
{
    const auto x = toRange (normalised);

    if (x == value->load())
        return false;

    value->store (x);
    return true;
}

float SubscriberAtomicFloat::normalisedValue() const
{
    return fromRange (value->load());
}

SubscriberAtomicSizeT::SubscriberAtomicSizeT (juce::AudioProcessor& p, std::atomic<std::uint64_t>& v, AbstractUI::Action& a,
                                              const ParameterRange& r, Conversion c)
    : ParameterSubscriber (p, a, r), value (&v), conversion (c)
{
}

bool SubscriberAtomicSizeT::storeFromHost (float normalised)
{
    // Non-finite or negative values from a host would make the conversion undefined.
    auto x = toRange (normalised);

    if (conversion == Conversion::nearest)
        x = std::round (x);

    const auto index = std::isfinite (x) && x > 0.0f ? (std::uint64_t) std::min (x, range.max) : 0;

    if (index == value->load())
        return false;

    value->store (index);
    return true;
}

float SubscriberAtomicSizeT::normalisedValue() const
{
    return fromRange ((float) value->load());
}

} // namespace AExtras
