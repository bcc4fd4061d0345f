/*
 * Checks toMidiMessage byte for byte for each kind of message record. Each case builds a message
 * and compares its raw bytes, status byte included. Channels below 1 count as 1 and above 16 as
 * 16. Velocity and pitch bend are limited to their tops, while other data keeps its low 7 bits.
 * Velocity zero gives a note-off, and sysex gets its F0/F7 frame exactly once.
 */
#include "aextras/MIDIMessageBuilding.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace AExtras
{
namespace
{

// build is a function, so each message is made inside the test run rather than when the suite is
// instantiated.
struct BuildCase
{
    std::string name;
    std::function<juce::MidiMessage()> build;
    std::vector<std::uint8_t> bytes;
};

struct MIDIMessageBuilding : testing::TestWithParam<BuildCase>
{
};

TEST_P (MIDIMessageBuilding, SendsTheRecordAsItsMessage)
{
    const auto message = GetParam().build();
    const auto* data = message.getRawData();

    EXPECT_EQ (std::vector<std::uint8_t> (data, data + message.getRawDataSize()), GetParam().bytes);
}

// Status is kind | (channel - 1), so channel 16 gives 0xB0 | 15 = 0xBF. 200 & 0x7F = 72 and 255
// gives 127. Velocity 200 becomes 127, not 72, so it is limited rather than masked. 0x2000 splits
// into 0 and 64, and 0xFFFF is limited to 0x3FFF, giving 127, 127. 130 & 0x7F = 2, and the sysex
// byte 0x90 keeps 0x10.
INSTANTIATE_TEST_SUITE_P (
    AExtras, MIDIMessageBuilding,
    testing::Values (
        BuildCase { "ControlChange", [] { return toMidiMessage (ControlChange { 1, 21, 63 }); }, { 0xB0, 21, 63 } },
        BuildCase { "ControlChangeChannel16", [] { return toMidiMessage (ControlChange { 16, 7, 100 }); },
                    { 0xBF, 7, 100 } },
        BuildCase { "ChannelZeroCountsAsOneAndDataKeeps7Bits",
                    [] { return toMidiMessage (ControlChange { 0, 200, 255 }); }, { 0xB0, 72, 127 } },
        BuildCase { "ChannelAbove16CountsAs16", [] { return toMidiMessage (ControlChange { 17, 1, 2 }); },
                    { 0xBF, 1, 2 } },
        BuildCase { "NoteVelocityLimitedTo127", [] { return toMidiMessage (NoteWithDuration { 3, 60, 200, 500 }); },
                    { 0x92, 60, 127 } },
        BuildCase { "NoteNumberKeeps7Bits", [] { return toMidiMessage (NoteWithDuration { 1, 200, 100, 0 }); },
                    { 0x90, 72, 100 } },
        BuildCase { "NoteAtVelocityZeroIsANoteOff", [] { return toMidiMessage (NoteWithDuration { 4, 60, 0, 0 }); },
                    { 0x83, 60, 0 } },
        BuildCase { "PitchBendCentre", [] { return toMidiMessage (PitchBend { 2, 0x2000 }); }, { 0xE1, 0, 64 } },
        BuildCase { "PitchBendLimitedToTheTop", [] { return toMidiMessage (PitchBend { 1, 0xFFFF }); },
                    { 0xE0, 127, 127 } },
        BuildCase { "PolyAftertouch", [] { return toMidiMessage (PolyAftertouch { 5, 61, 130 }); },
                    { 0xA4, 61, 2 } },
        BuildCase { "ProgramChange", [] { return toMidiMessage (ProgramChange { 0, 130 }); }, { 0xC0, 2 } },
        BuildCase { "AfterTouch", [] { return toMidiMessage (AfterTouch { 16, 99 }); }, { 0xDF, 99 } },
        BuildCase { "SysExGetsItsFrame", [] { return toMidiMessage (SysExMessage { { 0x7E, 0x01 } }); },
                    { 0xF0, 0x7E, 0x01, 0xF7 } },
        BuildCase { "SysExFrameIsNotDoubled", [] { return toMidiMessage (SysExMessage { { 0xF0, 0x7E, 0xF7 } }); },
                    { 0xF0, 0x7E, 0xF7 } },
        BuildCase { "SysExDataKeeps7Bits", [] { return toMidiMessage (SysExMessage { { 0x90, 0x45 } }); },
                    { 0xF0, 0x10, 0x45, 0xF7 } },
        BuildCase { "EmptySysEx", [] { return toMidiMessage (SysExMessage {}); }, { 0xF0, 0xF7 } }),
    morvane::test::CaseName());

} // namespace
} // namespace AExtras
