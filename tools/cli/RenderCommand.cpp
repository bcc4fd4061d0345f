#include "RenderCommand.h"
#include "RenderEvents.h"

#include "app/model/ProjectDocument.h"
#include "plugin/CommonProcessor.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

namespace morvane::cli
{

namespace
{

struct Options
{
    std::string project;
    std::string events;
    std::string midiFile;
    double sampleRate = 44100.0;
    int blockSize = 512;
    double seconds = 2.0;
};

struct GeneratedMessage
{
    std::int64_t sample;
    std::array<juce::uint8, 3> bytes;
};

std::string readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);

    if (! in)
        throw std::runtime_error ("cannot open " + path);

    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

double positiveNumber (const std::string& option, const std::string& text)
{
    std::size_t used = 0;
    double value = 0.0;

    try
    {
        value = std::stod (text, &used);
    }
    catch (const std::exception&)
    {
        used = 0;
    }

    if (used != text.size() || ! (value > 0.0) || value > 1.0e7)
        throw std::invalid_argument (option + " needs a positive number, not '" + text + "'");

    return value;
}

Options parseOptions (const std::vector<std::string>& arguments)
{
    Options options;

    for (size_t i = 0; i < arguments.size(); i += 2)
    {
        const auto& option = arguments[i];

        if (i + 1 >= arguments.size())
            throw std::invalid_argument (option + " needs a value");

        const auto& value = arguments[i + 1];

        if (option == "--project")          options.project = value;
        else if (option == "--events")      options.events = value;
        else if (option == "--midi")        options.midiFile = value;
        else if (option == "--sample-rate") options.sampleRate = positiveNumber (option, value);
        else if (option == "--block")       options.blockSize = (int) std::min (positiveNumber (option, value), 65536.0);
        else if (option == "--seconds")     options.seconds = positiveNumber (option, value);
        else throw std::invalid_argument ("unknown option " + option);
    }

    return options;
}

/** Loads the project as a host restores its state, after checking that it is one. */
void loadProject (CommonProcessor& processor, const std::string& path)
{
    const auto text = readFile (path);
    DataModel scratch;
    ProjectDocument::readText (text, scratch);

    processor.setStateInformation (text.data(), (int) text.size());
    bool loaded = false;
    juce::MessageManager::callAsync ([&loaded] { loaded = true; });

    while (! loaded)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** Lets the message thread run what was posted so far, as it would between two blocks of a
    host, so that every render of the same events gives the same messages.
*/
void settle (CommonProcessor& processor)
{
    auto& relays = processor.controller.data.relays;
    relays.dispatch();
    bool drained = false;
    juce::MessageManager::callAsync ([&drained] { drained = true; });

    while (! drained)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    relays.dispatch();
}

std::vector<GeneratedMessage> run (CommonProcessor& processor, const Options& options, const std::vector<Event>& events)
{
    const auto totalSamples = (std::int64_t) (options.seconds * options.sampleRate);
    processor.prepareToPlay (options.sampleRate, options.blockSize);

    juce::AudioBuffer<float> buffer (2, options.blockSize);
    juce::MidiBuffer midi;
    std::vector<GeneratedMessage> generated;
    EventPlayer player (processor.controller.data.viewModel);
    processor.controller.setupController->desktop = player.scriptedDesktop();
    auto next = events.begin();

    for (std::int64_t start = 0; start < totalSamples; start += options.blockSize)
    {
        const auto n = (int) std::min<std::int64_t> (options.blockSize, totalSamples - start);
        player.advanceTo ((double) start / options.sampleRate);

        for (; next != events.end() && next->time * options.sampleRate < (double) (start + n); ++next)
        {
            if (next->kind == Event::Kind::parameter)
            {
                auto* parameter = processor.getParameters()[next->parameter];
                parameter->setValue (next->value);
                parameter->sendValueChangedMessageToListeners (next->value);
            }
            else
            {
                player.perform (*next);
            }

            settle (processor);
        }

        settle (processor);

        buffer.setSize (2, n, false, false, true);
        midi.clear();
        processor.processBlock (buffer, midi);

        for (const auto metadata : midi)
            if (metadata.numBytes == 3)
                generated.push_back ({ start + metadata.samplePosition,
                                       { metadata.data[0], metadata.data[1], metadata.data[2] } });
    }

    return generated;
}

void print (const std::vector<GeneratedMessage>& messages)
{
    for (const auto& m : messages)
        std::printf ("%lld %02x %02x %02x\n", (long long) m.sample, m.bytes[0], m.bytes[1], m.bytes[2]);
}

/** A type-1 file with one track at 120 beats per minute, 960 ticks per beat. */
void writeMidiFile (const std::string& path, const std::vector<GeneratedMessage>& messages, double sampleRate)
{
    constexpr int ticksPerBeat = 960;
    constexpr double beatsPerSecond = 2.0;

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);

    for (const auto& m : messages)
        track.addEvent (juce::MidiMessage (m.bytes[0], m.bytes[1], m.bytes[2]),
                        std::round ((double) m.sample / sampleRate * beatsPerSecond * ticksPerBeat));

    track.updateMatchedPairs();
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerBeat);
    file.addTrack (track);

    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (path));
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

    if (arguments == std::vector<std::string> { "--list-widgets" })
    {
        ViewModel::ViewModel names;

        for (const auto& widget : widgetsOf (names))
            std::cout << widget.name << "\n";

        return 0;
    }

    try
    {
        options = parseOptions (arguments);

        if (! options.events.empty())
            events = parseEvents (readFile (options.events));
    }
    catch (const std::exception& e)
    {
        std::cerr << "render: " << e.what() << "\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));

    try
    {
        if (! options.project.empty())
            loadProject (*processor, options.project);
    }
    catch (const std::exception& e)
    {
        std::cerr << "File error: " << e.what() << "\n";
        return 1;
    }

    const auto messages = run (*processor, options, events);
    print (messages);

    try
    {
        if (! options.midiFile.empty())
            writeMidiFile (options.midiFile, messages, options.sampleRate);
    }
    catch (const std::exception& e)
    {
        std::cerr << "render: " << e.what() << "\n";
        return 1;
    }

    return 0;
}

} // namespace morvane::cli
