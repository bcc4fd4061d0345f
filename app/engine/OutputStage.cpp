/*
 * Turns layer outputs' requests into raw MIDI messages in `messages`, and keeps per channel the
 * owner of each sounding note, the NRPN parameter last selected and the pitch bend with its owner.
 * Each public call first reports the whole message to the monitor ring when it is attached, then
 * checks the mute and the room left before pushing the message group. Room is measured against the
 * vector's capacity, and the last reservedForEnds entries are kept for note-offs and bend centres,
 * so those still fit when ordinary sends are refused. beginBlock must come before a block's sends
 * so that monitor times are right.
 */
#include "app/engine/OutputStage.h"

namespace morvane
{

namespace
{
    // Status bytes whose low nibble is empty; each is ORed with the 0-based channel.
    constexpr std::uint8_t controlChange = 0xB0, noteOnStatus = 0x90, noteOffStatus = 0x80, pitchWheel = 0xE0, channelPressure = 0xD0;
    // The controllers that select an NRPN parameter and enter its value.
    constexpr std::uint8_t nrpnMSB = 99, nrpnLSB = 98, dataEntryMSB = 6, dataEntryLSB = 38;
    // A plain controller 98 to 101 selects an NRPN or RPN parameter of its own.
    constexpr std::uint8_t firstSelector = 98, lastSelector = 101;
    // A 14-bit controller's LSB goes on its number plus this.
    constexpr std::uint8_t lsbOffset = 32;

    // The upper and lower 7 bits of a 14-bit value: for example 8192 gives MSB 64 and LSB 0.
    std::uint8_t msb (std::uint16_t value) { return (std::uint8_t) (value >> 7); }
    std::uint8_t lsb (std::uint16_t value) { return (std::uint8_t) (value & 0x7F); }

    /** How many messages a value of the type takes, an NRPN's selection included. */
    size_t groupSize (OutputType type, bool selects)
    {
        // send asks room for this whole count at once, so a group never goes out in part.
        switch (type)
        {
            case OutputType::cc14:            return 2;
            case OutputType::nrpn:            return selects ? 4 : 2;
            case OutputType::cc:
            case OutputType::pitchBend:
            case OutputType::channelPressure:
            case OutputType::note:            break;
        }

        return 1;
    }

    // A note type that reaches send is listed, and also sent, as a plain controller.
    MonitoredMessage::Kind kindOf (OutputType type)
    {
        switch (type)
        {
            case OutputType::cc14:            return MonitoredMessage::Kind::cc14;
            case OutputType::nrpn:            return MonitoredMessage::Kind::nrpn;
            case OutputType::pitchBend:       return MonitoredMessage::Kind::pitchBend;
            case OutputType::channelPressure: return MonitoredMessage::Kind::channelPressure;
            case OutputType::cc:
            case OutputType::note:            break;
        }

        return MonitoredMessage::Kind::cc;
    }

    /** The number a monitor row shows for the type: the parameter of an NRPN, else the controller. */
    std::uint16_t numberOf (const OutputSettings& settings)
    {
        return settings.type == OutputType::nrpn ? settings.parameter : settings.address.controller;
    }
} // namespace

OutputStage::OutputStage (MessageMonitor& ring) : monitorRing (ring)
{
    // room compares against this capacity, so push_back never reallocates while room holds.
    messages.reserve (reservedMessages);
}

void OutputStage::beginBlock (double startMs, double sampleMs)
{
    blockStartMs = startMs;
    msPerSample = sampleMs;
}

bool OutputStage::muted (const Sender& sender) const
{
    // An output index past the three mute flags counts as never muted.
    return sender.output < monitorRing.muted.size() && monitorRing.muted[sender.output].load (std::memory_order_relaxed);
}

bool OutputStage::room (size_t count, bool end) const
{
    // With a capacity of 2048, ordinary sends stop at 1792 messages and ends may fill up to 2048.
    // With 1790 already queued, a 4-message NRPN group asks for 1794 and is refused.
    return messages.size() + count <= messages.capacity() - (end ? 0 : reservedForEnds);
}

bool OutputStage::send (const Sender& sender, const OutputSettings& settings, std::uint16_t value, std::uint64_t time,
                        bool resent, bool passMute)
{
    // The address channel is 1..16 and becomes 0..15 here. It is masked again wherever it indexes
    // channels.
    const auto channel = (std::uint8_t) (settings.address.channel - 1);
    auto& state = channels[channel & 0x0F];
    // A resend passes the mute unless passMute is false.
    const bool isMuted = muted (sender) && ! (resent && passMute);
    // The monitor entry comes before the mute and room checks, so a muted or refused value is
    // still listed, with muted messages flagged.
    monitor (time, kindOf (settings.type), settings.address.channel, numberOf (settings), value, sender.layerIndex,
             sender.output, resent ? MonitoredMessage::Source::send : sender.source, isMuted);

    // A resend always selects again. Otherwise the port's remembered parameter decides, and this
    // only matters for NRPN, since groupSize ignores it for the other types.
    const bool selects = resent || state.parameter != settings.parameter;

    if (isMuted || ! room (groupSize (settings.type, selects), false))
    {
        // A muted value is not a drop; only a lack of room counts.
        dropped += isMuted ? 0 : 1;
        return false;
    }

    if (settings.type == OutputType::nrpn && selects)
    {
        // Parameter MSB on 99 and LSB on 98 go first, so that the data entry on 6 and 38 from
        // sendValue lands on this parameter.
        push (time, (std::uint8_t) (controlChange | channel), nrpnMSB, msb (settings.parameter), sender.output, resent);
        push (time, (std::uint8_t) (controlChange | channel), nrpnLSB, lsb (settings.parameter), sender.output, resent);
        // Remembered so that the next value for the same parameter sends only its two data entry
        // messages.
        state.parameter = settings.parameter;
    }

    sendValue (settings, value, time, sender.output, resent);

    if (settings.type == OutputType::pitchBend)
    {
        // The owner is kept so that centreBend, release and followMutes can return this output's
        // bend to centre.
        state.bend = value;
        state.bendOwner = { sender.layer, sender.layerIndex, sender.output };
    }
    else if (settings.type == OutputType::cc && settings.address.controller >= firstSelector
             && settings.address.controller <= lastSelector)
    {
        // A plain controller 98..101 changes the receiver's selection, so the stage forgets its
        // parameter and the next NRPN value selects again.
        state.parameter = noParameter;
    }

    return true;
}

void OutputStage::sendValue (const OutputSettings& settings, std::uint16_t value, std::uint64_t time, std::uint8_t output, bool resent)
{
    const auto channel = (std::uint8_t) (settings.address.channel - 1);
    const auto number = settings.address.controller;
    const auto cc = (std::uint8_t) (controlChange | channel);

    switch (settings.type)
    {
        case OutputType::cc14:
            // The MSB goes on the controller and the LSB on controller + 32. Value 1000 on
            // controller 1 sends 7 on 1 and 104 on 33.
            push (time, cc, number, msb (value), output, resent);
            push (time, cc, (std::uint8_t) (number + lsbOffset), lsb (value), output, resent);
            break;

        case OutputType::nrpn:
            push (time, cc, dataEntryMSB, msb (value), output, resent);
            push (time, cc, dataEntryLSB, lsb (value), output, resent);
            break;

        case OutputType::pitchBend:
            // The pitch wheel message carries the LSB first, then the MSB.
            push (time, (std::uint8_t) (pitchWheel | channel), lsb (value), msb (value), output, resent);
            break;

        case OutputType::channelPressure:
            // The pressure value goes in the first data byte; the second is 0.
            push (time, (std::uint8_t) (channelPressure | channel), (std::uint8_t) value, 0, output, resent);
            break;

        case OutputType::cc:
        case OutputType::note:
            // The value is cut to 8 bits here, and push keeps its low 7.
            push (time, cc, number, (std::uint8_t) value, output, resent);
            break;
    }
}

bool OutputStage::noteOn (const Sender& sender, ControlAddress address, std::uint8_t velocity, std::uint64_t time)
{
    // Masks keep the channel at 0..15 and the key at 0..127, the table's bounds.
    const auto channel = (std::uint8_t) ((address.channel - 1) & 0x0F);
    const auto key = (std::uint8_t) (address.controller & 0x7F);
    const bool isMuted = muted (sender);
    monitor (time, MonitoredMessage::Kind::noteOn, address.channel, key, velocity, sender.layerIndex, sender.output,
             sender.source, isMuted);

    // Room for two is asked, since a key that already sounds needs a note-off before the note-on.
    if (isMuted || ! room (2, false))
    {
        dropped += isMuted ? 0 : 1;
        return false;
    }

    // One note per key: a second note on would leave the synth one note-off short.
    if (channels[channel].notes[key].layer != nullptr)
        endNote (channel, key, time, sender.source);

    push (time, (std::uint8_t) (noteOnStatus | channel), key, velocity, sender.output, false);
    // The new note's owner replaces the earlier one, so another output's note on this key is taken
    // over.
    channels[channel].notes[key] = { sender.layer, sender.layerIndex, sender.output };
    return true;
}

void OutputStage::noteOff (const Sender& sender, ControlAddress address, std::uint64_t time)
{
    // Only the sender's own note ends, so a key taken over by another output keeps sounding.
    if (sounding (sender, address))
        endNote ((std::uint8_t) ((address.channel - 1) & 0x0F), (std::uint8_t) (address.controller & 0x7F), time, sender.source);
}

bool OutputStage::sounding (const Sender& sender, ControlAddress address) const
{
    // is compares layer and output only; layerIndex plays no part.
    return channels[(address.channel - 1) & 0x0F].notes[address.controller & 0x7F].is (sender);
}

void OutputStage::endNote (std::uint8_t channel, std::uint8_t key, std::uint64_t time, MonitoredMessage::Source source)
{
    auto& owner = channels[channel].notes[key];
    // The entry shows the note's owner, but the source of whoever ended it.
    monitor (time, MonitoredMessage::Kind::noteOff, (std::uint8_t) (channel + 1), key, 0, owner.layerIndex, owner.output, source, false);

    // end is true, so the reserved tail is open to the note-off. The owner is cleared below
    // whether or not the message went out.
    if (room (1, true))
        push (time, (std::uint8_t) (noteOffStatus | channel), key, 0, owner.output, false);
    else
        ++dropped;

    owner = {};
}

void OutputStage::centreBend (const Sender& sender, std::uint8_t channel, std::uint64_t time)
{
    // channel arrives as 1..16 here, while centre takes 0..15.
    const auto c = (std::uint8_t) ((channel - 1) & 0x0F);

    if (channels[c].bendOwner.is (sender))
        centre (c, time);
}

void OutputStage::centre (std::uint8_t channel, std::uint64_t time)
{
    auto& state = channels[channel];

    // Nothing is sent for a bend already at centre, but the owner is still cleared.
    if (state.bend != bendCentre)
    {
        monitor (time, MonitoredMessage::Kind::pitchBend, (std::uint8_t) (channel + 1), 0, bendCentre, state.bendOwner.layerIndex,
                 state.bendOwner.output, MonitoredMessage::Source::stage, false);

        if (room (1, true))
            push (time, (std::uint8_t) (pitchWheel | channel), lsb (bendCentre), msb (bendCentre), state.bendOwner.output, false);
        else
            ++dropped;
    }

    state.bend = bendCentre;
    state.bendOwner = {};
}

template <typename Select>
void OutputStage::releaseWhere (Select&& select, std::uint64_t time)
{
    // Visits all 16 channels, their 128 keys and then the channel's bend owner.
    for (std::uint8_t channel = 0; channel < channels.size(); ++channel)
    {
        auto& state = channels[channel];

        for (std::uint8_t key = 0; key < state.notes.size(); ++key)
            if (state.notes[key].layer != nullptr && select (state.notes[key]))
                endNote (channel, key, time, MonitoredMessage::Source::stage);

        if (state.bendOwner.layer != nullptr && select (state.bendOwner))
            centre (channel, time);
    }
}

void OutputStage::release (const void* layer, std::uint64_t time)
{
    // Matches on the layer alone, so notes and bends of all three of its outputs end.
    releaseWhere ([layer] (const Owner& owner) { return owner.layer == layer; }, time);
}

void OutputStage::releaseAll (std::uint64_t time)
{
    releaseWhere ([] (const Owner&) { return true; }, time);
}

void OutputStage::followMutes (std::uint64_t time)
{
    // Only a change from unmuted to muted acts, so an output that stays muted is not centred again
    // on each call.
    std::array<bool, 3> newlyMuted {};
    bool any = false;

    for (size_t output = 0; output < mutedBefore.size(); ++output)
    {
        const bool now = monitorRing.muted[output].load (std::memory_order_relaxed);
        newlyMuted[output] = now && ! mutedBefore[output];
        any = any || newlyMuted[output];
        // Updated on every call, so unmuting and muting again centres once more.
        mutedBefore[output] = now;
    }

    if (! any)
        return;

    for (std::uint8_t channel = 0; channel < channels.size(); ++channel)
    {
        const auto& owner = channels[channel].bendOwner;

        // % 3 keeps a stored output index inside the three flags.
        if (owner.layer != nullptr && newlyMuted[owner.output % 3])
            centre (channel, time);
    }
}

void OutputStage::push (std::uint64_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::uint8_t output, bool resent)
{
    // Data bytes are masked to 7 bits; the status byte is kept as given.
    messages.push_back ({ time, { status, (std::uint8_t) (data1 & 0x7F), (std::uint8_t) (data2 & 0x7F) }, output, resent });
}

void OutputStage::monitor (std::uint64_t time, MonitoredMessage::Kind kind, std::uint8_t channel, std::uint16_t number,
                           std::uint16_t value, std::uint8_t layerIndex, std::uint8_t output, MonitoredMessage::Source source,
                           bool isMuted)
{
    // While no monitor is attached the ring is left untouched.
    if (! monitorRing.attached.load (std::memory_order_relaxed))
        return;

    // time counts samples from the block's start. At 48 kHz, msPerSample is 1/48, so sample 48 of
    // a block starting at 1000.0 lists at 1001.0.
    monitorRing.push ({ blockStartMs + (double) time * msPerSample, kind, channel, number, value, layerIndex,
                        (MonitoredMessage::Output) (output % 3), source, isMuted });
}

} // namespace morvane
