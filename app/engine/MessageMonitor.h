#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace morvane
{

/** One whole message that went out (or would have, when muted), as the monitor lists it: a
    14-bit controller or an NRPN value is one message with its whole value.
*/
struct MonitoredMessage
{
    enum Output : std::uint8_t
    {
        x,
        y,
        hit
    };

    enum class Kind : std::uint8_t
    {
        cc,
        cc14,             // number: the MSB's controller
        nrpn,             // number: the parameter
        pitchBend,
        channelPressure,
        noteOn,           // number: the note; value: the velocity
        noteOff
    };

    /** What moved the output: a touch of the pad, a loop playing, the host's parameters, a
        "send" (or the resend after a bypass), or the output stage ending what it started.
    */
    enum class Source : std::uint8_t
    {
        pad,
        loop,
        host,
        send,
        stage
    };

    double time = 0.0;  // when it leaves, on juce::Time::getMillisecondCounterHiRes()
    Kind kind = Kind::cc;
    std::uint8_t channel = 1;   // 1..16
    std::uint16_t number = 0;   // 0..16383
    std::uint16_t value = 0;    // 0..16383
    std::uint8_t layer = 0;
    Output output = x;
    Source source = Source::pad;
    bool muted = false;
};

/** What the engine hands to the monitor, and the monitor's run-time switches.

    The audio thread pushes messages into a ring of fixed capacity; the message thread takes
    them. Neither side allocates, locks or waits: when the ring is full the oldest messages give
    way, and the taker counts them as dropped. Every slot is a sequence-checked pair of atomic
    words, so a slot that is overwritten while it is read is noticed and counted as dropped.
*/
class MessageMonitor
{
public:
    static constexpr std::uint64_t capacity = 2048;

    /** Whether the engine hands messages over; true while the monitor is shown. */
    std::atomic<bool> attached { false };
    /** Outputs that send nothing (run-time only; the monitor still lists them, muted). The
        engine writes them at a block's start, from its commands; the page reads them.
    */
    std::array<std::atomic<bool>, 3> muted {};

    /** Audio thread (or whoever holds the engine's player lock): the one writer. */
    void push (const MonitoredMessage& message) noexcept;

    /** Message thread: appends the messages pushed since the last call, oldest first, and
        returns how many gave way before they could be taken.
    */
    std::uint64_t takeInto (std::vector<MonitoredMessage>& into);

private:
    struct Slot
    {
        std::atomic<std::uint64_t> sequence { 0 };  // 2n + 1 while message n is written, 2n + 2 once it is
        std::atomic<std::uint64_t> time { 0 };
        std::atomic<std::uint64_t> fields { 0 };
    };

    std::array<Slot, capacity> slots;
    std::atomic<std::uint64_t> written { 0 };
    std::uint64_t read = 0;  // the taker's own
};

} // namespace morvane
