/*
 * Carries out the render command. It first parses the options, rejecting numbers out of range, and
 * reads the events file. Then it starts JUCE, creates the plugin's processor and, when a project
 * is given, loads it the way a host restores state. run plays the events block by block against a
 * scripted play head. It collects every short MIDI message, and with the console the console's
 * rows. The messages are printed as a sample number and hex bytes, followed by the console rows
 * and the pad text, and can also be written to a MIDI file. The exit code is 2 for bad arguments
 * or events, 1 for project or MIDI file errors, and 0 otherwise.
 */
#include "RenderCommand.h"
#include "RenderEvents.h"

#include "app/model/ProjectDocument.h"
#include "plugin/CommonProcessor.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace morvane::cli
{

namespace
{

// Filled by parseOptions. The defaults hold for every option left out.
struct Options
{
    // Empty means no project: the processor keeps its starting state.
    std::string project;
    // Empty means no events: the render plays only time.
    std::string events;
    // Empty means no MIDI file is written.
    std::string midiFile;
    double sampleRate = 44100.0;
    int blockSize = 512;
    double seconds = 2.0;
    std::optional<double> tempo;  // the play head has no tempo without --tempo
    std::optional<double> ppq;    // nor a position without --ppq or a transport event
    bool console = false;         // --console: the console open, its rows printed
    bool padText = false;         // --pad-text: the pad's value text at the end printed
};

/** The host's play head during a render: a tempo from --tempo or a tempo event, or none; a
    position from --ppq or a transport event, or none. While playing, the position advances
    with the blocks at the tempo (120 beats per minute without one).
*/
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    // Without a tempo or a position, those fields stay unset in the info.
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
            // 4/4 gives bars of 4 quarter notes, 3/4 bars of 3, and 7/8 bars of 3.5.
            const double bar = 4.0 * numerator / denominator;
            // Example: origin 0, position 10.2 and bars of 4 give floor(2.55) = 2 bars, so the bar
            // starts at 8.
            info.setPpqPositionOfLastBarStart (barOrigin + std::floor ((ppq - barOrigin) / bar) * bar);
        }

        return info;
    }

    void change (const TransportChange& c)
    {
        // Even a change that carries only a tempo makes the play head report a position, from 0 if
        // none was given.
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
            // Bars of the new signature count from the position where it took effect.
            barOrigin = ppq;
        }
    }

    void advance (int numSamples, double sampleRate)
    {
        // Nothing moves while stopped or before a position exists. Without a tempo it runs at 120,
        // so 44100 samples at 44100 Hz move 2 quarter notes.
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

// One message the processor sent, with its sample counted from the render's start.
struct GeneratedMessage
{
    std::int64_t sample;
    std::vector<juce::uint8> bytes;
};

// Throws when the file cannot be opened. Callers turn the exception into an error line.
std::string readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);

    if (! in)
        throw std::runtime_error ("cannot open " + path);

    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

/** What an option may hold: a finite number between min and max, or a whole one. */
struct NumberRange
{
    // The bounds are inclusive.
    double min;
    double max;
    // When set, a value with a fraction is refused too.
    bool whole;
};

constexpr NumberRange sampleRateRange { 1000.0, 768000.0, false };
// The block size alone must be a whole number.
constexpr NumberRange blockRange { 1.0, 65536.0, true };
constexpr NumberRange secondsRange { 0.001, 3600.0, false };
constexpr NumberRange tempoRange { 0.0, maximumTempo, false };
constexpr NumberRange positionRange { -maximumPosition, maximumPosition, false };

// Example: blockRange reads "a whole number from 1 to 65536".
std::string describe (const NumberRange& range)
{
    std::ostringstream text;
    text << (range.whole ? "a whole number from " : "a number from ") << range.min << " to " << range.max;
    return text.str();
}

double numberIn (const std::string& option, const std::string& text, const NumberRange& range)
{
    std::size_t used = 0;
    // NaN fails every comparison below, so text that stod cannot read is refused even when it is
    // empty.
    double value = std::numeric_limits<double>::quiet_NaN();

    try
    {
        value = std::stod (text, &used);
    }
    catch (const std::exception&)
    {
        // Covers both text that is no number and numbers outside the range of double.
        used = 0;
    }

    // The whole text must be used: "512x" reads 512 but uses 3 of its 4 characters and fails.
    // "256.5" fails a whole-number range.
    const bool fits = used == text.size() && value >= range.min && value <= range.max
                      && (! range.whole || value == std::floor (value));

    if (! fits)
        throw std::invalid_argument (option + " needs " + describe (range) + ", not '" + text + "'");

    return value;
}

Options parseOptions (const std::vector<std::string>& arguments)
{
    Options options;

    // Steps two at a time: an option, then its value.
    for (size_t i = 0; i < arguments.size(); i += 2)
    {
        const auto& option = arguments[i];

        // Switches take no value.
        if (option == "--console" || option == "--pad-text")
        {
            (option == "--console" ? options.console : options.padText) = true;
            // Cancels one of the two steps, so the next argument is read as an option. At 0 the
            // unsigned index wraps, and the step brings it to 1.
            --i;
            continue;
        }

        // An option at the end, with no value after it.
        if (i + 1 >= arguments.size())
            throw std::invalid_argument (option + " needs a value");

        const auto& value = arguments[i + 1];

        // When an option is repeated, the later value overwrites the earlier one.
        if (option == "--project")          options.project = value;
        else if (option == "--events")      options.events = value;
        else if (option == "--midi")        options.midiFile = value;
        else if (option == "--sample-rate") options.sampleRate = numberIn (option, value, sampleRateRange);
        else if (option == "--block")       options.blockSize = (int) numberIn (option, value, blockRange);
        else if (option == "--seconds")     options.seconds = numberIn (option, value, secondsRange);
        else if (option == "--tempo")       options.tempo = numberIn (option, value, tempoRange);
        else if (option == "--ppq")         options.ppq = numberIn (option, value, positionRange);
        else throw std::invalid_argument ("unknown option " + option);
    }

    return options;
}

/** Loads the project as a host restores its state, after checking that it is one. */
void loadProject (CommonProcessor& processor, const std::string& path)
{
    const auto text = readFile (path);
    DataModel scratch;
    // Parsed into a throwaway model first, so a file that is no project throws here and the
    // processor's state is left as it was.
    ProjectDocument::readText (text, scratch);

    // The processor receives the raw text, as a host passes saved state.
    processor.setStateInformation (text.data(), (int) text.size());
    bool loaded = false;
    // Waits until the message thread reaches this flag, so what loading posted before it has run.
    juce::MessageManager::callAsync ([&loaded] { loaded = true; });

    while (! loaded)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** Lets the message thread run what was posted so far, as it would between two blocks of a
    host, so that every render of the same events gives the same messages.
*/
void settle (CommonProcessor& processor)
{
    // Relays are dispatched on both sides of the drain: first what is pending, then what the
    // drained messages relayed.
    auto& relays = processor.controller.data.relays;
    relays.dispatch();
    bool drained = false;
    juce::MessageManager::callAsync ([&drained] { drained = true; });

    while (! drained)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    relays.dispatch();
}

struct Rendered
{
    std::vector<GeneratedMessage> messages;
    std::vector<std::string> consoleRows;  // with --console, every row the console's filter let through
};

/** With --console: the console open, its rows collected after every block. */
void openConsole (CommonProcessor& processor, std::vector<std::string>& rows)
{
    auto& console = processor.controller.data.viewModel.mainView.consoleButton;

    // Set only when off, so an open console is not set again.
    if (! console.on.value)
        console.on.set (true);

    // The rows vector must outlive every call. run removes the callback at its end.
    processor.controller.monitorController->onRow = [&rows] (const std::string& row) { rows.push_back (row); };
}

// Runs whole blocks until the total is reached, the last block possibly shorter. Events act before
// the block they fall in, each followed by settle. Program Changes go into the block's incoming
// MIDI at their own sample.
Rendered run (CommonProcessor& processor, const Options& options, const std::vector<Event>& events)
{
    // Truncated: 2 s at 48000 Hz with blocks of 512 gives 187 full blocks and a last block of 256
    // samples.
    const auto totalSamples = (std::int64_t) (options.seconds * options.sampleRate);
    processor.prepareToPlay (options.sampleRate, options.blockSize);

    juce::AudioBuffer<float> buffer (2, options.blockSize);
    juce::MidiBuffer midi;
    Rendered rendered;
    auto& generated = rendered.messages;
    EventPlayer player (processor.controller.data.viewModel);
    ScriptedPlayHead playHead;
    playHead.tempo = options.tempo;

    // Gives the play head a position before the first block.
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
        // The player learns the block's start time before that block's events are performed.
        player.advanceTo ((double) start / options.sampleRate);
        incoming.clear();

        // Event times are in seconds. One at 0.5 s at 44100 Hz is sample 22050, so with blocks of
        // 512 it acts before the block from 22016 to 22527.
        for (; next != events.end() && next->time * options.sampleRate < (double) (start + n); ++next)
        {
            if (next->kind == Event::Kind::parameter)
            {
                auto* parameter = processor.getParameters()[next->parameter];
                parameter->setValue (next->value);
                // setValue does not notify the listeners; this call does.
                parameter->sendValueChangedMessageToListeners (next->value);
            }
            else if (next->kind == Event::Kind::tempo)
            {
                // The new tempo reaches the next block's position info and the next advance.
                playHead.tempo = next->value;
            }
            else if (next->kind == Event::Kind::transport)
            {
                playHead.change (next->transport);
            }
            else if (next->kind == Event::Kind::bypass)
            {
                // Stays in force for every later block until another bypass event.
                bypassed = next->value != 0.0f;
            }
            else if (next->kind == Event::Kind::program)
            {
                // At its own sample inside the block, as a host delivers incoming MIDI.
                const auto sample = (std::int64_t) std::llround (next->time * options.sampleRate) - start;
                // Subtracting start places the event inside the block. The clamp keeps a time that
                // rounds onto the next block's first sample inside this block: 4095.6 in the block
                // from 3584 rounds to offset 512 and lands at 511.
                incoming.addEvent (juce::MidiMessage::programChange (next->channel, (int) next->index),
                                   (int) std::clamp<std::int64_t> (sample, 0, n - 1));
            }
            else
            {
                // Every other kind, such as touches and widget clicks, goes to the player.
                player.perform (*next);
            }

            // The work each event posts runs before the next event acts, which keeps renders
            // repeatable.
            settle (processor);
        }

        // Runs even when the block had no events, for work posted during the last block.
        settle (processor);

        // Only the last block is shorter. Because avoidReallocating is set, the buffer keeps its
        // room.
        buffer.setSize (2, n, false, false, true);
        // The block's buffer starts with the incoming Program Changes. The processor's output is
        // read back from the same buffer after the block.
        midi = incoming;

        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);

        // Moves on after processing, so the block saw the position of its first sample.
        playHead.advance (n, options.sampleRate);

        // Only messages of up to 3 bytes are kept, so system exclusive messages are dropped.
        // Sample numbers count from the render's start.
        for (const auto metadata : midi)
            if (metadata.numBytes <= 3)
                generated.push_back ({ start + metadata.samplePosition,
                                       { metadata.data, metadata.data + metadata.numBytes } });

        // Refreshing sends new rows through onRow.
        if (options.console)
            processor.controller.monitorController->refresh();
    }

    // The callback refers to rendered, which belongs to this call, so it is cleared before
    // returning.
    if (options.console)
        processor.controller.monitorController->onRow = nullptr;

    // Runs what the last block posted, before printViews reads the pad text.
    settle (processor);
    // The play head is local to this call, so the processor must not keep a pointer to it.
    processor.setPlayHead (nullptr);
    return rendered;
}

/** The console's rows, then the pad's value text, each line after a word that says which. */
void printViews (CommonProcessor& processor, const Options& options, const Rendered& rendered)
{
    for (const auto& row : rendered.consoleRows)
        std::printf ("console %s\n", row.c_str());

    if (! options.padText)
        return;

    // The pad's text may span several lines. Each line is printed with its own prefix.
    std::istringstream text (processor.controller.data.viewModel.mainView.xyView.displayText.value);

    for (std::string line; std::getline (text, line);)
        std::printf ("pad %s\n", line.c_str());
}

void print (const std::vector<GeneratedMessage>& messages)
{
    for (const auto& m : messages)
    {
        // One line per message: its sample, then its bytes in hex, for example "22050 90 3c 64".
        std::printf ("%lld", (long long) m.sample);

        for (const auto byte : m.bytes)
            std::printf (" %02x", byte);

        std::printf ("\n");
    }
}

/** A type-1 file with one track at 120 beats per minute, 960 ticks per beat. */
void writeMidiFile (const std::string& path, const std::vector<GeneratedMessage>& messages, double sampleRate)
{
    constexpr int ticksPerBeat = 960;
    // The tempo event of 500000 microseconds per beat is 120 beats per minute, which is 2 beats
    // per second.
    constexpr double beatsPerSecond = 2.0;

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);

    // Ticks from samples: sample 22050 at 44100 Hz is 0.5 s, which is one beat, or 960 ticks.
    for (const auto& m : messages)
        track.addEvent (juce::MidiMessage (m.bytes.data(), (int) m.bytes.size()),
                        std::round ((double) m.sample / sampleRate * beatsPerSecond * ticksPerBeat));

    // Links each note-on to its note-off within the track.
    track.updateMatchedPairs();
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerBeat);
    file.addTrack (track);

    // A relative path is taken from the working directory.
    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    // Removed first, because the stream writes after any content an existing file already has.
    target.deleteFile();
    juce::FileOutputStream out (target);

    if (! out.openedOk() || ! file.writeTo (out))
        throw std::runtime_error ("cannot write " + path);
}

} // namespace

int render (const std::vector<std::string>& arguments)
{
    Options options;
    std::vector<Event> events;

    // Applies only when --list-widgets is the sole argument. Next to other arguments, parseOptions
    // rejects it as an unknown option.
    if (arguments == std::vector<std::string> { "--list-widgets" })
    {
        // A default view model, used only for its widget names.
        ViewModel::ViewModel names;

        for (const auto& widget : widgetsOf (names))
            std::cout << widget.name << "\n";

        return 0;
    }

    try
    {
        // Options and events are read before JUCE starts, so bad arguments exit with 2 without
        // starting it.
        options = parseOptions (arguments);

        if (! options.events.empty())
            events = parseEvents (readFile (options.events));
    }
    catch (const std::exception& e)
    {
        std::cerr << "render: " << e.what() << "\n";
        return 2;
    }

    // Created before the processor and kept for the whole render, since loading and settling run
    // the message loop.
    const juce::ScopedJuceInitialiser_GUI juce;
    const std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));

    try
    {
        // A project that cannot be read or parsed ends with exit code 1, before any rendering.
        if (! options.project.empty())
            loadProject (*processor, options.project);
    }
    catch (const std::exception& e)
    {
        std::cerr << "File error: " << e.what() << "\n";
        return 1;
    }

    // Renders for the given seconds even when there are no events.
    const auto rendered = run (*processor, options, events);
    const auto& messages = rendered.messages;
    // Messages go to standard output first, then the views. The MIDI file is written afterwards,
    // even when there are no messages.
    print (messages);
    printViews (*processor, options, rendered);

    try
    {
        if (! options.midiFile.empty())
            writeMidiFile (options.midiFile, messages, options.sampleRate);
    }
    catch (const std::exception& e)
    {
        // The output printed before this point stays; only the file failed.
        std::cerr << "render: " << e.what() << "\n";
        return 1;
    }

    return 0;
}

} // namespace morvane::cli
