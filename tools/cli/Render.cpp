/*
 * Renders a processor offline the way a host would. renderBlocks walks the time in blocks; before
 * each block it applies every scripted event that falls before the block's end, then runs the
 * block and keeps the MIDI it sent. ScriptedPlayHead supplies tempo, position and bar starts, and
 * moves on after each block. settle drains the message thread and the relays after each event and
 * before each block, so the results do not depend on timing. The play head and the console
 * callback are detached before the call returns.
 */
#include "Render.h"

#include "plugin/CommonProcessor.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace morvane::cli
{

namespace
{

/** The host's play head during a render: a tempo from --tempo or a tempo event, or none; a
    position from --ppq or a transport event, or none. While playing, the position advances
    with the blocks at the tempo (120 beats per minute without one).
*/
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;

        if (tempo.has_value())
            info.setBpm (*tempo);

        if (hasPosition)
        {
            info.setIsPlaying (playing);
            info.setPpqPosition (ppq);
            info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, denominator });
            // A bar in quarter notes: 4/4 gives 4, 6/8 gives 3.
            const double bar = 4.0 * numerator / denominator;
            // Counts whole bars from the last signature change: origin 2, position 9.5 and bars of
            // 3 give 2 + floor(7.5 / 3) * 3 = 8.
            info.setPpqPositionOfLastBarStart (barOrigin + std::floor ((ppq - barOrigin) / bar) * bar);
        }

        return info;
    }

    // Any transport change gives the play head a position. Fields left empty keep their values.
    void change (const TransportChange& c)
    {
        hasPosition = true;

        if (c.bpm.has_value())
            tempo = *c.bpm;

        if (c.ppq.has_value())
            ppq = *c.ppq;

        if (c.playing.has_value())
            playing = *c.playing;

        if (c.signature.has_value())
        {
            std::tie (numerator, denominator) = *c.signature;
            // The position is applied before this step, so a change that carries both starts the
            // new bars at its new position.
            barOrigin = ppq;
        }
    }

    void advance (int numSamples, double sampleRate)
    {
        // Quarter notes per block: 512 samples at 120 beats per minute and 44100 Hz move 512 * 2 /
        // 44100, about 0.023.
        if (hasPosition && playing)
            ppq += numSamples * tempo.value_or (120.0) / 60.0 / sampleRate;
    }

    std::optional<double> tempo;
    bool hasPosition = false;
    bool playing = false;
    double ppq = 0.0;
    int numerator = 4;
    int denominator = 4;
    double barOrigin = 0.0;  // a bar line of the signature in force
};

/** Lets the message thread run what was posted so far, as it would between two blocks of a
    host, so that every render of the same events gives the same messages.
*/
void settle (CommonProcessor& processor)
{
    auto& relays = processor.controller.data.relays;
    // Dispatches what is pending before the drain, and again after it for whatever the drained
    // messages relayed.
    relays.dispatch();
    bool drained = false;
    // This flag is posted last, so it is set only once the messages queued before it have run.
    juce::MessageManager::callAsync ([&drained] { drained = true; });

    while (! drained)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);

    relays.dispatch();
}

/** With the console: open, its rows collected after every block. */
void openConsole (CommonProcessor& processor, std::vector<std::string>& rows)
{
    auto& console = processor.controller.data.viewModel.mainView.consoleButton;

    // Set only when closed, so an open console is not set again.
    if (! console.on.value)
        console.on.set (true);

    processor.controller.monitorController->onRow = [&rows] (const std::string& row) { rows.push_back (row); };
}

} // namespace

Rendered renderBlocks (CommonProcessor& processor, const RenderSettings& options, const std::vector<Event>& events,
                       const BlockRunner& runBlock)
{
    // Truncated: 1 s at 44100 Hz with blocks of 512 gives 86 full blocks and a last block of 68
    // samples.
    const auto totalSamples = (std::int64_t) (options.seconds * options.sampleRate);
    processor.prepareToPlay (options.sampleRate, options.blockSize);

    juce::AudioBuffer<float> buffer (2, options.blockSize);
    juce::MidiBuffer midi;
    // Room is reserved once. clear keeps it, so later blocks reuse the same storage.
    midi.ensureSize (8192);
    Rendered rendered;
    auto& generated = rendered.messages;
    EventPlayer player (processor.controller.data.viewModel);
    ScriptedPlayHead playHead;
    playHead.tempo = options.tempo;

    if (options.ppq.has_value())
        playHead.change ({ true, options.ppq, std::nullopt, std::nullopt });
    processor.setPlayHead (&playHead);
    processor.controller.setupController->desktop = player.scriptedDesktop();
    auto next = events.begin();
    juce::MidiBuffer incoming;

    if (options.console)
        openConsole (processor, rendered.consoleRows);

    bool bypassed = false;

    for (std::int64_t start = 0; start < totalSamples; start += options.blockSize)
    {
        const auto n = (int) std::min<std::int64_t> (options.blockSize, totalSamples - start);
        player.advanceTo ((double) start / options.sampleRate);
        incoming.clear();

        // An event acts before the first block whose end lies past its sample, so one at sample
        // 4096.5 acts before the block that starts at 4096.
        for (; next != events.end() && next->time * options.sampleRate < (double) (start + n); ++next)
        {
            if (next->kind == Event::Kind::parameter)
            {
                auto* parameter = processor.getParameters()[next->parameter];
                parameter->setValue (next->value);
                // setValue alone does not notify the listeners; this call does.
                parameter->sendValueChangedMessageToListeners (next->value);
            }
            else if (next->kind == Event::Kind::tempo)
            {
                playHead.tempo = next->value;
            }
            else if (next->kind == Event::Kind::transport)
            {
                playHead.change (next->transport);
            }
            else if (next->kind == Event::Kind::bypass)
            {
                bypassed = next->value != 0.0f;
            }
            else if (next->kind == Event::Kind::program)
            {
                // At its own sample inside the block, as a host delivers incoming MIDI.
                const auto sample = (std::int64_t) std::llround (next->time * options.sampleRate) - start;
                // Clamped into the block: at sample 4095.6 the event falls in the block from 3584,
                // rounds to 4096, which is offset 512, and lands at 511.
                incoming.addEvent (juce::MidiMessage::programChange (next->channel, (int) next->index),
                                   (int) std::clamp<std::int64_t> (sample, 0, n - 1));
            }
            else
            {
                player.perform (*next);
            }

            // The work each event posts runs before the next event acts.
            settle (processor);
        }

        // Runs even when no event fell in this block, for work posted during the last block.
        settle (processor);

        // Only the last block is shorter. Because avoidReallocating is set, the buffer keeps its
        // room.
        buffer.setSize (2, n, false, false, true);
        midi.clear();
        midi.addEvents (incoming, 0, -1, 0);
        const auto process = [&]
        {
            if (bypassed)
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);
        };

        // A given runner wraps the block, for example to count what the audio thread does.
        if (runBlock)
            runBlock (process);
        else
            process();

        // Moves on after the block, so the block saw the position of its first sample.
        playHead.advance (n, options.sampleRate);

        // Messages longer than 3 bytes, such as system exclusive ones, are left out. Sample
        // numbers count from the render's start.
        for (const auto metadata : midi)
            if (metadata.numBytes <= 3)
                generated.push_back ({ start + metadata.samplePosition,
                                       { metadata.data, metadata.data + metadata.numBytes } });

        if (options.console)
            processor.controller.monitorController->refresh();
    }

    // The callback refers to the vector being returned, so it is removed before the render ends.
    if (options.console)
        processor.controller.monitorController->onRow = nullptr;

    // Runs what the last block posted.
    settle (processor);
    // The play head is local to this call, so the processor must not keep a pointer to it.
    processor.setPlayHead (nullptr);
    return rendered;
}

} // namespace morvane::cli
