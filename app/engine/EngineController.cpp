#include "app/engine/EngineController.h"

#include <cstdio>
#include <unordered_map>

namespace morvane
{

namespace
{
    std::vector<std::shared_ptr<Layer>> copyLayers (Group& group)
    {
        const std::lock_guard<std::mutex> guard (group.lock);
        return group.layers;
    }

    /** The scene player that hands over or takes over a playback position, or null. */
    SingleScenePlayer* scenePlayerAt (LayerPlayer& player, size_t index)
    {
        const std::lock_guard<std::mutex> guard (player.scenePlayersLock);
        return index < player.scenePlayers.size() ? player.scenePlayers[index].get() : nullptr;
    }
} // namespace

EngineController::EngineController (ControllerData& sharedData)
    : data (sharedData),
      update_currentScene (sharedData.dataModel.main.performer.currentScene.action, [this]
                           {
                               replaceSceneRecorder();
                               _updateLayers();
                           }),
      update_layers (sharedData.dataModel.main.session.group.action, [this] { _updateLayers(); })
{
}

void EngineController::prepare (const size_t& sampleRate, const size_t&)
{
    samplesPerTick = computeSamplesPerTick (data.dataModel, sampleRate);
}

void EngineController::process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples)
{
    {
        const std::lock_guard<std::mutex> guard (layerPlayersLock);

        for (auto& player : layerPlayers)
            player->process (input, output, numSamples);
    }

    {
        const std::lock_guard<std::mutex> guard (sceneRecorderLock);

        if (sceneRecorder != nullptr)
            sceneRecorder->process (input, output, numSamples);
    }

    if (data.dataModel.standalone.value)
        _standaloneMidiOutput();
}

void EngineController::processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>& list)
{
    list.clear();

    if (list.capacity() < 128)
        list.reserve (128);

    const std::lock_guard<std::mutex> guard (layerPlayersLock);

    for (auto& player : layerPlayers)
    {
        auto& messages = player->midiOutput->messages;
        list.insert (list.end(), messages.begin(), messages.end());
        messages.clear();
    }
}

void EngineController::_standaloneMidiOutput()
{
    if (data.midiPorts.getNumPorts() == 0)
        return;

    auto& port = data.midiPorts.dataModelForPort (0);
    const std::lock_guard<std::mutex> guard (layerPlayersLock);

    for (auto& player : layerPlayers)
    {
        auto& messages = player->midiOutput->messages;

        for (const auto& message : messages)
        {
            // Status 0xB0 + channel - 1 back into a channel of 1..16.
            const AExtras::ControlChange controlChange { static_cast<std::uint8_t> (message.bytes[0] - 0xAF),
                                                         message.bytes[1],
                                                         message.bytes[2] };
            {
                const std::lock_guard<std::mutex> queueGuard (port.controlChangesLock);
                port.controlChanges.push_back (controlChange);
            }
            port.controlChangesAction.perform();
        }

        messages.clear();
    }
}

void EngineController::replaceSceneRecorder()
{
    const std::lock_guard<std::mutex> guard (sceneRecorderLock);
    const auto current = data.dataModel.main.getCurrentScenePtr();

    if (sceneRecorder == nullptr || sceneRecorder->scene != current)
        sceneRecorder = std::make_unique<SingleSceneRecorder> (data);
}

void EngineController::_updateLayers()
{
    const std::lock_guard<std::mutex> guard (layerPlayersLock);

    std::unordered_map<const Layer*, float> positions;

    for (auto& player : layerPlayers)
    {
        auto* first = scenePlayerAt (*player, 0);
        positions[player->layer.get()] = first != nullptr ? first->playerX.position.load() : 0.0f;
    }

    while (! layerPlayers.empty())
        layerPlayers.pop_back();

    for (auto& layer : copyLayers (data.dataModel.main.session.group))
        layerPlayers.push_back (std::make_unique<LayerPlayer> (data, layer));

    auto& main = data.dataModel.main;

    for (auto& player : layerPlayers)
    {
        const auto remembered = positions.find (player->layer.get());
        auto* second = scenePlayerAt (*player, 1);

        if (remembered != positions.end() && second != nullptr && ! second->scene->retrigger.value)
        {
            for (auto* motion : { &second->playerX, &second->playerY })
            {
                motion->position = remembered->second;
                motion->processPlaybackPosition();
            }

            std::printf ("set scene time time %f\n", static_cast<double> (remembered->second));
        }

        player->currentScenePtr = main.getCurrentScenePtr();
        player->currentLayerPtr = main.getCurrentLayerPtr();
    }
}

} // namespace morvane
