#pragma once

#include "abstract_ui/AutomationChannelSettings.h"
#include "abstract_ui/AutomationRecorder.h"

#include <atomic>
#include <cstdint>

namespace AbstractUI
{

/** Plays one recorded motion into the recorder's value, one playback step every ticksPerStep
    ticks, within the range, speed, direction, loop and mix of its settings.

    processTick() runs once per audio sample on the audio thread; the reactions run on whichever
    thread performs the settings' actions.
*/
class ExtendedAutomationPlayer
{
public:
    ExtendedAutomationPlayer (AutomationRecorderOnly& recorder, AutomationChannelSettings& settings);

    ExtendedAutomationPlayer (const ExtendedAutomationPlayer&) = delete;
    ExtendedAutomationPlayer& operator= (const ExtendedAutomationPlayer&) = delete;

    void processTick();
    /** The same, playing as playing says instead of the play flag: players that share the
        settings step on the flag as it was before the first of them reached the end.
    */
    void processTick (bool playing);

    /** The ticks before the next playback step, during which processTick() does nothing. */
    std::uint64_t idleTicks() const;
    /** Does what count calls of processTick() would do; count must not exceed idleTicks(). */
    void skipIdleTicks (std::uint64_t count);

    /** Outputs point index (the last one past the end) as a step does, without moving;
        false when the motion has no points. Where processTick() may run.
    */
    bool playPoint (std::uint64_t index);

    /** The next tick plays a step: a restart heard at its sample. Where processTick() runs. */
    void stepNow() { tickCount = ticksPerStep > 0 ? ticksPerStep - 1 : 0; }

    /** Applies the range rule to a position written from outside. */
    void processPlaybackPosition();

    /** Back to the start of the range (its end when reversed), as the trigger's action does. */
    void retrigger();
    /** The direction from the settings' reverse and ping, as their actions do. */
    void updateDirection();

    AutomationRecorderOnly& recorder;
    AutomationChannelSettings& settings;
    std::atomic<float> position { 0.0f };     // points, with fraction
    std::atomic<std::uint64_t> tickCount { 0 };
    std::uint64_t ticksPerStep = 735;
    std::atomic<float> direction { 1.0f };    // +1 forward, -1 backward
    /** Multiplies settings.speed: the owner keeps a motion in time with the tempo through it. */
    std::atomic<float> speedFactor { 1.0f };
    bool wasRecording = false;                // record flag as action_recordEnable last saw it
    SubscribeActionFunction action_recordEnable;
    SubscribeWithoutUpdateToActionFunction action_retrigger;
    SubscribeWithoutUpdateToActionFunction action_updatePing;
    SubscribeWithoutUpdateToActionFunction action_updateReverse;

private:
    void recordEnableChanged();
    float stepLength() const { return settings.speed.value * speedFactor.load(); }
};

} // namespace AbstractUI
