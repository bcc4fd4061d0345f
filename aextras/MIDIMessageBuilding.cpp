/*
 * Turns each queued record into one juce::MidiMessage. The channel is clamped to 1..16 and data
 * bytes are masked or capped, so any record yields a well-formed message.
 */
#include "aextras/MIDIMessageBuilding.h"

#include <algorithm>

namespace AExtras
{

int limitedChannel (std::uint8_t channel) noexcept
{
    // For example, 0 gives 1, 5 stays 5 and 200 gives 16.
    return std::clamp (static_cast<int> (channel), 1, 16);
}

juce::MidiMessage toMidiMessage (const NoteWithDuration& note)
{
    // Velocity 0 is sent as a note off rather than as a note on with velocity 0.
    if (note.velocity == 0)
        return juce::MidiMessage::noteOff (limitedChannel (note.channel), note.note & 0x7F);

    // The note is masked, so 200 becomes 72, while the velocity is capped, so 200 becomes 127.
    return juce::MidiMessage::noteOn (limitedChannel (note.channel), note.note & 0x7F,
                                      static_cast<juce::uint8> (std::min<int> (note.velocity, 127)));
}

juce::MidiMessage toMidiMessage (const ControlChange& controlChange)
{
    return juce::MidiMessage::controllerEvent (limitedChannel (controlChange.channel),
                                               controlChange.controller & 0x7F,
                                               controlChange.value & 0x7F);
}

juce::MidiMessage toMidiMessage (const PitchBend& pitchBend)
{
    // Values above the 14-bit range are capped: 0x5000 becomes 0x3FFF.
    return juce::MidiMessage::pitchWheel (limitedChannel (pitchBend.channel),
                                          std::min<int> (pitchBend.value, 0x3FFF));
}

juce::MidiMessage toMidiMessage (const PolyAftertouch& aftertouch)
{
    return juce::MidiMessage::aftertouchChange (limitedChannel (aftertouch.channel),
                                                aftertouch.note & 0x7F,
                                                aftertouch.pressure & 0x7F);
}

juce::MidiMessage toMidiMessage (const ProgramChange& programChange)
{
    return juce::MidiMessage::programChange (limitedChannel (programChange.channel),
                                             programChange.program & 0x7F);
}

juce::MidiMessage toMidiMessage (const AfterTouch& afterTouch)
{
    return juce::MidiMessage::channelPressureChange (limitedChannel (afterTouch.channel),
                                                     afterTouch.pressure & 0x7F);
}

juce::MidiMessage toMidiMessage (const SysExMessage& sysEx)
{
    auto first = sysEx.bytes.begin();
    auto last = sysEx.bytes.end();

    // JUCE adds the 0xF0 and 0xF7 framing itself, so framing bytes in the record are stripped
    // first; {0xF0, 0x01, 0xF7} leaves {0x01}.
    if (first != last && *first == 0xF0)
        ++first;

    if (first != last && *(last - 1) == 0xF7)
        --last;

    // A byte with its top bit set inside the message would end it early at the receiver.
    std::vector<std::uint8_t> data;
    data.reserve (static_cast<size_t> (last - first));
    std::transform (first, last, std::back_inserter (data),
                    [] (std::uint8_t b) { return static_cast<std::uint8_t> (b & 0x7F); });

    // An empty message still passes a valid pointer, with size zero.
    const std::uint8_t nothing = 0;
    return juce::MidiMessage::createSysExMessage (data.empty() ? &nothing : data.data(),
                                                  static_cast<int> (data.size()));
}

} // namespace AExtras
