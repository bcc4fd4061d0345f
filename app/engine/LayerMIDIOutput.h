#pragma once

#include "app/engine/OutputStage.h"
#include "app/engine/EngineEvents.h"
#include "app/model/OutputSettings.h"

#include <array>
#include <cstdint>
#include <memory>

namespace morvane
{

/** Shapes one layer's values and asks the output stage to send them: for each of X, Y and hit,
    whatever its type sends when its value changes at the output's resolution, gliding there at
    the control rate when it is smoothed. Settings that the layer does not override come from
    the common (first) layer. A hit of type "note" starts a note when it rises and ends it when
    it falls, or when the note has to end otherwise (endNotes()): a note never hangs. An output
    that stops being a pitch bend (its type or channel changed) returns the bend to centre.
*/
class LayerMIDIOutput
{
public:
    /** What an output sends now, as the pad's value text shows it. */
    struct SentValue
    {
        bool any = false;  // nothing until the output first asked to send
        OutputType type = OutputType::cc;
        std::uint16_t value = 0;  // at the type's resolution; a note's velocity, 0 while none sounds

        static std::uint32_t pack (const SentValue& v);
        static SentValue unpack (std::uint32_t bits);
    };

    /** Starts from the layer's outputs as they are; sends through stage. */
    LayerMIDIOutput (std::shared_ptr<Layer> commonLayer, std::shared_ptr<Layer> layer, OutputStage& stage);

    /** Takes over what the layer's previous output asked for (values, glides, the note, the
        bends), so that a rebuilt player sends only what changed. After a scene change the
        sounding note ends here. Under the engine's player lock, with neither output generating.
    */
    void continueFrom (const LayerMIDIOutput& previous, bool sceneChanged);

    /** Sends the values that changed, stamped with sampleIndex. Audio thread. */
    void generate (std::uint64_t sampleIndex);

    /** A control tick of tickSeconds: true when generate() has something to do now (it moves
        the gliding outputs one tick on, ends a sounding note or centres a bend whose settings
        changed). Audio thread.
    */
    bool controlTick (float tickSeconds);

    /** Sends output's (0 X, 1 Y, 2 hit) last value once more, marked resent, past a mute;
        nothing before the output sent a first value, nor for a note. Audio thread.
    */
    void resend (size_t output, std::uint64_t sampleIndex);

    /** After a bypass: the next generate() sends every output's value once more (marked
        resent) and starts the note of a hit that is on then; a muted output stays silent.
    */
    void resendAfterBypass();

    /** Ends the sounding note, if any, at sampleIndex; a new one starts with the next touch. */
    void endNotes (std::uint64_t sampleIndex);
    /** Ends the hit at sampleIndex: its note, and a hit that is on goes back to 0. A layer
        that goes sends it last.
    */
    void endHit (std::uint64_t sampleIndex);
    /** The next generation with the hit on starts a note, as a touch would. */
    void startNoteAgain();

    /** Whether a note of this layer is on. */
    bool noteSounding() const;

    AbstractUI::AtomicFloatValue midiX;
    AbstractUI::AtomicFloatValue midiY;
    AbstractUI::AtomicFloatValue midiHit;
    std::shared_ptr<Layer> commonLayer;
    std::shared_ptr<Layer> layer;
    OutputStage& stage;
    /** The layer's place in the project, which the monitor shows; set by the engine. */
    std::uint8_t layerIndex = 0;
    /** What moved each output last (pad, loop, host); set by the layer's player. Audio thread. */
    std::array<MonitoredMessage::Source, 3> sources {};
    /** Told after generate() changed what an output shows, when given. */
    EngineEvents* reports = nullptr;

private:
    static constexpr std::uint16_t nothingSent = 0xFFFF;

    struct OutputState
    {
        float position = 0.0f;               // on the output's scale; glides towards target
        float target = 0.0f;
        bool gliding = false;
        std::uint16_t sent = nothingSent;    // the value last asked for, at the type below
        OutputType sentType = OutputType::cc;
        std::uint8_t bendChannel = 0;        // the channel its last bend went out on; 0 when none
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

    OutputStage::Sender sender (size_t output) const;
    void show (size_t output, OutputType type, std::uint16_t value);
    void generateOutput (size_t k, const OutputSettings& settings, float value, std::uint64_t sampleIndex);
    float targetOf (OutputState& state, const OutputSettings& settings, float value);
    void glide (OutputState& state, const OutputSettings& settings);
    void send (size_t k, const OutputSettings& settings, std::uint16_t value, std::uint64_t sampleIndex, bool resent, bool passMute);
    void generateNote (const OutputSettings& settings, float value, std::uint64_t sampleIndex);
    void startNote (const OutputSettings& settings, float value, std::uint64_t sampleIndex);
    void sendNoteOff (std::uint64_t sampleIndex);
    void centreOldBend (size_t k, const OutputSettings& settings, std::uint64_t sampleIndex);
    bool bendMoved (size_t k, const OutputSettings& settings) const;
    void resendWhatIsOn (const std::array<OutputSettings, 3>& settings, std::uint64_t sampleIndex);

    std::array<OutputState, 3> states {};
    Note note;
    std::array<bool, 3> justSent {};  // by the generate() that runs
    bool resendPending = false;
    float tickSeconds = 0.0f;  // of a control tick that generate() has yet to move the glides by
};

/** The 7-bit value of v scaled between min and max; limited to the range they span and to 0..127. */
std::uint8_t controlValueByte (float v, std::uint8_t min, std::uint8_t max);

} // namespace morvane
