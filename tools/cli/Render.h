#pragma once

#include "RenderEvents.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{
class CommonProcessor;
}

namespace morvane::cli
{

/** How a render plays the host: its sample rate, blocks and play head. */
struct RenderSettings
{
    double sampleRate = 44100.0;
    int blockSize = 512;
    double seconds = 2.0;
    std::optional<double> tempo;  // the play head has no tempo without one
    std::optional<double> ppq;    // nor a position without one or a transport event
    bool console = false;         // the console open, its rows collected
};

/** A message the processor sent, at its sample from the render's start. */
struct GeneratedMessage
{
    std::int64_t sample;
    std::vector<std::uint8_t> bytes;

    bool operator== (const GeneratedMessage& other) const { return sample == other.sample && bytes == other.bytes; }
};

/** What a render gave: the messages, and with the console open every row its filter let through. */
struct Rendered
{
    std::vector<GeneratedMessage> messages;
    std::vector<std::string> consoleRows;
};

/** Runs one block's processing; a test wraps it to watch what the audio thread does. */
using BlockRunner = std::function<void (const std::function<void()>& processBlock)>;

/** Plays the events (sorted by time) into the processor, block by block as a host does, and
    returns every message it sent (and the console's rows). Events that the message thread
    handles act before the block they fall in, a Program Change at its own sample; the message
    thread runs what was posted between two blocks, so the same events give the same messages at
    every run. Each block's processing runs through runBlock when one is given; the block's
    MIDI buffer keeps its room from block to block, as a host's does.
*/
Rendered renderBlocks (CommonProcessor& processor, const RenderSettings& settings, const std::vector<Event>& events,
                       const BlockRunner& runBlock = {});

} // namespace morvane::cli
