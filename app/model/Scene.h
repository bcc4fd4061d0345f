#pragma once

#include "abstract_ui/AutomationChannelSettings.h"
#include "abstract_ui/Values.h"

namespace morvane
{

/** The recorded motion of one scene of one layer, with its playback settings. */
struct AutomationData
{
    AutomationData() { useSceneAutomationSettings.value = true; }

    AbstractUI::AutomationChannelSettings settings;
    AbstractUI::FloatVectorValue automation_X;
    AbstractUI::FloatVectorValue automation_Y;
    AbstractUI::AtomicBoolValue enableMotionStart;
    AbstractUI::AtomicBoolValue enableMotionEnd;
    AbstractUI::AtomicBoolValue enableMotionSpeed;
    AbstractUI::FloatVectorValue automation_start;
    AbstractUI::FloatVectorValue automation_end;
    AbstractUI::FloatVectorValue automation_speed;
    AbstractUI::AtomicBoolValue recordMotionStart;
    AbstractUI::AtomicBoolValue recordMotionEnd;
    AbstractUI::AtomicBoolValue recordMotionSpeed;
    AbstractUI::AutomationChannelSettings timingSettings;
    AbstractUI::AtomicBoolValue useSceneAutomationSettings;
};

/** Transition states of a scene. */
enum TransitionState : std::uint64_t
{
    transitionOff = 0,
    transitionFadeIn = 1,
    transitionOn = 2,
    transitionFadeOut = 3,
    transitionInitialized = 4
};

/** One scene of one layer: scene i of every layer belongs to scene i of the project. */
struct Scene
{
    Scene()
    {
        retrigger.value = true;
        quantize.value = 1.0f;
        loopQuantize.value = 1.0f;
        transitionState.value = transitionInitialized;
        initialTempo.value = 120.0f;
    }

    AbstractUI::AtomicBoolValue retrigger;
    AbstractUI::AtomicBoolValue toggle;
    AbstractUI::AtomicSizeTValue sceneEnableSelection;
    AbstractUI::AtomicFloatValue transitionTime;  // seconds
    AbstractUI::AtomicBoolValue override_transitionTime;
    AutomationData automationData;
    AbstractUI::AtomicSizeTValue holdMode;        // 0 off, 1 hold, 2 loop, 3 once
    AbstractUI::AtomicBoolValue enableActionQuantize;  // "snap actions"
    AbstractUI::AtomicFloatValue quantize;              // the actions' grid step (SnapGrid)
    AbstractUI::AtomicBoolValue snapLoop;               // "snap loop": the loop follows the song
    AbstractUI::AtomicFloatValue loopQuantize;          // the loop's grid step (SnapGrid)
    /** Where the take began and how long it lasted, in quarter notes of the song; a length
        of 0 is a take made before the song clock: its points at its initial tempo from 0.
    */
    AbstractUI::AtomicFloatValue loopTakeStart;
    AbstractUI::AtomicFloatValue loopTakeLength;
    AbstractUI::AtomicSizeTValue transitionState;
    AbstractUI::AtomicFloatValue transitionPosition;
    AbstractUI::AtomicFloatValue initialTempo;    // beats per minute
    AbstractUI::AtomicBoolValue timeBaseTempo;
    AbstractUI::AtomicBoolValue recordStartAutomation;
    AbstractUI::AtomicBoolValue recordEndAutomation;
    AbstractUI::AtomicBoolValue recordSpeedAutomation;
    AbstractUI::AtomicBoolValue playStartAutomation;
    AbstractUI::AtomicBoolValue playEndAutomation;
    AbstractUI::AtomicBoolValue playSpeedAutomation;
};

} // namespace morvane
