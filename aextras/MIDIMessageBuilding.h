#pragma once

#include "aextras/MIDIMessages.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace AExtras
{

/** The channel limited to 1..16; 0 counts as 1. */
int limitedChannel (std::uint8_t channel) noexcept;

// The MIDI message that sends each record. Data bytes are kept to 7 bits, so every
// message built here is valid whatever the record holds.
juce::MidiMessage toMidiMessage (const NoteWithDuration& note);
juce::MidiMessage toMidiMessage (const ControlChange& controlChange);
juce::MidiMessage toMidiMessage (const PitchBend& pitchBend);
juce::MidiMessage toMidiMessage (const PolyAftertouch& aftertouch);
juce::MidiMessage toMidiMessage (const ProgramChange& programChange);
juce::MidiMessage toMidiMessage (const AfterTouch& afterTouch);
juce::MidiMessage toMidiMessage (const SysExMessage& sysEx);

} // namespace AExtras
