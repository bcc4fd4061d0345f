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
    explicit SingleSceneRecorder (ControllerData& data, const EngineTiming& timing = {});

    void sampleTick (const size_t& sampleIndex) override;
    /** Records a point every samplesPerPoint samples (1/60 s). */
    void setTiming (const EngineTiming& timing) override;

    /** The same as calling sampleTick() for every sample of the block, skipping the samples on
        which no point is due.
    */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;

    std::shared_ptr<Scene> scene;
    std::shared_ptr<Layer> layer;
    AbstractUI::AutomationRecorderOnly recorderX;
    AbstractUI::AutomationRecorderOnly recorderY;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_outputX;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_outputY;

private:
    /** Notes where a take begins and ends on the song clock, for a snapped loop. */
    void noteTake (size_t sampleIndex);

    bool wasRecording = false;  // audio thread
    double takeStart = 0.0;     // quarter notes; audio thread

    /** Whether "once" last asked to play (the toggle on, the pad let go); -1 before the first
        block. Audio thread.
    */
    std::atomic<int> lastOnce { -1 };
};

} // namespace morvane
