#include "app/engine/EngineController.h"

#include "app/model/SnapGrid.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <utility>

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

    /** Each layer's scene at the current index, with whether it is playing. */
    std::vector<std::pair<std::shared_ptr<Scene>, bool>> currentScenesPlayback (Group& group, std::uint64_t index)
    {
        std::vector<std::pair<std::shared_ptr<Scene>, bool>> playback;

        for (const auto& layer : copyLayers (group))
        {
            const std::lock_guard<std::mutex> guard (layer->scenesLock);

            if (index < layer->scenes.size() && layer->scenes[index] != nullptr)
                playback.emplace_back (layer->scenes[index], layer->scenes[index]->automationData.settings.play.value.load());
        }

        return playback;
    }

    /** A project just read starts with each layer's current scene on, where it had never
        played: a load starts no fade (which would veil the pad for the transition time).
    */
    void startCurrentScenesOn (Group& group, std::uint64_t index)
    {
        for (const auto& layer : copyLayers (group))
        {
            const std::lock_guard<std::mutex> guard (layer->scenesLock);

            if (index >= layer->scenes.size() || layer->scenes[index] == nullptr)
                continue;

            auto& scene = *layer->scenes[index];

            if (scene.transitionState.value == transitionInitialized)
                scene.transitionState.value = transitionOn;
        }
    }

    template <typename Record>
    void queue (AExtras::RecordQueue<Record>& records, std::mutex& lock, AbstractUI::Action& action, const Record& record)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            records.push_back (record);
        }
        action.perform();
    }

    /** Puts a generated message into the port's queue of its kind, to leave at time. */
    void queueOnPort (AExtras::MIDIDataModel& port, const AExtras::TimedRawMIDIData& message, double time)
    {
        const auto& bytes = message.bytes;
        const auto channel = static_cast<std::uint8_t> ((bytes[0] & 0x0F) + 1);

        switch (bytes[0] & 0xF0)
        {
            case 0x90:
            case 0x80:
                queue (port.notes, port.notesLock, port.notesAction,
                       AExtras::NoteWithDuration { channel, bytes[1], (bytes[0] & 0xF0) == 0x90 ? bytes[2] : std::uint8_t (0), 0, time });
                break;
            case 0xE0:
                queue (port.pitchBends, port.pitchBendsLock, port.pitchBendsAction,
                       AExtras::PitchBend { channel, static_cast<std::uint16_t> (bytes[1] | bytes[2] << 7), time });
                break;
            case 0xD0:
                queue (port.afterTouches, port.afterTouchesLock, port.afterTouchesAction, AExtras::AfterTouch { channel, bytes[1], time });
                break;
            default:
                queue (port.controlChanges, port.controlChangesLock, port.controlChangesAction,
                       AExtras::ControlChange { channel, bytes[1], bytes[2], time });
                break;
        }
    }

    LayerPlayer* playerOf (const std::vector<std::unique_ptr<LayerPlayer>>& players, const Layer* layer)
    {
        for (const auto& player : players)
            if (player->layer.get() == layer)
                return player.get();

        return nullptr;
    }

    /** Starts the scene that takes over the layer (the second scene player) where the scene it
        replaces (the first of the old player) has got to, unless it retriggers: only when the
        layer's scene has just changed, so that a rebuild for anything else leaves the motions alone.
    */
    void handOverPosition (LayerPlayer& previous, LayerPlayer& next)
    {
        if (! next.changedScene (previous))
            return;

        auto* first = scenePlayerAt (previous, 0);
        auto* second = scenePlayerAt (next, 1);

        if (second == nullptr || second->scene != next.activeScenesController.currentScene || second->scene->retrigger.value)
            return;

        const float position = first != nullptr ? first->playerX.position.load() : 0.0f;

        for (auto* motion : { &second->playerX, &second->playerY })
        {
            motion->position = position;
            motion->processPlaybackPosition();
        }

        // Its first value is the one at that position.
        second->startAtPosition();
    }
} // namespace

EngineController::EngineController (EngineContext& sharedData)
    : data (sharedData),
      transformMotions (sharedData.dataModel.main.session.transform),
      update_currentScene (sharedData.dataModel.main.performer.currentScene.action, [this]
                           {
                               if (! loading())
                                   followProject();
                           }),
      update_currentLayer (sharedData.dataModel.main.performer.currentLayer.action, [this]
                           {
                               if (! loading())
                                   followCurrentLayer();
                           }),
      update_layers (sharedData.dataModel.main.session.group.action, [this]
                     {
                         // A new list may hold another current scene or layer at the same index.
                         if (! loading())
                             followProject();
                     }),
      update_controlFrequency (sharedData.dataModel.setup.controlFrequency.action, [this] { applyTiming(); }),
      update_loading (sharedData.dataModel.loading.action, [this]
                      {
                          // A document read: one rebuild, once every field is in place.
                          if (! loading())
                              followLoadedProject();
                      })
{
    standaloneBlock.reserve (OutputStage::reservedMessages);
}

EngineController::~EngineController()
{
    {
        const std::lock_guard<std::mutex> guard (layerPlayersLock);
        data.outputStage.releaseAll (0);
    }

    if (data.dataModel.standalone.value)
        _standaloneMidiOutput();
}

void EngineController::receive (const std::uint8_t* bytes, std::size_t size, std::uint64_t sample) noexcept
{
    if (size == 2 && (bytes[0] & 0xF0) == 0xC0)
        data.snappedActions.request (SnappedActions::scene, bytes[1] & 0x7F, sample);
}

void EngineController::bypassBlock()
{
    const std::lock_guard<std::mutex> guard (layerPlayersLock);
    data.outputStage.releaseAll (0);
    resendAfterBypass = true;
}

void EngineController::startWithoutFades()
{
    const std::lock_guard<std::mutex> guard (layerPlayersLock);

    for (auto& player : layerPlayers)
        player->activeScenesController.jump();
}

double EngineController::tempoInForce() const
{
    const auto& session = data.dataModel.main.session;
    return session.hostTempo.value ? data.dataModel.hostTempoValue.value.load() : session.tempo.value.load();
}

EngineTiming EngineController::timing() const
{
    return EngineTiming::at (data.dataModel, sampleRate);
}

void EngineController::prepare (const size_t& rate, const size_t&)
{
    computeSamplesPerTick (data.dataModel, rate);

    if (rate > 0)
        sampleRate = rate;

    applyTiming();
}

void EngineController::applyTiming()
{
    {
        const std::lock_guard<std::mutex> guard (layerPlayersLock);
        const auto now = timing();
        samplesPerTick = now.samplesPerTick;
        transformMotions.setSamplesPerPoint (now.samplesPerPoint);

        for (auto& player : layerPlayers)
            player->setTiming (now);
    }

    const std::lock_guard<std::mutex> guard (sceneRecorderLock);

    if (sceneRecorder != nullptr)
        sceneRecorder->setTiming (timing());
}

void EngineController::process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples)
{
    const bool standalone = data.dataModel.standalone.value;

    if (standalone || data.monitor.attached)
        blockStartMs = juce::Time::getMillisecondCounterHiRes();

    data.songClock.beginBlock (numSamples, (double) sampleRate.load(), tempoInForce());
    followCommands();
    beginOutput();

    for (std::uint64_t done = 0; done < numSamples;)
    {
        const std::lock_guard<std::mutex> guard (layerPlayersLock);
        auto* scene = layerPlayers.empty() ? nullptr : layerPlayers.front()->currentScenePtr.get();
        const auto landing = nextLanding (done, numSamples, scene);
        transformMotions.process (landing - done);

        for (auto& player : layerPlayers)
            player->processRange (done, landing);

        if (landing < numSamples)
            land (done, landing, numSamples, scene);
        else
            resendRequested (numSamples);

        done = landing;
    }

    data.snappedActions.blockDone();

    {
        const std::lock_guard<std::mutex> guard (sceneRecorderLock);

        if (sceneRecorder != nullptr)
            sceneRecorder->process (input, output, numSamples);
    }

    if (standalone)
        _standaloneMidiOutput();
}

void EngineController::followCommands()
{
    const std::lock_guard<std::mutex> guard (layerPlayersLock);

    data.commands.drain ([this] (const EngineCommand& command) { follow (command); });
}

void EngineController::follow (const EngineCommand& command)
{
    const auto output = command.output % sendWaiting.size();

    switch (command.kind)
    {
        case EngineCommand::Kind::jump:
            for (auto& player : layerPlayers)
                player->activeScenesController.jump();
            break;
        case EngineCommand::Kind::cancel:
            for (auto& player : layerPlayers)
                player->activeScenesController.cancel (command.scene);
            break;
        case EngineCommand::Kind::send:
            sendWaiting[output] = true;
            break;
        case EngineCommand::Kind::mute:
            data.monitor.muted[output] = command.on;
            break;
    }
}

std::uint64_t EngineController::landingOf (SnappedActions::Kind kind, std::uint64_t first, std::uint64_t numSamples,
                                           const Scene* scene) const
{
    const auto& actions = data.snappedActions;

    // A scene waits while scenes fade, as a change during a fade would leave the scene fading
    // in playing beside the new one.
    if (actions.waiting (kind) == SnappedActions::none || (kind == SnappedActions::scene && transitionRunning()))
        return numSamples;

    const auto& clock = data.songClock;
    const auto from = std::max (first, actions.fromSample (kind));

    if (scene == nullptr || ! scene->enableActionQuantize.value || clock.transportStopped() || from >= numSamples)
        return std::min (from, numSamples);

    return clock.gridLineSample (from, SnapGrid::indexOf (scene->quantize.value));
}

bool EngineController::transitionRunning() const
{
    const auto& layer = layerPlayers.empty() ? nullptr : layerPlayers.front()->currentLayerPtr;

    if (layer == nullptr)
        return false;

    const std::lock_guard<std::mutex> guard (layer->activeScenesLock);

    return std::any_of (layer->activeScenes.begin(), layer->activeScenes.end(), [] (const auto& scene)
                        {
                            const auto state = scene != nullptr ? scene->transitionState.value.load() : transitionOff;
                            return state == transitionFadeIn || state == transitionFadeOut;
                        });
}

std::uint64_t EngineController::nextLanding (std::uint64_t first, std::uint64_t numSamples, const Scene* scene) const
{
    auto landing = numSamples;

    for (std::size_t kind = 0; kind < SnappedActions::kindCount; ++kind)
        landing = std::min (landing, landingOf ((SnappedActions::Kind) kind, first, numSamples, scene));

    return std::min (landing, fadeCheck (first, numSamples));
}

std::uint64_t EngineController::fadeCheck (std::uint64_t first, std::uint64_t numSamples) const
{
    if (data.snappedActions.waiting (SnappedActions::scene) == SnappedActions::none || ! transitionRunning())
        return numSamples;

    // The fades end at a control tick of the current layer: the block stops after the next one.
    for (const auto& player : layerPlayers)
    {
        if (player->layer != player->currentLayerPtr)
            continue;

        const auto counter = player->activeScenesController.sampleCounter;
        const auto samples = counter + 1 < player->samplesPerTick ? player->samplesPerTick - counter : 1;
        return std::min (numSamples, first + samples);
    }

    return numSamples;
}

void EngineController::land (std::uint64_t first, std::uint64_t sample, std::uint64_t numSamples, Scene* scene)
{
    auto& actions = data.snappedActions;

    // The scene's own actions first: they belong to the scene that was current when asked.
    for (std::size_t k = SnappedActions::kindCount; k-- > 0;)
    {
        const auto kind = (SnappedActions::Kind) k;

        // Where nextLanding found it, from the same sample: looked for again from sample, a
        // line that fell between two samples would give the next one.
        if (landingOf (kind, first, numSamples, scene) != sample)
            continue;

        const auto value = actions.take (kind);

        if (value == SnappedActions::none)
            continue;

        if (kind == SnappedActions::scene)
        {
            landScene (value, sample);
        }
        else if (scene != nullptr)
        {
            landLoopAction (kind, value, *scene);
        }
    }
}

/** The engine sets what it plays and restarts the motion itself, performing no action; the
    page performs the values' actions when it hears of the landing.
*/
void EngineController::landLoopAction (SnappedActions::Kind kind, std::int64_t value, Scene& scene)
{
    auto& settings = scene.automationData.settings;
    bool restarted = kind == SnappedActions::trigger || kind == SnappedActions::toggle;

    if (restarted)
        restartAtOnce (scene);

    switch (kind)
    {
        case SnappedActions::toggle:
        case SnappedActions::pause:
            scene.toggle.value = true;

            // Released before the line: the release restarts a motion that is not playing.
            if (value == SnappedActions::pressedAndReleased)
            {
                if (! settings.play.value)
                {
                    restartAtOnce (scene);
                    restarted = true;
                }

                scene.toggle.value = false;
            }
            break;
        case SnappedActions::reverse:
        case SnappedActions::ping:
            (kind == SnappedActions::reverse ? settings.reverse : settings.ping).value = value != 0;
            forEachScenePlayerOf (scene, [] (SingleScenePlayer& player)
                                  {
                                      player.playerX.updateDirection();
                                      player.playerY.updateDirection();
                                  });
            break;
        case SnappedActions::trigger:
        case SnappedActions::scene:
        case SnappedActions::kindCount:
            break;
    }

    data.revision.advance();

    if (kind != SnappedActions::trigger)
        data.events.push ({ EngineEvent::Kind::loopActionLanded, 0, (std::uint8_t) kind });

    if (restarted)
        data.events.push ({ EngineEvent::Kind::loopActionLanded, 0, (std::uint8_t) SnappedActions::trigger });
}

void EngineController::restartAtOnce (const Scene& scene)
{
    forEachScenePlayerOf (scene, [] (SingleScenePlayer& player)
                          {
                              player.sceneTriggered();

                              for (auto* motion : { &player.playerX, &player.playerY })
                              {
                                  motion->retrigger();
                                  motion->stepNow();
                              }
                          });
}

void EngineController::landScene (std::int64_t index, std::uint64_t sample)
{
    auto& main = data.dataModel.main;
    const bool fromParameter = data.snappedActions.sceneFromParameter();
    const auto layer = main.getCurrentLayerPtr();
    std::shared_ptr<Scene> scene;
    std::uint64_t target = 0;

    if (layer != nullptr)
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);

        if (layer->scenes.empty())
            return;

        // A request past the end chooses the last scene.
        target = std::min<std::uint64_t> ((std::uint64_t) index, layer->scenes.size() - 1);
        scene = layer->scenes[target];
    }

    auto& current = main.performer.currentScene;
    const auto previous = current.value.load();

    if (scene == nullptr || (target == previous && fromParameter))
        return;

    if (target != previous)
    {
        current.value = target;

        for (auto& player : layerPlayers)
            player->switchScene (target, scene, sample);

        // The scene and the play flags the switch set are stored here; the page follows the event.
        data.revision.advance();
    }

    data.snappedActions.sceneLanded (fromParameter);
    data.events.push ({ target != previous ? EngineEvent::Kind::sceneLanded : EngineEvent::Kind::sceneAsked, target });
}

void EngineController::resendRequested (size_t numSamples)
{
    for (size_t output = 0; output < sendWaiting.size(); ++output)
    {
        if (! std::exchange (sendWaiting[output], false))
            continue;

        for (auto& player : layerPlayers)
            if (player->layer == player->currentLayerPtr)
                player->midiOutput->resend (output, numSamples > 0 ? numSamples - 1 : 0);
    }
}

/** Before the block's first sample: the stage's times, the bends of outputs just muted, and
    after a bypass every output that is on once more.
*/
void EngineController::beginOutput()
{
    const std::lock_guard<std::mutex> guard (layerPlayersLock);
    auto& stage = data.outputStage;
    stage.beginBlock (blockStartMs, 1000.0 / (double) sampleRate.load());
    stage.followMutes (0);

    if (resendAfterBypass.exchange (false))
    {
        for (auto& player : layerPlayers)
        {
            player->midiOutput->resendAfterBypass();
            player->midiDirty = true;
        }
    }
}

void EngineController::processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>& list)
{
    list.clear();

    if (list.capacity() < 128)
        list.reserve (128);

    const std::lock_guard<std::mutex> guard (layerPlayersLock);
    auto& messages = data.outputStage.messages;
    list.insert (list.end(), messages.begin(), messages.end());
    messages.clear();
}

void EngineController::_standaloneMidiOutput()
{
    if (data.midiPorts.getNumPorts() == 0)
        return;

    auto& port = data.midiPorts.dataModelForPort (0);
    const auto msPerSample = 1000.0 / (double) sampleRate.load();
    const std::lock_guard<std::mutex> guard (layerPlayersLock);

    // The stage's messages in sample order (a message keeps its place among those of its
    // sample), within the room reserved for them.
    standaloneBlock.clear();

    for (const auto& message : data.outputStage.messages)
    {
        const auto later = std::upper_bound (standaloneBlock.begin(), standaloneBlock.end(), message.time,
                                             [] (std::uint64_t time, const auto& m) { return time < m.time; });
        standaloneBlock.insert (later, message);
    }

    data.outputStage.messages.clear();

    for (const auto& message : standaloneBlock)
        queueOnPort (port, message, blockStartMs + (double) message.time * msPerSample);
}

void EngineController::followProject()
{
    replaceSceneRecorder();
    _updateLayers();
}

void EngineController::followLoadedProject()
{
    // Every layer's current loop plays and every "once" motion stands still, whatever the stored
    // play flags say; building the players sets them, and they are put back as they were read,
    // so that a host reads back exactly the state it gave.
    auto& main = data.dataModel.main;
    const auto playback = currentScenesPlayback (main.session.group, main.performer.currentScene.value);
    startCurrentScenesOn (main.session.group, main.performer.currentScene.value);
    followProject();

    {
        const std::lock_guard<std::mutex> guard (layerPlayersLock);

        for (auto& player : layerPlayers)
            player->startLoaded();
    }

    {
        const std::lock_guard<std::mutex> guard (sceneRecorderLock);

        if (sceneRecorder != nullptr)
            sceneRecorder->keepPlayFlags();
    }

    for (const auto& [scene, playing] : playback)
        scene->automationData.settings.play.value = playing;
}

void EngineController::followCurrentLayer()
{
    replaceSceneRecorder();

    auto& main = data.dataModel.main;
    const auto scene = main.getCurrentScenePtr();
    const auto layer = main.getCurrentLayerPtr();
    auto& controls = main.controls;

    {
        const std::lock_guard<std::mutex> guard (layerPlayersLock);

        for (auto& player : layerPlayers)
        {
            player->currentScenePtr = scene;
            player->currentLayerPtr = layer;
        }

        // The touch values take the new layer's outputs, as its recorder would: the pad's last
        // position is not played on the new layer's controllers.
        if (layer != nullptr)
        {
            controls.valueX.value = layer->outputX.value.load();
            controls.valueY.value = layer->outputY.value.load();
        }
    }

    controls.valueX.action.perform();
    controls.valueY.action.perform();
}

void EngineController::replaceSceneRecorder()
{
    auto& main = data.dataModel.main;
    const auto scene = main.getCurrentScenePtr();
    const auto layer = main.getCurrentLayerPtr();
    std::unique_ptr<SingleSceneRecorder> replaced;

    {
        const std::lock_guard<std::mutex> guard (sceneRecorderLock);

        if (sceneRecorder != nullptr && sceneRecorder->scene == scene && sceneRecorder->layer == layer)
            return;
    }

    // A take belongs to the scene it started in: a change of scene ends it there, before the
    // new recorder, which would take the held touch for a take of its own, is made.
    auto& record = main.performer.record;

    if (record.value)
        record.set (false);

    // Built and destroyed off the lock: the audio thread waits only for the swap.
    auto next = std::make_unique<SingleSceneRecorder> (data, timing());
    {
        const std::lock_guard<std::mutex> guard (sceneRecorderLock);
        next->setTiming (timing());
        replaced = std::exchange (sceneRecorder, std::move (next));
    }
}

void EngineController::_updateLayers()
{
    // Built off the lock: the audio thread keeps playing the old players meanwhile.
    std::vector<std::unique_ptr<LayerPlayer>> players;

    for (auto& layer : copyLayers (data.dataModel.main.session.group))
    {
        players.push_back (std::make_unique<LayerPlayer> (data, layer, timing()));
        players.back()->midiOutput->layerIndex = (std::uint8_t) std::min<size_t> (players.size() - 1, 0xFF);

        // The player list changes only on this thread, which may read it without the lock.
        if (auto* previous = playerOf (layerPlayers, layer.get()))
            players.back()->adoptScenePlayers (*previous);
    }

    auto& main = data.dataModel.main;
    const auto currentScene = main.getCurrentScenePtr();
    const auto currentLayer = main.getCurrentLayerPtr();

    {
        const std::lock_guard<std::mutex> guard (layerPlayersLock);
        const auto now = timing();

        for (auto& player : players)
        {
            player->setTiming (now);
            player->currentScenePtr = currentScene;
            player->currentLayerPtr = currentLayer;

            if (auto* previous = playerOf (layerPlayers, player->layer.get()))
            {
                player->continueFrom (*previous);
                handOverPosition (*previous, *player);
            }
        }

        // A layer that went (removed, or a project loaded or cleared) ends its hit, notes and bends.
        for (auto& previous : layerPlayers)
            if (playerOf (players, previous->layer.get()) == nullptr)
            {
                previous->midiOutput->endHit (0);
                data.outputStage.release (previous->layer.get(), 0);
            }

        samplesPerTick = now.samplesPerTick;
        layerPlayers.swap (players);
    }

    // The replaced players go here, off the lock, last first.
    while (! players.empty())
        players.pop_back();
}

} // namespace morvane
