#pragma once

#include "aextras/TimedRawMIDIData.h"
#include "app/engine/MessageMonitor.h"
#include "app/model/OutputSettings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace morvane
{

/** The one way out to a MIDI port (the plug-in's MIDI output, or the standalone program's port):
    every layer's output asks it to send, and it owns per channel what went out: the sounding
    notes with the output that started each, the NRPN parameter selected and the pitch bend.

    A muted output neither sends nor leaves a trace here; a note-off of a note that went out and
    a bend's return to centre always pass. A 14-bit pair or an NRPN group goes out whole or not
    at all. Every whole message, sent or muted, is handed to the monitor while it is attached.

    Used under the engine's player lock (audio thread, or the message thread while it replaces
    players); allocates nothing.
*/
class OutputStage
{
public:
    /** Room for one block's messages; the last reservedForEnds of it only for note-offs and centres. */
    static constexpr size_t reservedMessages = 2048;
    static constexpr size_t reservedForEnds = 256;
    static constexpr std::uint16_t bendCentre = 8192;

    /** Who asks: one output (0 X, 1 Y, 2 hit) of a layer. layer identifies it; layerIndex is
        its place, which the monitor shows.
    */
    struct Sender
    {
        const void* layer = nullptr;
        std::uint8_t layerIndex = 0;
        std::uint8_t output = 0;
        MonitoredMessage::Source source = MonitoredMessage::Source::pad;
    };

    explicit OutputStage (MessageMonitor& monitor);

    /** When the block that follows starts, on juce::Time::getMillisecondCounterHiRes(), and how
        long a sample lasts: the monitor's times.
    */
    void beginBlock (double startMs, double msPerSample);

    /** Sends the value (at the type's resolution) of an output that is not a note; true when
        it went out. resent (a "send", a resend after a bypass) passes a mute and selects an
        NRPN parameter again; passMute false lets a resend obey the mute.
    */
    bool send (const Sender& sender, const OutputSettings& settings, std::uint16_t value, std::uint64_t time,
               bool resent = false, bool passMute = true);

    /** Starts the sender's note (a note it sounds on that key ends first; another output's
        note on it is taken over); true when it went out.
    */
    bool noteOn (const Sender& sender, ControlAddress address, std::uint8_t velocity, std::uint64_t time);

    /** Ends the note the sender started at address, if it still sounds: whatever the mute. */
    void noteOff (const Sender& sender, ControlAddress address, std::uint64_t time);

    /** Returns the channel's bend to centre when the sender set it (its output stops being a bend there). */
    void centreBend (const Sender& sender, std::uint8_t channel, std::uint64_t time);

    /** Ends every note and centres every bend that the layer's outputs left (it goes). */
    void release (const void* layer, std::uint64_t time);

    /** Ends every note and centres every bend: a bypass, the port closing. */
    void releaseAll (std::uint64_t time);

    /** Centres the bends of the outputs that were muted since the last call. */
    void followMutes (std::uint64_t time);

    /** Whether a note that the sender started sounds at address. */
    bool sounding (const Sender& sender, ControlAddress address) const;

    /** The block's messages, in the order they were sent; the engine takes them. */
    std::vector<AExtras::TimedRawMIDIData> messages;
    /** Messages that found no room, whole groups. */
    std::uint64_t dropped = 0;

private:
    static constexpr std::uint16_t noParameter = 0xFFFF;

    struct Owner
    {
        const void* layer = nullptr;
        std::uint8_t layerIndex = 0;
        std::uint8_t output = 0;

        bool is (const Sender& s) const { return layer == s.layer && output == s.output; }
    };

    struct Channel
    {
        std::uint16_t parameter = noParameter;  // the NRPN parameter last selected, as far as this port knows
        std::uint16_t bend = bendCentre;
        Owner bendOwner;
        std::array<Owner, 128> notes {};  // per key, the output whose note sounds; layer null when none
    };

    bool muted (const Sender& sender) const;
    bool room (size_t count, bool end) const;
    void push (std::uint64_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::uint8_t output, bool resent);
    void monitor (std::uint64_t time, MonitoredMessage::Kind kind, std::uint8_t channel, std::uint16_t number,
                  std::uint16_t value, std::uint8_t layerIndex, std::uint8_t output, MonitoredMessage::Source source, bool muted);
    void sendValue (const OutputSettings& settings, std::uint16_t value, std::uint64_t time, std::uint8_t output, bool resent);
    void endNote (std::uint8_t channel, std::uint8_t key, std::uint64_t time, MonitoredMessage::Source source);
    void centre (std::uint8_t channel, std::uint64_t time);
    template <typename Select>
    void releaseWhere (Select&& select, std::uint64_t time);

    MessageMonitor& monitorRing;
    std::array<Channel, 16> channels {};
    std::array<bool, 3> mutedBefore {};
    double blockStartMs = 0.0;
    double msPerSample = 0.0;
};

} // namespace morvane
