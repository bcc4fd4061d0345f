#pragma once

#include "abstract_ui/Values.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace AbstractUI
{

/** Records an observable float into a curve, one point every ticksPerPoint ticks while the
    record flag is on, each the mean of the value and the point before, and a last one at the
    value where the recording stops. Also the data holder that a motion player reads from.

    processTick() runs once per audio sample on the audio thread; the record-enable reaction
    runs on whichever thread performs record.action. A recording replaces the whole curve.
*/
class AutomationRecorderOnly
{
public:
    AutomationRecorderOnly (AtomicBoolValue& record, AtomicFloatValue& value, FloatVectorValue& data);
    virtual ~AutomationRecorderOnly() = default;

    AutomationRecorderOnly (const AutomationRecorderOnly&) = delete;
    AutomationRecorderOnly& operator= (const AutomationRecorderOnly&) = delete;

    void processTick();

    /** The ticks before the next point is due, during which processTick() does nothing. */
    std::uint64_t idleTicks() const;
    /** Does what count calls of processTick() would do; count must not exceed idleTicks(). */
    void skipIdleTicks (std::uint64_t count);

    AtomicBoolValue& record;
    AtomicFloatValue& value;
    FloatVectorValue& data;
    std::uint64_t wasRecording = false;
    std::uint64_t ticksPerPoint = 735;
    std::atomic<std::uint64_t> tickCount { 0 };
    std::atomic<std::uint64_t> recordedCount { 0 };
    std::atomic<std::uint64_t> pointCount { 0 };
    std::uint64_t maxPoints = 44100;
    /** Called on the recording thread when the curve is full, after which it takes no more
        points: the recording goes on until its record flag goes off, where the gesture that
        records ends (or the owner, told here, ends it). Must neither allocate nor wait.
    */
    std::function<void()> onFull;
    SubscribeActionFunction action_recordEnable;

protected:
    /** Counts a tick; true when a point is due. */
    bool pointDue();
    void recordPoint();
    /** Called by the record-enable reaction when a recording has just ended. */
    virtual void recordingEnded() {}

private:
    void recordEnableChanged();
    /** A recording that holds points ends on the value as it is when it stops, unsmoothed,
        so that its playback reaches where the gesture ended.
    */
    void endOnValue();
};

/** A recorder that, while not recording and play is on, plays its curve back into the value
    in a loop at the recording rate: forward, backward while reverse is on, or turning at each
    end while ping is on. The owner sets reverse and ping from any thread.
*/
class AutomationRecorder : public AutomationRecorderOnly
{
public:
    AutomationRecorder (AtomicBoolValue& record, AtomicBoolValue& play, AtomicFloatValue& value, FloatVectorValue& data);
    ~AutomationRecorder() override;

    void processTick();

    /** Plays from the first point again, or from the last one while reverse is on. Any thread. */
    void restart();

    AtomicBoolValue& play;
    std::atomic<std::uint64_t> playIndex { 0 };  // past the end: from the end the heading points to
    std::atomic<bool> reverse { false };
    std::atomic<bool> ping { false };
    std::atomic<int> direction { 1 };  // +1 forward, -1 backward

protected:
    void recordingEnded() override;

private:
    /** The point after index in a curve of size points; turns direction at an end with ping. */
    std::uint64_t nextIndex (std::uint64_t index, std::uint64_t size);
};

} // namespace AbstractUI
