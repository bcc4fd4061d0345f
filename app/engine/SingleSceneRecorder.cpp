#include "app/engine/SingleSceneRecorder.h"

#include <algorithm>

namespace morvane
{

SingleSceneRecorder::SingleSceneRecorder (EngineContext& sharedData, const EngineTiming& timing)
    : CommonProcessingClass (sharedData),
      scene (sharedData.dataModel.main.getCurrentScenePtr()),
      layer (sharedData.dataModel.main.getCurrentLayerPtr()),
      recorderX (sharedData.dataModel.main.performer.record, sharedData.dataModel.main.controls.valueX,
                 scene->automationData.automation_X),
      recorderY (sharedData.dataModel.main.performer.record, sharedData.dataModel.main.controls.valueY,
                 scene->automationData.automation_Y),
      update_takeEnded (sharedData.dataModel.main.performer.record.action, [this] { takeEnded(); }),
      takeRunning (sharedData.dataModel.main.performer.record.value.load())
{
    SingleSceneRecorder::setTiming (timing);

    // The take ends on the message thread, as a release ends it.
    for (auto* recorder : { &recorderX, &recorderY })
        recorder->onFull = [this] { data.events.push ({ EngineEvent::Kind::takeFull, 0 }); };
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

    // The motion loops exactly in hold mode "loop"; "loop" chosen again asks to play anew.
    // The flag is stored without its action, so a change of it advances the revision here.
    if (settings.loop.value.exchange (holdMode == 2) != (holdMode == 2))
        data.revision.advance();

    if (holdMode != 2)
        lastLoop = -1;

    if (holdMode != 2 && holdMode != 3)
        return;

    noteTake (sampleIndex);
    recorderX.processTick();
    recorderY.processTick();

    if (sampleIndex != 0)
        return;

    const auto& controls = data.dataModel.main.controls;
    const bool released = controls.valueHit.value == 0.0f;

    // "loop" plays while the pad is let go. Like "once" it asks only when that changes, so
    // that a loaded project's flag stays as it was read.
    if (holdMode == 2)
    {
        if (static_cast<int> (released) != lastLoop.exchange (static_cast<int> (released)))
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

void SingleSceneRecorder::keepPlayFlags()
{
    const bool released = data.dataModel.main.controls.valueHit.value == 0.0f;
    lastLoop = static_cast<int> (released);
    lastOnce = static_cast<int> (scene->toggle.value && released);
}

void SingleSceneRecorder::noteTake (size_t sampleIndex)
{
    const bool recording = data.dataModel.main.performer.record.value;

    if (recording == wasRecording)
        return;

    wasRecording = recording;

    if (recording)
    {
        takeStart = data.songClock.positionAt (sampleIndex);
        takeNoted = true;
    }
}

void SingleSceneRecorder::takeEnded()
{
    const bool recording = data.dataModel.main.performer.record.value;
    const bool wasRunning = takeRunning.exchange (recording);

    if (recording || ! wasRunning)
        return;

    if (takeNoted.exchange (false))
    {
        const double start = takeStart;
        scene->loopTakeStart.value = (float) start;
        scene->loopTakeLength.value = (float) (reached - start);
    }

    // The take's points, start and length are stored without an action: one step for them all.
    data.revision.advance();
}

void SingleSceneRecorder::process (const AExtras::BusReference&, AExtras::BusReference&, size_t numSamples)
{
    reached = data.songClock.positionAt (numSamples);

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
