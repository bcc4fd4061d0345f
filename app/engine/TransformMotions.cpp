/*
 * Binds each of the transform's six controls to an automation recorder with its curve, the two
 * moves sharing one pair of record and play flags and the two flips another, then drives all six
 * together from the audio block so that they tick, skip and restart in step.
 */
#include "app/engine/TransformMotions.h"

#include <algorithm>

namespace morvane
{

TransformMotions::TransformMotions (Transform& t)
    : moveX (recordMove, playMove, t.moveX, t.automation_MoveX),
      moveY (recordMove, playMove, t.moveY, t.automation_MoveY),
      rotate (recordRotate, playRotate, t.rotate, t.automation_Rotate),
      scale (recordScale, playScale, t.scale, t.automation_Scale),
      flipX (recordFlip, playFlip, t.flipX, t.automation_FlipX),
      flipY (recordFlip, playFlip, t.flipY, t.automation_FlipY)
{
}

std::array<AbstractUI::AutomationRecorder*, 6> TransformMotions::recorders()
{
    return { &moveX, &moveY, &rotate, &scale, &flipX, &flipY };
}

// Ticks every recorder on one sample, then asks each how many following ticks would change nothing
// and skips all of them by the smallest count. The count starts at the samples left in the block,
// so a skip never runs past its end, and because all recorders skip by the same amount they stay
// on the same sample.
void TransformMotions::process (std::uint64_t numSamples)
{
    const auto all = recorders();

    for (std::uint64_t i = 0; i < numSamples;)
    {
        for (auto* recorder : all)
            recorder->processTick();

        // Once i reaches numSamples, idle is zero and the loop ends after skipping nothing.
        ++i;
        auto idle = numSamples - i;

        for (auto* recorder : all)
            idle = std::min (idle, recorder->idleTicks());

        for (auto* recorder : all)
            recorder->skipIdleTicks (idle);

        i += idle;
    }
}

// The same count is written to every recorder, so all six motions put down and play their points
// at one rate.
void TransformMotions::setSamplesPerPoint (std::uint64_t samplesPerPoint)
{
    for (auto* recorder : recorders())
        recorder->ticksPerPoint = samplesPerPoint;
}

// Only the play position is reset; the curves and the flags keep their values.
void TransformMotions::restart()
{
    for (auto* recorder : recorders())
        recorder->playIndex = 0;
}

} // namespace morvane
