/*
 * Plays one scene's recorded X and Y motion curves and its start, end and speed automations,
 * advancing them by one tick per sample. The constructor binds recorders and players to the
 * scene's data and registers actions. A trigger restarts the automations, the X output's action
 * marks the scene positioned, and the play action clears loadedPlay so that plays() follows the
 * setting again. Each sampleTick either places both motions from the song clock, when the scene is
 * song-locked, or advances them scaled by the tempo factor. idleTicks and skipIdleTicks let a
 * caller jump over ticks in which nothing changes.
 */
#include "app/engine/SingleScenePlayer.h"

#include "app/engine/SongLockedLoop.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace morvane
{

SingleScenePlayer::SingleScenePlayer (std::shared_ptr<Scene> playedScene, std::uint64_t samplesPerPoint,
                                      const DataModel* model, const SongClock* clock)
    : scene (std::move (playedScene)),
      tempoModel (model),
      songClock (clock),
      curveX (recordOff, outputX, scene->automationData.automation_X),
      curveY (recordOff, outputY, scene->automationData.automation_Y),
      playerX (curveX, scene->automationData.settings),
      playerY (curveY, scene->automationData.settings),
      startAutomation (scene->recordStartAutomation, scene->playStartAutomation,
                       scene->automationData.settings.start, scene->automationData.automation_start),
      endAutomation (scene->recordEndAutomation, scene->playEndAutomation,
                     scene->automationData.settings.end, scene->automationData.automation_end),
      speedAutomation (scene->recordSpeedAutomation, scene->playSpeedAutomation,
                       scene->automationData.settings.speed, scene->automationData.automation_speed),
      action_triggerAutomations (scene->automationData.settings.trigger.action, [this] { sceneTriggered(); }),
      update_positioned (outputX.action, [this] { positioned = true; }),
      update_play (scene->automationData.settings.play.action, [this] { loadedPlay = -1; })
{
    // Ticks per point, reverse and ping are set before the restarts below, which start a reversed
    // automation from its end.
    setSamplesPerPoint (samplesPerPoint);
    followAutomationSettings();

    // A reversed automation starts from its end.
    for (auto* automation : automations())
        automation->restart();

    startAtPosition();
}

void SingleScenePlayer::startAtPosition()
{
    // Only hold mode 2 starts at the recorded position.
    if (scene->holdMode.value != 2)
        return;

    const auto& settings = scene->automationData.settings;
    const float mix = settings.mix.value;

    for (auto [motion, output] : { std::pair { &playerX, &outputX }, std::pair { &playerY, &outputY } })
    {
        const float pos = motion->position;
        // Negative and NaN positions fail pos > 0 and give 0. Larger ones are capped at 2^32
        // before the conversion.
        const auto index = pos > 0.0f ? static_cast<std::uint64_t> (std::fmin (pos, 4294967296.0f)) : std::uint64_t { 0 };
        const auto& curve = motion->recorder.data;
        // The curve's values are read under its lock.
        const std::lock_guard<std::mutex> guard (curve.lock);

        // An empty curve returns with positioned left false. If only Y is empty, X's output has
        // already been set.
        if (curve.values.empty())
            return;

        // As the motion player plays it, on a value of 0.
        output->value = mix * curve.values[std::min<std::uint64_t> (index, curve.values.size() - 1)];
    }

    positioned = true;
}

bool SingleScenePlayer::plays() const
{
    // -1 follows the play setting, while 0 and 1 force play off or on.
    const auto loaded = loadedPlay.load();
    return loaded >= 0 ? loaded == 1 : scene->automationData.settings.play.value.load();
}

void SingleScenePlayer::startLoaded()
{
    // Play is forced on in hold mode 2 and off otherwise, until the play action resets this to -1.
    loadedPlay = scene->holdMode.value == 2 ? 1 : 0;
}

void SingleScenePlayer::setSamplesPerPoint (std::uint64_t samplesPerPoint)
{
    // Motions and automations advance one point per this many sample ticks.
    playerX.ticksPerStep = samplesPerPoint;
    playerY.ticksPerStep = samplesPerPoint;

    for (auto* automation : { &startAutomation, &endAutomation, &speedAutomation })
        automation->ticksPerPoint = samplesPerPoint;
}

float SingleScenePlayer::tempoFactor() const
{
    // Without a model, or with the time base off, playback keeps its recorded speed.
    if (tempoModel == nullptr || ! scene->timeBaseTempo.value)
        return 1.0f;

    const auto& session = tempoModel->main.session;
    const float tempo = session.hostTempo.value ? tempoModel->hostTempoValue.value.load() : session.tempo.value.load();
    const float recorded = scene->initialTempo.value;
    // A tempo of 120 on a take recorded at 100 gives 1.2. A recorded tempo of 0 makes the factor
    // infinite, and 1 is used instead.
    const float factor = tempo / recorded;
    return tempo > 0.0f && recorded > 0.0f && std::isfinite (factor) ? factor : 1.0f;
}

std::array<AbstractUI::AutomationRecorder*, 3> SingleScenePlayer::automations()
{
    return { &startAutomation, &endAutomation, &speedAutomation };
}

void SingleScenePlayer::followAutomationSettings()
{
    auto& motion = scene->automationData;
    // Reverse and ping come from the scene's settings or from the timing settings, as the switch
    // says.
    const auto& loop = motion.useSceneAutomationSettings.value ? motion.settings : motion.timingSettings;
    const bool reverse = loop.reverse.value;
    const bool ping = loop.ping.value;

    for (auto* automation : automations())
    {
        automation->reverse = reverse;
        automation->ping = ping;
    }

    // An automation plays while its ">" is on; while it records it does not play anyway.
    scene->playStartAutomation.value = motion.enableMotionStart.value.load();
    scene->playEndAutomation.value = motion.enableMotionEnd.value.load();
    scene->playSpeedAutomation.value = motion.enableMotionSpeed.value.load();
}

void SingleScenePlayer::sceneTriggered()
{
    const auto& motion = scene->automationData;

    // A trigger is ignored unless the scene's settings are in use or the timing trigger is on.
    if (! motion.useSceneAutomationSettings.value && ! motion.timingSettings.trigger.value)
        return;

    followAutomationSettings();

    for (auto* automation : automations())
        automation->restart();
}

bool SingleScenePlayer::songLocked() const
{
    // Locking needs a song clock, snapLoop on and hold mode 2.
    return songClock != nullptr && scene->snapLoop.value && scene->holdMode.value == 2;
}

void SingleScenePlayer::playLocked (size_t sampleIndex)
{
    const auto& settings = scene->automationData.settings;
    // A large idle count stands whenever nothing is played below; it is replaced only at the end.
    lockedIdle = std::uint64_t { 1 } << 40;

    if (! plays())
    {
        lockedIndex = -1;
        return;
    }

    std::uint64_t count = 0;
    {
        const std::lock_guard<std::mutex> guard (curveX.data.lock);
        count = curveX.data.values.size();
    }

    // sampleTick reads this count to clear a take that is gone.
    curveX.pointCount = count;

    if (count == 0)
        return;

    const auto loop = SongLockedLoop::of (*scene, count, *songClock);
    const auto place = loop.placeAt (songClock->positionAt (sampleIndex), settings);
    // Clamped before floor and conversion, so a negative or huge place stays in range.
    const auto index = (std::int64_t) std::floor (std::clamp (place.position, 0.0, 4294967296.0));
    playerX.position = (float) place.position;
    playerY.position = (float) place.position;

    // A point is played only when the index changes, while the position follows the clock every
    // tick.
    if (index != lockedIndex)
    {
        lockedIndex = index;
        playerX.playPoint ((std::uint64_t) index);
        playerY.playPoint ((std::uint64_t) index);
    }

    lockedIdle = loop.idleSamples (place, settings, songClock->quarterNotesPerSample());
}

void SingleScenePlayer::sampleTick (const size_t& sampleIndex)
{
    // Settings are followed every tick, so a change to reverse, ping or an automation's ">"
    // applies at once.
    followAutomationSettings();
    lockedTick = songLocked();
    const bool playing = plays();

    if (lockedTick)
    {
        playLocked (sampleIndex);
    }
    else
    {
        // Reset so that the next locked tick plays its point even at the same index.
        lockedIndex = -1;
        const float factor = tempoFactor();
        playerX.speedFactor = factor;
        playerY.speedFactor = factor;
        // X ending a motion that does not loop stops it; Y plays its last point all the same.
        playerX.processTick (playing);
        playerY.processTick (playing);
    }

    // A take that is gone (undone, emptied) leaves nothing held: no position, no touch.
    if (playing && scene->holdMode.value >= 2 && curveX.pointCount == 0)
    {
        positioned = false;
        touched = false;
    }

    startAutomation.processTick();
    speedAutomation.processTick();
    endAutomation.processTick();
}

std::uint64_t SingleScenePlayer::idleTicks() const
{
    // While locked, the loop's idle count replaces the players' own.
    const auto motions = lockedTick ? lockedIdle : std::min (playerX.idleTicks(), playerY.idleTicks());
    return std::min ({ motions, startAutomation.idleTicks(), speedAutomation.idleTicks(), endAutomation.idleTicks() });
}

void SingleScenePlayer::skipIdleTicks (std::uint64_t count)
{
    if (lockedTick)
    {
        // Subtracts without passing below zero.
        lockedIdle -= std::min (count, lockedIdle);
    }
    else
    {
        playerX.skipIdleTicks (count);
        playerY.skipIdleTicks (count);
    }

    startAutomation.skipIdleTicks (count);
    speedAutomation.skipIdleTicks (count);
    endAutomation.skipIdleTicks (count);
}

} // namespace morvane
