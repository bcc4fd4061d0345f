#pragma once

#include "aextras/TimedRawMIDIData.h"
#include "app/model/Group.h"
#include "app/model/OutputSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace morvane
{

/** Builds one layer's messages: for each of X, Y and hit, whatever its type sends when its value
    changes at the output's resolution, gliding there at the control rate when it is smoothed.
    Settings that the layer does not override come from the common (first) layer. A hit of type
    "note" sends note on when it rises and note off when it falls, or when the note has to end
    otherwise (endNotes()): a note never hangs.
*/
class LayerMIDIOutput
{
public:
    /** Room reserved for the messages of one block, so that generating them does not allocate. */
    static constexpr size_t reservedMessages = 512;

    /** Starts from the layer's outputs as they are. group, when given, tells which other layers
        send NRPN on a channel.
    */
    LayerMIDIOutput (std::shared_ptr<Layer> commonLayer, std::shared_ptr<Layer> layer, Group* group = nullptr);

    /** Takes over what the layer's previous output sent (values, glides, NRPN parameters, the
        sounding note), so that a rebuilt player sends only what changed. After a scene change
        the sounding note ends here. Message thread, with neither output generating.
    */
    void continueFrom (const LayerMIDIOutput& previous, bool sceneChanged);

    /** Appends the messages of the values that changed, stamped with sampleIndex. Audio thread. */
    void generate (std::uint64_t sampleIndex);

    /** A control tick of tickSeconds: true when generate() has something to do now (it moves
        the gliding outputs one tick on, or ends a sounding note whose settings changed). Audio thread.
    */
    bool controlTick (float tickSeconds);

    /** Appends output's (0 X, 1 Y, 2 hit) last value once more, marked resent; nothing before
        the output sent a first value, nor for a note. Audio thread.
    */
    void resend (size_t output, std::uint64_t sampleIndex);

    /** Ends the sounding note, if any, at sampleIndex; a new one starts with the next touch. */
    void endNotes (std::uint64_t sampleIndex);
    /** Ends the hit at sampleIndex: its note, and a hit that is on goes back to 0. A layer
        that goes sends it last.
    */
    void endHit (std::uint64_t sampleIndex);
    /** The next generation with the hit on starts a note, as a touch would. */
    void startNoteAgain();

    /** Whether a note of this layer is on. */
    bool noteSounding() const { return note.on; }

    AbstractUI::AtomicFloatValue midiX;
    AbstractUI::AtomicFloatValue midiY;
    AbstractUI::AtomicFloatValue midiHit;
    std::shared_ptr<Layer> commonLayer;
    std::shared_ptr<Layer> layer;
    Group* group = nullptr;
    std::vector<AExtras::TimedRawMIDIData> messages;

private:
    static constexpr std::uint16_t nothingSent = 0xFFFF;

    struct OutputState
    {
        float position = 0.0f;               // on the output's scale; glides towards target
        float target = 0.0f;
        bool gliding = false;
        std::uint16_t sent = nothingSent;    // the value last sent, at the type below
        OutputType sentType = OutputType::cc;
        // The last curve and glide step worked out, kept while what they depend on stays.
        float curvedFrom = -1.0f, curvedWith = 0.0f, curved = 0.0f;
        float stepFor = 0.0f, stepSmoothing = 0.0f, step = 1.0f;
        OutputType stepType = OutputType::cc;
    };

    struct Note
    {
        bool on = false;
        bool gate = false;   // the hit was on at the last generation
        ControlAddress address;
    };

    void generateOutput (size_t k, const OutputSettings& settings, float value, std::uint64_t sampleIndex);
    float targetOf (OutputState& state, const OutputSettings& settings, float value);
    void glide (OutputState& state, const OutputSettings& settings);
    void send (size_t k, const OutputSettings& settings, std::uint16_t value, std::uint64_t sampleIndex, bool resent);
    void generateNote (const OutputSettings& settings, float value, std::uint64_t sampleIndex);
    void sendNoteOff (std::uint64_t sampleIndex);
    void push (std::uint64_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2, size_t output, bool resent = false);
    bool nrpnChannelShared (const ControlAddress& address) const;

    std::array<OutputState, 3> states {};
    Note note;
    std::array<std::uint16_t, 16> nrpnParameter {};  // per channel, the parameter this layer selected last
    std::array<bool, 16> nrpnSelected {};
    float tickSeconds = 0.0f;  // of a control tick that generate() has yet to move the glides by
};

/** The 7-bit value of v scaled between min and max; limited to the range they span and to 0..127. */
std::uint8_t controlValueByte (float v, std::uint8_t min, std::uint8_t max);

} // namespace morvane
