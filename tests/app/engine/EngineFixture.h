#pragma once

#include "app/controllers/ControllerData.h"
#include "app/engine/EngineController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

namespace morvane::test
{

/** A message with its absolute sample position since the fixture started. */
struct Message
{
    std::uint64_t time;
    std::array<std::uint8_t, 3> bytes;

    bool operator== (const Message& other) const { return time == other.time && bytes == other.bytes; }
};

inline std::ostream& operator<< (std::ostream& os, const Message& m)
{
    return os << m.time << ": " << int (m.bytes[0]) << " " << int (m.bytes[1]) << " " << int (m.bytes[2]);
}

/** A default project with its engine, driven block by block as a host drives it. */
struct EngineFixture
{
    explicit EngineFixture (size_t blockSizeToUse = 512, size_t sampleRate = 44100) : blockSize (blockSizeToUse)
    {
        engine->prepare (sampleRate, blockSize);
    }

    /** Runs numSamples in blocks of blockSize (the last one shorter); returns the messages collected. */
    std::vector<Message> run (std::uint64_t numSamples)
    {
        std::vector<Message> messages;
        AExtras::BusReference none;

        while (numSamples > 0)
        {
            const auto n = static_cast<size_t> (std::min<std::uint64_t> (numSamples, blockSize));
            engine->process (none, none, n);
            engine->processRawMIDIOutput (collected);

            for (const auto& m : collected)
                messages.push_back ({ position + m.time, m.bytes });

            position += n;
            numSamples -= n;
        }

        return messages;
    }

    Main& main() { return data.dataModel.main; }
    Layer& layer (size_t index) { return *main().session.group.layers.at (index); }
    Scene& scene (size_t layerIndex, size_t sceneIndex) { return *layer (layerIndex).scenes.at (sceneIndex); }

    /** Moves layer l's output as its motions would: its player takes the value up. */
    void moveOutput (size_t l, LayerPlayer::Output output, float value)
    {
        AbstractUI::AtomicFloatValue* outputs[] { &layer (l).outputX, &layer (l).outputY, &layer (l).outputHit };
        outputs[(size_t) output]->value = value;
        const std::lock_guard<std::mutex> guard (engine->layerPlayersLock);
        engine->layerPlayers.at (l)->outputChanged (output);
    }

    /** Appends a layer with as many scenes as the first one, performing the list's action. */
    void addLayer()
    {
        auto layer = std::make_shared<Layer>();
        layer->scenes.resize (this->layer (0).scenes.size());

        for (auto& scene : layer->scenes)
            if (scene == nullptr)
                scene = std::make_shared<Scene>();

        auto& group = main().session.group;
        {
            const std::lock_guard<std::mutex> guard (group.lock);
            group.layers.push_back (layer);
        }
        group.action.perform();
    }

    /** Gives every layer sceneCount scenes (message thread, before anything plays). */
    void setSceneCount (size_t sceneCount)
    {
        for (auto& layer : main().session.group.layers)
        {
            const std::lock_guard<std::mutex> guard (layer->scenesLock);

            while (layer->scenes.size() < sceneCount)
                layer->scenes.push_back (std::make_shared<Scene>());
        }
    }

    /** Every layer plays two looping motions of numPoints points: scene 0 on, scene 1 fading in
        over a minute. Hold mode "loop" sends the motions to the outputs.
    */
    void makeBusy (size_t numPoints)
    {
        setSceneCount (2);

        for (auto& layer : main().session.group.layers)
        {
            for (size_t s = 0; s < 2; ++s)
            {
                auto& scene = *layer->scenes[s];
                std::vector<float> x (numPoints), y (numPoints);

                for (size_t i = 0; i < numPoints; ++i)
                {
                    x[i] = 0.5f + 0.5f * std::sin (0.05f * static_cast<float> (i * (s + 1)));
                    y[i] = static_cast<float> ((i * 7) % 128) / 127.0f;
                }

                scene.automationData.automation_X.set (std::move (x));
                scene.automationData.automation_Y.set (std::move (y));
                scene.holdMode.value = 2;
                scene.automationData.settings.play.value = true;
                scene.transitionTime.value = 60.0f;
                scene.transitionState.value = s == 0 ? transitionOn : transitionFadeIn;
            }

            {
                const std::lock_guard<std::mutex> guard (layer->activeScenesLock);
                layer->activeScenes = layer->scenes;
            }
            layer->activeScenesAction.perform();
        }
    }

    ControllerData data { false };
    std::unique_ptr<EngineController> engine = std::make_unique<EngineController> (data.engine);
    size_t blockSize;
    std::uint64_t position = 0;
    std::vector<AExtras::TimedRawMIDIData> collected;
};

inline Message cc (std::uint64_t time, std::uint8_t status, std::uint8_t controller, std::uint8_t value)
{
    return { time, { status, controller, value } };
}

} // namespace morvane::test
