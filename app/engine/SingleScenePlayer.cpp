#include "app/engine/SingleScenePlayer.h"

#include <algorithm>

namespace morvane
{

SingleScenePlayer::SingleScenePlayer (std::shared_ptr<Scene> playedScene, std::uint64_t samplesPerPoint)
    : scene (std::move (playedScene)),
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
      action_triggerAutomations (scene->automationData.settings.trigger.action, [this]
                                 {
                                     startAutomation.playIndex = 0;
                                     endAutomation.playIndex = 0;
                                     speedAutomation.playIndex = 0;
                                 })
{
    setSamplesPerPoint (samplesPerPoint);
}

void SingleScenePlayer::setSamplesPerPoint (std::uint64_t samplesPerPoint)
{
    playerX.ticksPerStep = samplesPerPoint;
    playerY.ticksPerStep = samplesPerPoint;

    for (auto* automation : { &startAutomation, &endAutomation, &speedAutomation })
        automation->ticksPerPoint = samplesPerPoint;
}

void SingleScenePlayer::sampleTick (const size_t&)
{
    playerX.processTick();
    playerY.processTick();
    startAutomation.processTick();
    speedAutomation.processTick();
    endAutomation.processTick();
}

std::uint64_t SingleScenePlayer::idleTicks() const
{
    return std::min ({ playerX.idleTicks(), playerY.idleTicks(), startAutomation.idleTicks(),
                       speedAutomation.idleTicks(), endAutomation.idleTicks() });
}

void SingleScenePlayer::skipIdleTicks (std::uint64_t count)
{
    playerX.skipIdleTicks (count);
    playerY.skipIdleTicks (count);
    startAutomation.skipIdleTicks (count);
    speedAutomation.skipIdleTicks (count);
    endAutomation.skipIdleTicks (count);
}

} // namespace morvane
