#pragma once

#include "abstract_ui/AutomationRecorder.h"
#include "app/model/Transform.h"

#include <array>
#include <cstdint>

namespace morvane
{

/** The transform's own motions: six recorders that take the move, rotate, scale and flip
    controls into the transform's curves while their mode records, and play the curves back
    into the controls in a loop while their mode plays. The engine ticks them on the audio
    thread before its players, a point every 1/60 s; the transform controller raises the flags.
*/
class TransformMotions
{
public:
    explicit TransformMotions (Transform& transform);

    TransformMotions (const TransformMotions&) = delete;
    TransformMotions& operator= (const TransformMotions&) = delete;

    /** Ticks every recorder once per sample, running only the samples on which a point is due.
        Allocates nothing: a recording reserves its curve when it starts. Audio thread.
    */
    void process (std::uint64_t numSamples);

    /** The samples between two points. Where no tick runs at the same time. */
    void setSamplesPerPoint (std::uint64_t samplesPerPoint);

    /** Every motion plays from its first point again. Any thread. */
    void restart();

    std::array<AbstractUI::AutomationRecorder*, 6> recorders();

    AbstractUI::AtomicBoolValue recordMove;
    AbstractUI::AtomicBoolValue recordRotate;
    AbstractUI::AtomicBoolValue recordScale;
    AbstractUI::AtomicBoolValue recordFlip;
    AbstractUI::AtomicBoolValue playMove;
    AbstractUI::AtomicBoolValue playRotate;
    AbstractUI::AtomicBoolValue playScale;
    AbstractUI::AtomicBoolValue playFlip;
    AbstractUI::AutomationRecorder moveX;
    AbstractUI::AutomationRecorder moveY;
    AbstractUI::AutomationRecorder rotate;
    AbstractUI::AutomationRecorder scale;
    AbstractUI::AutomationRecorder flipX;
    AbstractUI::AutomationRecorder flipY;
};

} // namespace morvane
