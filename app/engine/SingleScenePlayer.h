#pragma once

#include "abstract_ui/AutomationRecorder.h"
#include "abstract_ui/ExtendedAutomationPlayer.h"
#include "app/engine/SongClock.h"
#include "app/model/DataModel.h"

#include <array>
#include <atomic>
#include <memory>

namespace morvane
{

/** Plays one scene's motion: X and Y positions from its curves and playback settings, and its
    start, end and speed automations. Ticked once per sample by its layer's player.

    An automation plays while its ">" switch is on, in the direction of the scene's reverse and
    ping while "use scene" is on, else of the timing panel's. A trigger of the scene's motion
    restarts the automations while "use scene" or the timing panel's "trigger" is on.
*/
class SingleScenePlayer
{
public:
    /** samplesPerPoint: the samples between two points of the scene's motions (1/60 s).
        tempoModel: where the tempo in force is read while the scene's "tempo" switch is on;
        without it the motion plays at its speed alone.
        songClock: the song's position, which a looping scene follows while "snap loop" is on;
        without it the scene loops on its own clock.
    */
    explicit SingleScenePlayer (std::shared_ptr<Scene> scene, std::uint64_t samplesPerPoint = 735,
                                const DataModel* tempoModel = nullptr, const SongClock* songClock = nullptr);
    virtual ~SingleScenePlayer() = default;

    SingleScenePlayer (const SingleScenePlayer&) = delete;
    SingleScenePlayer& operator= (const SingleScenePlayer&) = delete;

    virtual void sampleTick (const size_t& sampleIndex);

    /** Steps the five motions every samplesPerPoint samples. Not while the player ticks. */
    void setSamplesPerPoint (std::uint64_t samplesPerPoint);

    /** The samples before any of the five motions is due, during which sampleTick() does nothing. */
    std::uint64_t idleTicks() const;
    /** Does what count calls of sampleTick() would do; count must not exceed idleTicks(). */
    void skipIdleTicks (std::uint64_t count);

    /** The factor on the motion's speed: the tempo in force over the tempo it was recorded at
        while the scene follows the tempo, else 1 (also when either tempo is 0 or not finite).
    */
    float tempoFactor() const;

    std::array<AbstractUI::AutomationRecorder*, 3> automations();

    /** A looping scene with a take starts at the point its motion is at, so that nothing else
        (no 0) is sent before the motion's first step. Does nothing for other hold modes or
        without a take. Not while the player ticks.
    */
    void startAtPosition();

    /** Whether the scene's motion has a position: it was started at one, or its motion
        player has played a point. A scene without a take has none. Any thread.
    */
    bool hasPosition() const { return positioned.load(); }

    /** Whether the pad was touched while the scene was coming in or on: "hold" holds the hit
        only from then on. Audio thread writes, any thread reads.
    */
    std::atomic<bool> touched { false };
    /** The hold mode the scene had when touched was last looked at. Audio thread. */
    std::atomic<std::uint64_t> touchedMode { 0 };

    /** Whether the motion plays: as the scene's play flag says, except after a load, when a
        loop plays and any other motion stands still until the flag is next performed; the
        loaded flag itself stays as it was read. Any thread.
    */
    bool plays() const;
    /** A project has just been loaded: the motion plays in "loop" only. Not while the player ticks. */
    void startLoaded();

    /** Set when the scene went off: this player is heard no more, and a scene that comes back
        gets a new one (which starts again or takes over a position). Audio thread writes.
    */
    std::atomic<bool> retired { false };

    /** Whether the scene's loop follows the song: "snap loop" on in "loop", with a song clock. */
    bool songLocked() const;

    std::shared_ptr<Scene> scene;
    const DataModel* tempoModel;
    const SongClock* songClock;
    AbstractUI::AtomicBoolValue recordOff;  // the curve holders never record
    AbstractUI::AutomationRecorderOnly curveX;
    AbstractUI::AutomationRecorderOnly curveY;
    AbstractUI::ExtendedAutomationPlayer playerX;
    AbstractUI::ExtendedAutomationPlayer playerY;
    AbstractUI::AtomicFloatValue outputX;
    AbstractUI::AtomicFloatValue outputY;
    AbstractUI::AutomationRecorder startAutomation;
    AbstractUI::AutomationRecorder endAutomation;
    AbstractUI::AutomationRecorder speedAutomation;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_triggerAutomations;

    /** The scene's trigger: its motions start again, with the scene's switches as they are now.
        From the trigger's action on the message thread, or from the engine where a trigger lands.
    */
    void sceneTriggered();

private:
    std::atomic<bool> positioned { false };
    std::atomic<int> loadedPlay { -1 };  // after a load, until the play flag is performed: 0 or 1
    // The song-locked loop's last point and the samples before it can change; audio thread.
    bool lockedTick = false;
    std::int64_t lockedIndex = -1;
    std::uint64_t lockedIdle = 0;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_positioned;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_play;

    /** The automations' play flags and loop directions from the scene's switches. Any thread. */
    void followAutomationSettings();
    /** Plays the point of the song position at the block's sample. */
    void playLocked (size_t sampleIndex);
};

} // namespace morvane
