/*
 * Turns a layer's three values (midiX, midiY, midiHit) into MIDI through the OutputStage, keeping
 * per output what was last sent, where a glide stands and which bend channel is open, plus one
 * note state for output 2. generate shapes each value, sends it only when its shaped number
 * changes, and starts or ends the note. It writes each send into the layer's sentNow atomics and
 * raises outputsSent when they changed. controlTick tells whether a tick has work without new
 * values, and continueFrom carries all of this over to the output that replaces this one.
 */
#include "app/engine/LayerMIDIOutput.h"

#include "app/engine/OutputShaping.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

// Only min and max are set; every other field keeps the OutputSettings default, and the result is
// shaped as a controller value.
std::uint8_t controlValueByte (float v, std::uint8_t min, std::uint8_t max)
{
    OutputSettings settings;
    settings.min = min;
    settings.max = max;
    return (std::uint8_t) OutputShaping::sentValue (OutputShaping::position (v, settings), OutputType::cc);
}

std::uint32_t LayerMIDIOutput::SentValue::pack (const SentValue& v)
{
    // Bit 31 holds any, bits 16 and up the type, and the low 16 bits the value: any true, a type
    // numbered 2 and value 100 pack to 0x80020064.
    return (v.any ? 1u << 31 : 0u) | (std::uint32_t) v.type << 16 | v.value;
}

LayerMIDIOutput::SentValue LayerMIDIOutput::SentValue::unpack (std::uint32_t bits)
{
    // Reverses pack, reading the type from eight bits only.
    return { (bits >> 31) != 0, (OutputType) ((bits >> 16) & 0xFF), (std::uint16_t) (bits & 0xFFFF) };
}

namespace
{
    using Shown = std::array<std::uint32_t, 3>;

    Shown shownBy (const Layer& layer)
    {
        // Three separate relaxed loads, compared as a whole only by announce.
        return { layer.sentNow[0].load (std::memory_order_relaxed), layer.sentNow[1].load (std::memory_order_relaxed),
                 layer.sentNow[2].load (std::memory_order_relaxed) };
    }

    /** Once for all that changed since before; the page reads what is shown when it follows. */
    void announce (const Layer& layer, const Shown& before, EngineEvents* reports)
    {
        // At most one raise per call, however many of the three outputs changed.
        if (reports != nullptr && shownBy (layer) != before)
            reports->raise (EngineEvents::Signal::outputsSent);
    }
} // namespace

void LayerMIDIOutput::show (size_t output, OutputType type, std::uint16_t value)
{
    layer->sentNow[output].store (SentValue::pack ({ true, type, value }), std::memory_order_relaxed);
}

LayerMIDIOutput::LayerMIDIOutput (std::shared_ptr<Layer> common, std::shared_ptr<Layer> sentLayer, OutputStage& outputStage)
    : commonLayer (std::move (common)), layer (std::move (sentLayer)), stage (outputStage)
{
    // Starts from the layer's current values, so the first generate sends what the layer holds
    // now.
    midiX.value = layer->outputX.value.load();
    midiY.value = layer->outputY.value.load();
    midiHit.value = layer->outputHit.value.load();
}

void LayerMIDIOutput::continueFrom (const LayerMIDIOutput& previous, bool sceneChanged)
{
    // Copying the sent states and note lets the new output leave unchanged values unsent and still
    // end a note the old one started.
    states = previous.states;
    note = previous.note;
    sources = previous.sources;
    resendPending = previous.resendPending;

    // The values the previous output took up, sent or not yet.
    midiX.value = previous.midiX.value.load();
    midiY.value = previous.midiY.value.load();
    midiHit.value = previous.midiHit.value.load();

    // note.gate is copied over, so generateNote starts no new note until the hit drops and rises
    // again.
    if (sceneChanged)
        endNotes (0);
}

OutputStage::Sender LayerMIDIOutput::sender (size_t output) const
{
    return { layer.get(), layerIndex, (std::uint8_t) output, sources[output] };
}

void LayerMIDIOutput::generate (std::uint64_t sampleIndex)
{
    // Taken before any send, so announce can see what this call changed.
    const auto shown = shownBy (*layer);
    const auto settings = sentSettings (*commonLayer, *layer);
    const float values[] = { midiX.value, midiY.value, midiHit.value };

    // Cleared per call, so resendWhatIsOn skips only what this call sent.
    justSent = {};

    for (size_t k = 0; k < 3; ++k)
    {
        // The old bend is centred before the new value goes out, on its old channel.
        centreOldBend (k, settings[k], sampleIndex);

        // A note still on after output 2 changed type also comes here, so that generateNote ends
        // it.
        if (k == 2 && (settings[k].type == OutputType::note || note.on))
            generateNote (settings[k], values[k], sampleIndex);

        // When output 2 turns from a note into another type, both paths run: note off first, then
        // the value.
        if (settings[k].type != OutputType::note)
            generateOutput (k, settings[k], values[k], sampleIndex);
    }

    // Runs after this call's own sends, so nothing goes out twice in one generate.
    if (resendPending)
        resendWhatIsOn (settings, sampleIndex);

    // A glide moves only on a generate that follows a controlTick which set tickSeconds.
    tickSeconds = 0.0f;
    announce (*layer, shown, reports);
}

/** After a bypass, with the values as they are now: what did not just go out goes once more,
    and a hit that is still on starts its note again.
*/
void LayerMIDIOutput::resendWhatIsOn (const std::array<OutputSettings, 3>& settings, std::uint64_t sampleIndex)
{
    // Cleared first: one resend per ended bypass.
    resendPending = false;

    for (size_t k = 0; k < 3; ++k)
    {
        if (settings[k].type == OutputType::note)
        {
            // The gate is still held but the stage no longer sounds the note, so it starts again
            // with the current hit value.
            if (note.gate && ! noteSounding())
                startNote (settings[k], midiHit.value, sampleIndex);
        }
        else if (! justSent[k] && states[k].sent != nothingSent && settings[k].type == states[k].sentType)
        {
            // A value stored under another type is on another scale, so it is resent only while
            // the type is unchanged.
            send (k, settings[k], states[k].sent, sampleIndex, true, false);
        }
    }
}

bool LayerMIDIOutput::bendMoved (size_t k, const OutputSettings& settings) const
{
    const auto channel = states[k].bendChannel;
    // Channel 0 means no bend is open; an open bend has moved when the type is no longer a bend or
    // the channel differs.
    return channel != 0 && (settings.type != OutputType::pitchBend || settings.address.channel != channel);
}

/** A bend that stops being one (another type or channel) goes back to centre first, as a note ends. */
void LayerMIDIOutput::centreOldBend (size_t k, const OutputSettings& settings, std::uint64_t sampleIndex)
{
    if (! bendMoved (k, settings))
        return;

    stage.centreBend (sender (k), states[k].bendChannel, sampleIndex);
    states[k].bendChannel = 0;
}

void LayerMIDIOutput::generateOutput (size_t k, const OutputSettings& settings, float value, std::uint64_t sampleIndex)
{
    auto& state = states[k];
    const auto target = targetOf (state, settings, value);

    // Another type has another scale: it starts afresh.
    if (state.sentType != settings.type)
        state.sent = nothingSent;

    state.target = target;
    // The first value after nothingSent jumps: a glide needs a sent value to start from.
    state.gliding = settings.smoothingMs > 0.0f && state.sent != nothingSent && state.position != target;

    if (! state.gliding)
        state.position = target;
    else if (tickSeconds > 0.0f)
        glide (state, settings);

    const auto sent = OutputShaping::sentValue (state.position, settings.type);

    // Sends only when the shaped number changes, so a steady value sends nothing on later calls.
    if (sent != state.sent)
        send (k, settings, sent, sampleIndex, false, false);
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

    // The curve is already applied to state.curved, so the position only maps it into the range.
    OutputSettings linear = settings;
    linear.curve = 0.0f;
    return OutputShaping::position (state.curved, linear);
}

/** One control tick on: a fraction of the way, never past the target, and the end of it at once. */
void LayerMIDIOutput::glide (OutputState& state, const OutputSettings& settings)
{
    // The step is recomputed only when the tick length, smoothing or type changes.
    if (! (tickSeconds == state.stepFor && settings.smoothingMs == state.stepSmoothing && settings.type == state.stepType))
    {
        state.stepFor = tickSeconds;
        state.stepSmoothing = settings.smoothingMs;
        state.stepType = settings.type;
        state.step = OutputShaping::glideStep (tickSeconds, settings.smoothingMs, settings.type);
    }

    // With step 0.25, position 0 and target 1, successive ticks give 0.25, then 0.4375, then about
    // 0.578.
    state.position += state.step * (state.target - state.position);

    // Written negated so that a NaN distance also snaps to the target.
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

    // No note sounding and no bend open: a tick has nothing to end.
    if (! note.on && states[0].bendChannel == 0 && states[1].bendChannel == 0 && states[2].bendChannel == 0)
        return false;

    const auto settings = sentSettings (*commonLayer, *layer);

    if (bendMoved (0, settings[0]) || bendMoved (1, settings[1]) || bendMoved (2, settings[2]))
        return true;

    // A sounding note whose output stopped being a note, or whose address changed, needs a tick so
    // generateNote ends it.
    return note.on && (settings[2].type != OutputType::note || ! (settings[2].address == note.address));
}

void LayerMIDIOutput::send (size_t k, const OutputSettings& settings, std::uint16_t value, std::uint64_t time, bool resent,
                            bool passMute)
{
    const bool sent = stage.send (sender (k), settings, value, time, resent, passMute);

    // The bend channel is recorded only when the stage reports the message went out, so only that
    // channel is centred later.
    if (sent && settings.type == OutputType::pitchBend)
        states[k].bendChannel = settings.address.channel;

    // Stored even when the stage did not send, so generateOutput does not retry the same value on
    // every call.
    states[k].sent = value;
    states[k].sentType = settings.type;
    justSent[k] = true;
    show (k, settings.type, value);
}

void LayerMIDIOutput::generateNote (const OutputSettings& settings, float value, std::uint64_t sampleIndex)
{
    const bool isNote = settings.type == OutputType::note;
    const bool gate = value > 0.0f;

    if (note.on && (! gate || ! isNote || ! (settings.address == note.address)))
        sendNoteOff (sampleIndex);

    // A note starts with a touch: one that the note outlived (a scene change) starts none.
    if (isNote && gate && ! note.gate)
        startNote (settings, value, sampleIndex);

    note.gate = gate;
}

void LayerMIDIOutput::startNote (const OutputSettings& settings, float value, std::uint64_t sampleIndex)
{
    // At least 1, since a note-on with velocity 0 means a note-off in MIDI.
    const auto velocity = (std::uint8_t) std::max<std::uint16_t> (1, OutputShaping::sentValue (OutputShaping::position (value, settings), settings.type));

    // A muted hit starts no note, and so has none to end.
    note.on = stage.noteOn (sender (2), settings.address, velocity, sampleIndex);
    note.address = settings.address;
    // Shows velocity 0 when the stage started no note.
    show (2, OutputType::note, note.on ? velocity : 0);
}

void LayerMIDIOutput::sendNoteOff (std::uint64_t sampleIndex)
{
    stage.noteOff (sender (2), note.address, sampleIndex);
    note.on = false;
    show (2, OutputType::note, 0);
}

void LayerMIDIOutput::endNotes (std::uint64_t sampleIndex)
{
    // No note on: no note off goes out and nothing is announced.
    if (! note.on)
        return;

    const auto shown = shownBy (*layer);
    sendNoteOff (sampleIndex);
    announce (*layer, shown, reports);
}

bool LayerMIDIOutput::noteSounding() const
{
    return note.on && stage.sounding (sender (2), note.address);
}

void LayerMIDIOutput::endHit (std::uint64_t sampleIndex)
{
    endNotes (sampleIndex);
    const auto settings = sentSettings (*commonLayer, *layer)[2];

    // Only a non-note output with a nonzero hit needs sending back to zero.
    if (midiHit.value == 0.0f || settings.type == OutputType::note)
        return;

    midiHit.value = 0.0f;
    generateOutput (2, settings, 0.0f, sampleIndex);
}

void LayerMIDIOutput::startNoteAgain()
{
    // With the gate cleared, the next generate with a positive hit starts a note.
    note.gate = false;
}

void LayerMIDIOutput::resend (size_t output, std::uint64_t sampleIndex)
{
    // An output outside 0 to 2, or one that has sent nothing yet, has nothing to repeat.
    if (output >= 3 || states[output].sent == nothingSent)
        return;

    const auto settings = sentSettings (*commonLayer, *layer)[output];

    if (settings.type != OutputType::note && settings.type == states[output].sentType)
        send (output, settings, states[output].sent, sampleIndex, true, true);
}

void LayerMIDIOutput::resendAfterBypass()
{
    // Acted on by the next generate, after its own sends.
    resendPending = true;
}

} // namespace morvane
