#include "app/engine/SingleSceneRecorder.h"

#include <algorithm>

namespace morvane
{

SingleSceneRecorder::SingleSceneRecorder (ControllerData& sharedData, const EngineTiming& timing)
    : CommonProcessingClass (sharedData),
      scene (sharedData.dataModel.main.getCurrentScenePtr()),
      layer (sharedData.dataModel.main.getCurrentLayerPtr()),
      recorderX (sharedData.dataModel.main.performer.record, sharedData.dataModel.main.controls.valueX,
                 scene->automationData.automation_X),
      recorderY (sharedData.dataModel.main.performer.record, sharedData.dataModel.main.controls.valueY,
                 scene->automationData.automation_Y),
      update_outputX (layer->outputX.action, [this] { data.dataModel.main.controls.valueX.set (layer->outputX.value); }),
      update_outputY (layer->outputY.action, [this] { data.dataModel.main.controls.valueY.set (layer->outputY.value); })
{
    SingleSceneRecorder::setTiming (timing);
}

void SingleSceneRecorder::setTiming (const EngineTiming& timing)
{
    CommonProcessingClass::setTiming (timing);
    recorderX.ticksPerPoint = timing.samplesPerPoint;
    recorderY.ticksPerPoint = timing.samplesPerPoint;
}

void SingleSceneRecorder::sampleTick (const size_t& sampleIndex)
{
    auto& settings = scene->automationData.settings;
    const auto holdMode = scene->holdMode.value.load();

    // The motion loops exactly in hold mode "loop".
    settings.loop.value = holdMode == 2;

    if (holdMode != 2 && holdMode != 3)
        return;

    noteTake (sampleIndex);
    recorderX.processTick();
    recorderY.processTick();

    if (sampleIndex != 0)
        return;

    const auto& controls = data.dataModel.main.controls;
    const bool released = controls.valueHit.value == 0.0f;

    if (holdMode == 2)
    {
        settings.play.set (released);
        return;
    }

    // "once" plays when the toggle is on and the pad is let go: it starts when that becomes
    // true and stops when it ends (the recorder's first block decides in any case). A motion that has played to its end stays ended; it is not
    // started again at every block.
    const bool once = scene->toggle.value && released;

    if (static_cast<int> (once) != lastOnce.exchange (static_cast<int> (once)))
        settings.play.set (once);
}

void SingleSceneRecorder::noteTake (size_t sampleIndex)
{
    const bool recording = data.dataModel.main.performer.record.value;

    if (recording == wasRecording)
        return;

    wasRecording = recording;
    const auto position = data.songClock.positionAt (sampleIndex);

    if (recording)
    {
        takeStart = position;
        return;
    }

    scene->loopTakeStart.value = (float) takeStart;
    scene->loopTakeLength.value = (float) (position - takeStart);
}

void SingleSceneRecorder::process (const AExtras::BusReference&, AExtras::BusReference&, size_t numSamples)
{
    for (size_t i = 0; i < numSamples;)
    {
        sampleTick (i);
        ++i;

        const auto holdMode = scene->holdMode.value.load();

        // Outside "loop" and "once" the remaining samples only store the loop flag again.
        if (holdMode != 2 && holdMode != 3)
            return;

        const auto idle = std::min<std::uint64_t> ({ numSamples - i, recorderX.idleTicks(), recorderY.idleTicks() });
        recorderX.skipIdleTicks (idle);
        recorderY.skipIdleTicks (idle);
        i += idle;
    }
}

} // namespace morvane
