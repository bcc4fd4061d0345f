#pragma once

#include "abstract_ui/AutomationRecorder.h"
#include "app/engine/CommonProcessingClass.h"

#include <atomic>
#include <memory>

namespace morvane
{

/** Records the touch into the current scene's curves while the performer records (and where
    the take lies on the song clock), decides at each block's first sample whether the scene's motion plays, and mirrors the current layer's
    outputs back into the touch values. The engine keeps one, for the current scene.
*/
class SingleSceneRecorder : public CommonProcessingClass
{
public:
    explicit SingleSceneRecorder (EngineContext& data, const EngineTiming& timing = {});

    void sampleTick (const size_t& sampleIndex) override;
    /** Records a point every samplesPerPoint samples (1/60 s). */
    void setTiming (const EngineTiming& timing) override;

    /** The same as calling sampleTick() for every sample of the block, skipping the samples on
        which no point is due.
    */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;

    /** A project has just been loaded: the scene's play flag stays as it was read until the
        pad or the toggle changes; the players decide what plays meanwhile. Message thread.
    */
    void keepPlayFlags();

    std::shared_ptr<Scene> scene;
    std::shared_ptr<Layer> layer;
    AbstractUI::AutomationRecorderOnly recorderX;
    AbstractUI::AutomationRecorderOnly recorderY;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_takeEnded;

private:
    /** Notes where a take begins on the song clock, for a snapped loop. */
    void noteTake (size_t sampleIndex);
    /** Stores where the take that has just ended began and how long it lasted, on the thread
        that ended it: the message thread at a release or a change of scene or layer, inside the
        take's undo step, and before the loop plays.
    */
    void takeEnded();

    bool wasRecording = false;                 // audio thread
    /** Whether the record flag was on when takeEnded() last ran: a take (which empties the
        curves as it starts) has begun, whether or not a block saw it.
    */
    std::atomic<bool> takeRunning;
    std::atomic<double> takeStart { 0.0 };     // quarter notes; written by the audio thread
    std::atomic<bool> takeNoted { false };     // the audio thread saw the take begin
    std::atomic<double> reached { 0.0 };       // the song position at the end of the last block

    /** Whether "once" last asked to play (the toggle on, the pad let go); -1 before the first
        block. Audio thread.
    */
    std::atomic<int> lastOnce { -1 };
    /** The same for "loop": whether it last asked to play (the pad let go). */
    std::atomic<int> lastLoop { -1 };
};

} // namespace morvane
