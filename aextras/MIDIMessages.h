#pragma once

#include "aextras/TimedRawMIDIData.h"

#include <cstdint>
#include <vector>

namespace AExtras
{

// The messages a port's queues hold, besides ControlChange (TimedRawMIDIData.h).
// Channels are 1..16; 0 and anything above 16 are limited into that range when sent.

/** Sent as a note on, or a note off at velocity 0; the duration is carried along but no note
    off is scheduled.
*/
struct NoteWithDuration
{
    std::uint8_t channel = 1;
    std::uint8_t note = 0;
    std::uint8_t velocity = 0;
    std::uint64_t duration = 0;
    double time = 0.0;  // when it leaves, as ControlChange::time
};

struct PitchBend
{
    std::uint8_t channel = 1;
    std::uint16_t value = 0x2000;  // 0..0x3FFF, 0x2000 is the centre
    double time = 0.0;
};

struct PolyAftertouch
{
    std::uint8_t channel = 1;
    std::uint8_t note = 0;
    std::uint8_t pressure = 0;
};

struct ProgramChange
{
    std::uint8_t channel = 1;
    std::uint8_t program = 0;
};

struct AfterTouch
{
    std::uint8_t channel = 1;
    std::uint8_t pressure = 0;
    double time = 0.0;
};

/** The bytes of a system exclusive message; the framing 0xF0 ... 0xF7 may be left out. */
struct SysExMessage
{
    std::vector<std::uint8_t> bytes;
};

} // namespace AExtras
