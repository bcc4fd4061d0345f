#include "app/engine/LayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    std::shared_ptr<Layer> firstLayer (Group& group)
    {
        const std::lock_guard<std::mutex> guard (group.lock);
        return group.layers.empty() ? nullptr : group.layers.front();
    }

    float transitionWeight (const Scene& scene)
    {
        const auto position = std::clamp (scene.transitionPosition.value.load(), 0.0f, 1.0f);

        switch (scene.transitionState.value.load())
        {
            case transitionOn:      return 1.0f;
            case transitionFadeIn:  return position;
            case transitionFadeOut: return 1.0f - position;
            default:                return 0.0f;
        }
    }

    /** Stores v when it differs (a NaN always does); true when it did. */
    bool storeIfChanged (AbstractUI::AtomicFloatValue& target, float v)
    {
        if (target.value == v)
            return false;

        target.value = v;
        return true;
    }
} // namespace

LayerPlayer::LayerPlayer (EngineContext& sharedData, std::shared_ptr<Layer> playedLayer, const EngineTiming& timing)
    : CommonProcessingClass (sharedData),
      layer (std::move (playedLayer)),
      midiOutput (std::make_unique<LayerMIDIOutput> (firstLayer (sharedData.dataModel.main.session.group), layer,
                                                     sharedData.outputStage)),
      activeScenesController (sharedData, layer, timing.tickPeriod),
      samplesPerPoint (timing.samplesPerPoint),
      update_activeScenes (layer->activeScenesAction, [this] { rebuildScenePlayers(); })
{
    samplesPerTick = timing.samplesPerTick;
    midiOutput->reports = &sharedData.events;
    heldX = layer->outputX.value.load();
    heldY = layer->outputY.value.load();

    auto& main = sharedData.dataModel.main;
    currentScenePtr = main.getCurrentScenePtr();
    currentLayerPtr = main.getCurrentLayerPtr();
    buildSpareScenePlayers();
}

void LayerPlayer::buildSpareScenePlayers()
{
    std::vector<std::shared_ptr<Scene>> scenes;
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);
        scenes = layer->scenes;
    }

    std::vector<std::shared_ptr<SingleScenePlayer>> spares;

    for (const auto& scene : scenes)
        if (scene != nullptr)
            spares.push_back (std::make_shared<SingleScenePlayer> (scene, samplesPerPoint, &data.dataModel, &data.songClock));

    const std::lock_guard<std::mutex> guard (scenePlayersLock);
    spareScenePlayers.swap (spares);
    scenePlayers.reserve (scenes.size() + scenePlayers.size() + 1);
}

void LayerPlayer::switchScene (std::uint64_t index, const std::shared_ptr<Scene>& currentScene, std::uint64_t sample)
{
    const auto before = activeScenesController.currentScene;
    activeScenesController.activate (index);
    const auto& after = activeScenesController.currentScene;
    currentScenePtr = currentScene;

    if (after == before)
        return;

    heldX = layer->outputX.value.load();
    heldY = layer->outputY.value.load();
    const bool sounding = midiOutput->noteSounding();
    midiOutput->endNotes (sample);
    noteForNewScene (sounding);

    // The change starts at its sample: a control tick runs there and moves the fades.
    activeScenesController.sampleCounter = samplesPerTick > 0 ? samplesPerTick - 1 : 0;

    const std::lock_guard<std::mutex> guard (scenePlayersLock);
    auto* previous = before != nullptr ? playerFor (before) : nullptr;
    auto* next = after != nullptr ? playerFor (after) : nullptr;

    // A scene that takes over without retrigger goes on where the one before it had got to.
    if (next == nullptr || previous == nullptr || after->retrigger.value)
        return;

    for (auto* motion : { &next->playerX, &next->playerY })
    {
        motion->position = previous->playerX.position.load();
        motion->processPlaybackPosition();
    }

    next->startAtPosition();
}

void LayerPlayer::startLoaded()
{
    const std::lock_guard<std::mutex> guard (scenePlayersLock);

    for (const auto& player : scenePlayers)
        if (player != nullptr)
            player->startLoaded();
}

SingleScenePlayer* LayerPlayer::playerFor (const std::shared_ptr<Scene>& scene)
{
    for (const auto& player : scenePlayers)
        if (player != nullptr && player->scene == scene && ! player->retired)
            return player.get();

    for (auto& spare : spareScenePlayers)
    {
        if (spare == nullptr || spare->scene != scene || scenePlayers.size() == scenePlayers.capacity())
            continue;

        scenePlayers.push_back (std::move (spare));
        return scenePlayers.back().get();
    }

    return nullptr;
}

void LayerPlayer::continueFrom (const LayerPlayer& previous)
{
    const bool sounding = previous.midiOutput->noteSounding();
    midiOutput->continueFrom (*previous.midiOutput, changedScene (previous));

    if (changedScene (previous))
        noteForNewScene (sounding);

    // A change the previous player took up but did not send yet; later ones mark this player.
    if (previous.midiDirty)
        midiDirty = true;

    activeScenesController.sampleCounter = previous.activeScenesController.sampleCounter;

    // No new scene came in: the fades go on from where they started.
    if (! changedScene (previous))
    {
        heldX = previous.heldX.load();
        heldY = previous.heldY.load();
    }
}

/** A scene change has ended the note that sounded: a new scene that loops a take of its own
    holds its hit, and its note starts at the change.
*/
void LayerPlayer::noteForNewScene (bool noteEnded)
{
    const auto& scene = activeScenesController.currentScene;

    if (! noteEnded || scene == nullptr || scene->holdMode.value != 2)
        return;

    const auto& curve = scene->automationData.automation_X;
    const std::lock_guard<std::mutex> guard (curve.lock);

    if (curve.values.empty())
        return;

    midiOutput->startNoteAgain();
    midiDirty = true;
}

bool LayerPlayer::changedScene (const LayerPlayer& previous) const
{
    return activeScenesController.currentScene != previous.activeScenesController.currentScene;
}

void LayerPlayer::adoptScenePlayers (LayerPlayer& previous)
{
    std::vector<std::shared_ptr<SingleScenePlayer>> playing;
    {
        const std::lock_guard<std::mutex> guard (previous.scenePlayersLock);
        playing = previous.scenePlayers;
    }

    const std::lock_guard<std::mutex> guard (scenePlayersLock);

    for (auto& player : scenePlayers)
        for (const auto& old : playing)
            if (old->scene == player->scene && ! old->retired)
                player = old;
}

void LayerPlayer::setTiming (const EngineTiming& timing)
{
    CommonProcessingClass::setTiming (timing);
    activeScenesController.tickPeriod = timing.tickPeriod;

    const std::lock_guard<std::mutex> guard (scenePlayersLock);
    samplesPerPoint = timing.samplesPerPoint;

    for (const auto& player : scenePlayers)
        if (player != nullptr)
            player->setSamplesPerPoint (samplesPerPoint);
}

void LayerPlayer::rebuildScenePlayers()
{
    const std::lock_guard<std::mutex> playersGuard (scenePlayersLock);
    const std::lock_guard<std::mutex> scenesGuard (layer->scenesLock);
    const std::lock_guard<std::mutex> activeGuard (layer->activeScenesLock);

    // Matched by scene, not by place: a scene that landed on the audio thread may sit anywhere
    // in either list, and its player goes on where it is.
    std::vector<std::shared_ptr<SingleScenePlayer>> players;
    players.reserve (scenePlayers.capacity());

    for (const auto& scene : layer->activeScenes)
    {
        if (scene == nullptr)
            continue;

        const auto found = std::find_if (scenePlayers.begin(), scenePlayers.end(),
                                         [&scene] (const auto& player)
                                         { return player != nullptr && player->scene == scene && ! player->retired; });
        players.push_back (found != scenePlayers.end() ? *found
                                                       : std::make_shared<SingleScenePlayer> (scene, samplesPerPoint, &data.dataModel,
                                                                                              &data.songClock));
    }

    players.swap (scenePlayers);
}

void LayerPlayer::sampleTick (const size_t& sampleIndex)
{
    if (++activeScenesController.sampleCounter >= samplesPerTick)
    {
        activeScenesController.sampleCounter = 0;
        activeScenesController.transitionTick();

        if (midiOutput->controlTick (activeScenesController.tickPeriod))
            midiDirty = true;
    }

    Mix mix;
    bool motionChanged = false;

    {
        const std::lock_guard<std::mutex> guard (scenePlayersLock);

        // A layer without scene players produces no output and no MIDI.
        if (scenePlayers.empty())
            return;

        for (const auto& player : scenePlayers)
            if (player != nullptr)
                player->sampleTick (sampleIndex);

        mix = mixScenePlayers();

        if (mix.anyAutonomous)
            data.dataModel.main.session.group.visualisationDirty = true;

        motionChanged = storeMotion (mix);
    }

    if (mix.anyAutonomous && motionChanged)
        motionToOutput();

    applyLiveTouch();
    applyHit (mix.holdActive);
    lastSampleIndex = sampleIndex;

    if (midiDirty.exchange (false))
        midiOutput->generate (sampleIndex);
}

void LayerPlayer::process (const AExtras::BusReference&, AExtras::BusReference&, size_t numSamples)
{
    processRange (0, numSamples);
}

void LayerPlayer::processRange (std::uint64_t first, std::uint64_t end)
{
    for (auto i = first; i < end;)
    {
        sampleTick (i);
        ++i;
        i += skipIdleSamples (end - i);
    }
}

std::uint64_t LayerPlayer::skipIdleSamples (std::uint64_t available)
{
    const auto counter = activeScenesController.sampleCounter;
    auto idle = std::min<std::uint64_t> (available, counter + 1 < samplesPerTick ? samplesPerTick - counter - 1 : 0);

    {
        const std::lock_guard<std::mutex> guard (scenePlayersLock);

        for (const auto& player : scenePlayers)
            if (player != nullptr)
                idle = std::min (idle, player->idleTicks());

        for (const auto& player : scenePlayers)
            if (player != nullptr)
                player->skipIdleTicks (idle);

        if (! scenePlayers.empty())
            lastSampleIndex += idle;
    }

    activeScenesController.sampleCounter += idle;
    return idle;
}

LayerPlayer::Mix LayerPlayer::mixScenePlayers()
{
    Mix mix;
    float sumX = 0.0f, sumY = 0.0f, sumWeights = 0.0f;
    const bool touching = liveHit() != 0.0f;

    for (const auto& player : scenePlayers)
    {
        if (player == nullptr)
            continue;

        const auto& scene = *player->scene;
        const auto state = scene.transitionState.value.load();

        if (state == transitionOff)
            player->retired = true;

        if (player->retired)
            continue;

        const auto weight = transitionWeight (scene);
        const auto holdMode = scene.holdMode.value.load();

        // A touch counts in the hold mode it was made in: choosing another forgets it.
        if (player->touchedMode.exchange (holdMode) != holdMode)
            player->touched = false;

        if (touching && (state == transitionOn || state == transitionFadeIn))
            player->touched = true;

        // A scene plays a position of its own only in "loop" and "once", once it has one;
        // every other scene stands for where the outputs were when the last scene came in.
        const bool own = holdMode >= 2 && player->hasPosition();

        // The hit is held only for a scene that was played: touched, whatever its weight, or
        // with a take of its own once it is heard. A scene that has only begun to fade in
        // (weight 0, as every scene of a project just loaded) sends no value yet.
        const bool heard = weight > 0.0f;
        const bool touched = player->touched;
        const bool hasTake = heard && (own || player->curveX.pointCount > 0);
        mix.holdActive = mix.holdActive || (holdMode == 1 && touched) || (holdMode == 2 && (touched || (heard && own)))
                         || (holdMode == 3 && (touched || hasTake) && player->plays());

        if (! heard)
            continue;

        sumX += (own ? player->outputX.value.load() : heldX.load()) * weight;
        sumY += (own ? player->outputY.value.load() : heldY.load()) * weight;
        sumWeights += weight;
        mix.anyAutonomous = mix.anyAutonomous || own;
    }

    // The weights need not add up to 1. Below 1 (a fade from nothing heard) the rest stays
    // where the outputs were; above 1 (scenes that came and went within one fade) the mix is
    // the weighted mean, within 0..1.
    if (sumWeights > 1.0f + 1.0e-4f)
    {
        mix.x = sumX / sumWeights;
        mix.y = sumY / sumWeights;
    }
    else if (sumWeights < 1.0f - 1.0e-4f)
    {
        const float rest = 1.0f - sumWeights;
        mix.x = sumX + rest * heldX.load();
        mix.y = sumY + rest * heldY.load();
    }
    else
    {
        mix.x = sumX;
        mix.y = sumY;
    }

    return mix;
}

bool LayerPlayer::storeMotion (const Mix& mix)
{
    const bool changedX = storeIfChanged (layer->motionX, mix.x);
    const bool changedY = storeIfChanged (layer->motionY, mix.y);
    return changedX || changedY;
}

/** An output that changed goes to the MIDI output; the current layer's X and Y are echoed into
    the touch values, so the pad and the host's "value X" and "value Y" follow a loop.
*/
void LayerPlayer::outputChanged (Output output)
{
    const auto k = (size_t) output;
    const AbstractUI::AtomicFloatValue* outputs[] { &layer->outputX, &layer->outputY, &layer->outputHit };
    AbstractUI::AtomicFloatValue* sent[] { &midiOutput->midiX, &midiOutput->midiY, &midiOutput->midiHit };
    const auto value = outputs[k]->value.load();
    sent[k]->value = value;
    midiDirty = true;

    auto& controls = data.dataModel.main.controls;
    AbstractUI::AtomicFloatValue* touch[] { &controls.valueX, &controls.valueY };

    if (output != Output::hit && layer == currentLayerPtr)
        touch[k]->set (value);
}

void LayerPlayer::motionToOutput()
{
    auto& session = data.dataModel.main.session;
    Transform::Point point { layer->motionX.value, layer->motionY.value };

    // The transform acts on the current layer's motion only.
    if (layer == data.dataModel.main.getCurrentLayerPtr())
        point = session.transform.map (point.x, point.y);

    midiOutput->sources[0] = midiOutput->sources[1] = MonitoredMessage::Source::loop;

    if (storeIfChanged (layer->outputX, point.x))
        outputChanged (Output::x);

    if (storeIfChanged (layer->outputY, point.y))
        outputChanged (Output::y);
}

void LayerPlayer::applyLiveTouch()
{
    // In "once" the finger drives the outputs while it records a take.
    if (layer != currentLayerPtr || currentScenePtr == nullptr
        || (currentScenePtr->holdMode.value > 2 && ! data.dataModel.main.performer.record.value))
        return;

    const auto& controls = data.dataModel.main.controls;
    const bool changedX = storeIfChanged (layer->outputX, controls.valueX.value);
    const bool changedY = storeIfChanged (layer->outputY, controls.valueY.value);

    if (changedX || changedY)
    {
        midiOutput->sources[0] = midiOutput->sources[1] = touchSource();
        outputChanged (Output::x);
        outputChanged (Output::y);
    }
}

float LayerPlayer::liveHit() const
{
    return layer == currentLayerPtr ? data.dataModel.main.controls.valueHit.value.load() : 0.0f;
}

void LayerPlayer::applyHit (bool holdActive)
{
    const auto currentHoldMode = currentScenePtr != nullptr ? currentScenePtr->holdMode.value.load() : 0;
    const bool held = holdActive && currentHoldMode != 0;
    const auto target = held ? 1.0f : liveHit();

    if (storeIfChanged (layer->outputHit, target))
    {
        midiOutput->sources[2] = held ? MonitoredMessage::Source::loop : touchSource();
        outputChanged (Output::hit);
    }
}

MonitoredMessage::Source LayerPlayer::touchSource() const
{
    return data.dataModel.touchFromHost.load (std::memory_order_relaxed) ? MonitoredMessage::Source::host
                                                                         : MonitoredMessage::Source::pad;
}

} // namespace morvane
