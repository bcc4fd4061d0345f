#include "Render.h"
#include "plugin/CommonProcessor.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

namespace morvane::test
{
namespace
{

using cli::Event;
using Messages = std::vector<cli::GeneratedMessage>;

constexpr double sampleRate = 44100.0;
/** Events of the message thread fall on multiples of this many samples, where a block of every
    size used starts.
*/
constexpr int slot = 4096;
constexpr int slotCount = 32;                       // the performance: about 3 s
constexpr double settleSeconds = 3.0;               // waiting scene changes land, fades end
constexpr double quietSeconds = 1.0;                // every layer "off", the pad released
constexpr std::uint8_t noteChannel = 2;             // the second layer's hit is a note
constexpr std::uint8_t unplayedChannel = 3;         // the third layer: "off", no takes, never current

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr unsigned performances = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr unsigned performances = 20;
#else
constexpr unsigned performances = 100;
#endif
#else
constexpr unsigned performances = 100;
#endif

/** Half a sample into the slot: the event acts before the block that starts there, whatever rounding. */
double slotTime (int index) { return (index * (double) slot + 0.5) / sampleRate; }

/** Three layers of the four-layer project, each on a channel of its own (1..3): the first two
    loop a take in every scene, the second one's hit sends a note; the last is "off" without
    takes and never current.
*/
std::string startingProject()
{
    std::ifstream in (std::string (MORVANE_TEST_DATA_DIR) + "/four-layers-project.json");
    std::stringstream text;
    text << in.rdbuf();
    auto project = nlohmann::json::parse (text.str());
    auto& layers = project["main"]["session"]["group"]["layers"];

    for (std::size_t l = 1; l < layers.size(); ++l)
    {
        auto& layer = layers[l];
        layer["override_commonChannel"] = true;

        for (const auto* control : { "x", "y", "hit" })
        {
            layer[control]["channel"] = l + 1;
            layer[control]["override_channel"] = true;
        }
    }

    // The first two layers are played; the third is "off" without takes.
    layers.erase (3);
    layers[1]["hit"]["type"] = "note";
    layers[1]["hit"]["override_type"] = true;

    for (auto& scene : layers.back()["scenes"])
    {
        scene["holdMode"] = 0;

        for (const auto* curve : { "automation_X", "automation_Y" })
            scene["automationData"][curve] = nlohmann::json::array();
    }

    return project.dump();
}

/** A seeded performance on the starting project: touches, scene changes by the page's buttons,
    Program Changes and the host's "scene", hold modes, fades, snap actions, undo, redo and
    "trigger" on the first two layers, at a random tempo and song position. It ends with the pad
    released, waits, then turns both layers "off" and stays quiet.
*/
class RandomPerformance
{
public:
    explicit RandomPerformance (unsigned seed) : random (seed)
    {
        settings.sampleRate = sampleRate;
        settings.tempo = pick ({ 90.0, 120.0, 128.0, 141.3 });
        settings.ppq = uniform (0.0, 4.0);

        for (int s = 1; s < slotCount; ++s)
            perform (s);

        if (pressed)
            add (slotTime (slotCount), Event::Kind::release);

        // Both layers "off", each from its own page.
        const auto end = slotTime (slotCount) + settleSeconds;
        widget (end, "layerStartButton");
        widget (end, "holdModeSwitch", 0);
        widget (end, "layerPlusButton");
        widget (end, "holdModeSwitch", 0);
        quietFrom = end + 0.2;
        settings.seconds = end + quietSeconds;
    }

    cli::RenderSettings settings;
    std::vector<Event> events;
    double quietFrom = 0.0;

private:
    void perform (int s)
    {
        const auto t = slotTime (s);

        switch (below (12))
        {
            case 0:
            case 1:
                touch (t);
                break;
            case 2: widget (t, "holdModeSwitch", below (4)); break;
            case 3: widget (t, pick<const char*> ({ "scenePlusButton", "sceneMinusButton", "sceneStartButton" })); break;
            case 4: program (t + uniform (0.0, slotTime (1))); break;
            case 5:
            {
                Event e = at (t, Event::Kind::parameter);
                e.parameter = 8;
                e.value = (float) below (3) / 127.0f;
                events.push_back (e);
                break;
            }
            case 6: slider (t, "transitionSlider", pick ({ 0.0f, 0.03f, 0.1f })); break;
            case 7: widget (t, "snapActionsButton"); break;
            case 8: widget (t, pick<const char*> ({ "undoButton", "redoButton" })); break;
            case 9: widget (t, "triggerButton"); break;
            case 10:
                // Between the first two layers only: the last ones are never current.
                widget (t, currentLayer == 0 ? "layerPlusButton" : "layerStartButton");
                currentLayer = 1 - currentLayer;
                break;
            default:
                break;
        }
    }

    /** A press, or a drag while pressed, or the release. */
    void touch (double t)
    {
        if (pressed && below (3) == 0)
        {
            add (t, Event::Kind::release);
            pressed = false;
            return;
        }

        Event e = at (t, Event::Kind::touch);
        e.x = (float) uniform (0.0, 1.0);
        e.y = (float) uniform (0.0, 1.0);
        events.push_back (e);
        pressed = true;
    }

    void program (double t)
    {
        Event e = at (t, Event::Kind::program);
        e.index = below (4);  // past the last scene too
        events.push_back (e);
    }

    void widget (double t, const char* name, std::uint64_t index = 0)
    {
        Event e = at (t, Event::Kind::widget);
        e.widget = name;
        e.hit = "click";
        e.index = index;
        events.push_back (e);
    }

    void slider (double t, const char* name, float position)
    {
        Event e = at (t, Event::Kind::widget);
        e.widget = name;
        e.hit = "position";
        e.value = position;
        events.push_back (e);
    }

    void add (double t, Event::Kind kind) { events.push_back (at (t, kind)); }

    static Event at (double t, Event::Kind kind)
    {
        Event e;
        e.time = t;
        e.kind = kind;
        return e;
    }

    std::uint64_t below (std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t> (0, n - 1) (random); }
    double uniform (double lo, double hi) { return std::uniform_real_distribution<double> (lo, hi) (random); }

    template <typename T>
    T pick (std::initializer_list<T> values)
    {
        return *(values.begin() + below (values.size()));
    }

    std::mt19937 random;
    bool pressed = false;
    int currentLayer = 0;
};

struct Render
{
    Messages messages;
    std::size_t allocations = 0;  // on the audio thread
};

Render render (const RandomPerformance& performance, int blockSize)
{
    const std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    const auto project = startingProject();
    processor->setStateInformation (project.data(), (int) project.size());

    bool loaded = false;
    juce::MessageManager::callAsync ([&loaded] { loaded = true; });

    while (! loaded)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);

    auto settings = performance.settings;
    settings.blockSize = blockSize;
    Render result;
    result.messages = cli::renderBlocks (*processor, settings, performance.events, [&result] (const auto& processBlock)
                                        {
                                            const ScopedAllocationCounter counter;
                                            processBlock();
                                            result.allocations += counter.count();
                                        })
                          .messages;
    return result;
}

std::uint8_t channelOf (const cli::GeneratedMessage& m) { return (std::uint8_t) ((m.bytes[0] & 0x0F) + 1); }
bool isNoteOn (const cli::GeneratedMessage& m) { return (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] > 0; }
bool isNote (const cli::GeneratedMessage& m) { return (m.bytes[0] & 0xF0) == 0x90 || (m.bytes[0] & 0xF0) == 0x80; }
bool isHit (const cli::GeneratedMessage& m) { return (m.bytes[0] & 0xF0) == 0xB0 && m.bytes[1] == 23; }

/** What no single scenario covers, for one render: at the end no note sounds and no hit is
    on, the quiet end sends nothing, and the layer nobody plays sends nothing after the first
    block (which sends every output once).
*/
std::string brokenInvariants (const Messages& messages, double quietFrom, int blockSize)
{
    std::ostringstream broken;
    std::set<std::pair<std::uint8_t, std::uint8_t>> sounding;  // channel, note
    std::map<std::uint8_t, std::uint8_t> hits;                  // channel, last value
    const auto quietSample = (std::int64_t) (quietFrom * sampleRate);

    for (const auto& m : messages)
    {
        if ((m.bytes[0] & 0xF0) == 0xC0)
            continue;

        if (m.sample >= quietSample)
            broken << "sent in the quiet end: " << (int) m.bytes[0] << " " << (int) m.bytes[1] << " at " << m.sample << "; ";

        if (channelOf (m) == unplayedChannel && m.sample >= blockSize)
            broken << "the unplayed layer sent " << (int) m.bytes[0] << " " << (int) m.bytes[1] << " at " << m.sample << "; ";

        if (isNote (m))
        {
            if (isNoteOn (m))
                sounding.insert ({ channelOf (m), m.bytes[1] });
            else
                sounding.erase ({ channelOf (m), m.bytes[1] });
        }
        else if (isHit (m))
        {
            hits[channelOf (m)] = m.bytes[2];
        }
    }

    for (const auto& [channel, note] : sounding)
        broken << "note " << (int) note << " on channel " << (int) channel << " still sounds; ";

    for (const auto& [channel, value] : hits)
        if (value != 0)
            broken << "the hit on channel " << (int) channel << " stays at " << (int) value << "; ";

    return broken.str();
}

TEST (RandomPerformance, EndsSilentSendsNothingUnplayedAndAllocatesNothingOnTheAudioThread)
{
    const std::vector<int> blockSizes { 256, 512, 1024, 4096 };
    std::mt19937 sizes (7);

    for (unsigned seed = 1; seed <= performances; ++seed)
    {
        const RandomPerformance performance (seed);
        const auto blockSize = blockSizes[sizes() % blockSizes.size()];
        const auto result = render (performance, blockSize);
        const auto what = "seed " + std::to_string (seed) + ", blocks of " + std::to_string (blockSize);
        EXPECT_EQ (brokenInvariants (result.messages, performance.quietFrom, blockSize), "") << what;
        EXPECT_EQ (result.allocations, 0u) << what;

        if (HasFailure())
            break;
    }
}

} // namespace
} // namespace morvane::test
