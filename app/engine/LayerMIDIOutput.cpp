#include "app/engine/LayerMIDIOutput.h"

#include "app/engine/OutputShaping.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    constexpr std::uint8_t controlChange = 0xB0, noteOn = 0x90, noteOff = 0x80, pitchWheel = 0xE0, channelPressure = 0xD0;
    // The controllers that select an NRPN parameter and enter its value.
    constexpr std::uint8_t nrpnMSB = 99, nrpnLSB = 98, dataEntryMSB = 6, dataEntryLSB = 38;
    // A plain controller 98 to 101 selects an NRPN or RPN parameter of its own.
    constexpr std::uint8_t firstSelector = 98, lastSelector = 101;

    /** Whether the output's messages may select a parameter on the channel: an NRPN, or a
        plain controller that selects one (only those count among the layer's own outputs,
        whose NRPN selections it tracks itself).
    */
    bool selectsParameter (const OutputSettings& settings, std::uint8_t channel, bool ownLayer)
    {
        if (settings.address.channel != channel)
            return false;

        const auto number = settings.address.controller;
        return (settings.type == OutputType::nrpn && ! ownLayer)
            || (settings.type == OutputType::cc && number >= firstSelector && number <= lastSelector);
    }
    // A 14-bit controller's LSB goes on its number plus this.
    constexpr std::uint8_t lsbOffset = 32;

    std::uint8_t msb (std::uint16_t value) { return (std::uint8_t) (value >> 7); }
    std::uint8_t lsb (std::uint16_t value) { return (std::uint8_t) (value & 0x7F); }
} // namespace

std::uint8_t controlValueByte (float v, std::uint8_t min, std::uint8_t max)
{
    OutputSettings settings;
    settings.min = min;
    settings.max = max;
    return (std::uint8_t) OutputShaping::sentValue (OutputShaping::position (v, settings), OutputType::cc);
}

LayerMIDIOutput::LayerMIDIOutput (std::shared_ptr<Layer> common, std::shared_ptr<Layer> sentLayer, Group* layerGroup)
    : commonLayer (std::move (common)), layer (std::move (sentLayer)), group (layerGroup)
{
    midiX.value = layer->outputX.value.load();
    midiY.value = layer->outputY.value.load();
    midiHit.value = layer->outputHit.value.load();
    messages.reserve (reservedMessages);
}

void LayerMIDIOutput::continueFrom (const LayerMIDIOutput& previous, bool sceneChanged)
{
    states = previous.states;
    note = previous.note;
    nrpnParameter = previous.nrpnParameter;
    nrpnSelected = previous.nrpnSelected;

    if (sceneChanged)
        endNotes (0);
}

void LayerMIDIOutput::generate (std::uint64_t sampleIndex)
{
    const auto settings = sentSettings (*commonLayer, *layer);
    const float values[] = { midiX.value, midiY.value, midiHit.value };

    for (size_t k = 0; k < 3; ++k)
    {
        if (k == 2 && (settings[k].type == OutputType::note || note.on))
            generateNote (settings[k], values[k], sampleIndex);

        if (settings[k].type != OutputType::note)
            generateOutput (k, settings[k], values[k], sampleIndex);
    }

    tickSeconds = 0.0f;
}

void LayerMIDIOutput::generateOutput (size_t k, const OutputSettings& settings, float value, std::uint64_t sampleIndex)
{
    auto& state = states[k];
    const auto target = targetOf (state, settings, value);

    // Another type has another scale: it starts afresh.
    if (state.sentType != settings.type)
        state.sent = nothingSent;

    state.target = target;
    state.gliding = settings.smoothingMs > 0.0f && state.sent != nothingSent && state.position != target;

    if (! state.gliding)
        state.position = target;
    else if (tickSeconds > 0.0f)
        glide (state, settings);

    const auto sent = OutputShaping::sentValue (state.position, settings.type);

    if (sent != state.sent)
        send (k, settings, sent, sampleIndex, false);
}

/** The curve costs two exponentials: it is worked out again only for a new value or curve. */
float LayerMIDIOutput::targetOf (OutputState& state, const OutputSettings& settings, float value)
{
    if (! (value == state.curvedFrom && settings.curve == state.curvedWith))
    {
        state.curvedFrom = value;
        state.curvedWith = settings.curve;
        state.curved = OutputShaping::curved (value, settings.curve);
    }

    OutputSettings linear = settings;
    linear.curve = 0.0f;
    return OutputShaping::position (state.curved, linear);
}

/** One control tick on: a fraction of the way, never past the target, and the end of it at once. */
void LayerMIDIOutput::glide (OutputState& state, const OutputSettings& settings)
{
    if (! (tickSeconds == state.stepFor && settings.smoothingMs == state.stepSmoothing && settings.type == state.stepType))
    {
        state.stepFor = tickSeconds;
        state.stepSmoothing = settings.smoothingMs;
        state.stepType = settings.type;
        state.step = OutputShaping::glideStep (tickSeconds, settings.smoothingMs, settings.type);
    }

    state.position += state.step * (state.target - state.position);

    if (! (std::fabs (state.target - state.position) >= OutputShaping::arrival))
    {
        state.position = state.target;
        state.gliding = false;
    }
}

bool LayerMIDIOutput::controlTick (float seconds)
{
    if (states[0].gliding || states[1].gliding || states[2].gliding)
    {
        tickSeconds = seconds;
        return true;
    }

    if (! note.on)
        return false;

    const auto hit = sentSettings (*commonLayer, *layer)[2];
    return hit.type != OutputType::note || ! (hit.address == note.address);
}

void LayerMIDIOutput::send (size_t k, const OutputSettings& settings, std::uint16_t value, std::uint64_t time, bool resent)
{
    const auto channel = (std::uint8_t) (settings.address.channel - 1);
    const auto number = settings.address.controller;
    const auto cc = (std::uint8_t) (controlChange | channel);

    switch (settings.type)
    {
        case OutputType::cc14:
            push (time, cc, number, msb (value), k, resent);
            push (time, cc, (std::uint8_t) (number + lsbOffset), lsb (value), k, resent);
            break;

        case OutputType::nrpn:
            if (resent || ! nrpnSelected[channel] || nrpnParameter[channel] != settings.parameter || nrpnChannelShared (settings.address))
            {
                push (time, cc, nrpnMSB, msb (settings.parameter), k, resent);
                push (time, cc, nrpnLSB, lsb (settings.parameter), k, resent);
                nrpnSelected[channel] = true;
                nrpnParameter[channel] = settings.parameter;
            }

            push (time, cc, dataEntryMSB, msb (value), k, resent);
            push (time, cc, dataEntryLSB, lsb (value), k, resent);
            break;

        case OutputType::pitchBend:
            push (time, (std::uint8_t) (pitchWheel | channel), lsb (value), msb (value), k, resent);
            break;

        case OutputType::channelPressure:
            push (time, (std::uint8_t) (channelPressure | channel), (std::uint8_t) value, 0, k, resent);
            break;

        case OutputType::cc:
        case OutputType::note:
            push (time, cc, number, (std::uint8_t) value, k, resent);
            break;
    }

    states[k].sent = value;
    states[k].sentType = settings.type;
}

void LayerMIDIOutput::generateNote (const OutputSettings& settings, float value, std::uint64_t sampleIndex)
{
    const bool isNote = settings.type == OutputType::note;
    const bool gate = value > 0.0f;

    if (note.on && (! gate || ! isNote || ! (settings.address == note.address)))
        sendNoteOff (sampleIndex);

    // A note starts with a touch: one that the note outlived (a scene change, a bypass) starts none.
    if (isNote && gate && ! note.gate)
    {
        const auto velocity = std::max<std::uint16_t> (1, OutputShaping::sentValue (OutputShaping::position (value, settings), settings.type));
        push (sampleIndex, (std::uint8_t) (noteOn | (settings.address.channel - 1)), settings.address.controller,
              (std::uint8_t) velocity, 2);
        note.on = true;
        note.address = settings.address;
    }

    note.gate = gate;
}

void LayerMIDIOutput::sendNoteOff (std::uint64_t sampleIndex)
{
    push (sampleIndex, (std::uint8_t) (noteOff | (note.address.channel - 1)), note.address.controller, 0, 2);
    note.on = false;
}

void LayerMIDIOutput::endNotes (std::uint64_t sampleIndex)
{
    if (note.on)
        sendNoteOff (sampleIndex);
}

void LayerMIDIOutput::endHit (std::uint64_t sampleIndex)
{
    endNotes (sampleIndex);
    const auto settings = sentSettings (*commonLayer, *layer)[2];

    if (midiHit.value == 0.0f || settings.type == OutputType::note)
        return;

    midiHit.value = 0.0f;
    generateOutput (2, settings, 0.0f, sampleIndex);
}

void LayerMIDIOutput::startNoteAgain()
{
    note.gate = false;
}

void LayerMIDIOutput::resend (size_t output, std::uint64_t sampleIndex)
{
    if (output >= 3 || states[output].sent == nothingSent)
        return;

    const auto settings = sentSettings (*commonLayer, *layer)[output];

    if (settings.type != OutputType::note && settings.type == states[output].sentType)
        send (output, settings, states[output].sent, sampleIndex, true);
}

void LayerMIDIOutput::push (std::uint64_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2, size_t output, bool resent)
{
    messages.push_back ({ time, { status, (std::uint8_t) (data1 & 0x7F), (std::uint8_t) (data2 & 0x7F) },
                          (std::uint8_t) output, resent });
}

bool LayerMIDIOutput::nrpnChannelShared (const ControlAddress& address) const
{
    if (group == nullptr)
        return false;

    // Another output on this channel may have selected another parameter in between.
    const std::lock_guard<std::mutex> guard (group->lock);

    for (const auto& other : group->layers)
    {
        if (other == nullptr)
            continue;

        for (const auto& settings : sentSettings (*commonLayer, *other))
            if (selectsParameter (settings, address.channel, other == layer))
                return true;
    }

    return false;
}

} // namespace morvane
