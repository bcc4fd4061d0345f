#include "abstract_ui/AutomationRecorder.h"

#include <mutex>

namespace AbstractUI
{

namespace
{
    std::uint64_t numPoints (FloatVectorValue& data)
    {
        const std::lock_guard<std::mutex> guard (data.lock);
        return data.values.size();
    }

    /** Empties the curve (silently) and makes room for a whole recording. */
    void prepareCurve (FloatVectorValue& data, std::uint64_t maxPoints)
    {
        const std::lock_guard<std::mutex> guard (data.lock);
        data.values.clear();
        data.values.reserve (maxPoints);
    }
} // namespace

AutomationRecorderOnly::AutomationRecorderOnly (AtomicBoolValue& recordFlag, AtomicFloatValue& sampledValue,
                                                FloatVectorValue& curve)
    : record (recordFlag),
      value (sampledValue),
      data (curve),
      action_recordEnable (recordFlag.action, [this] { recordEnableChanged(); })
{
    // Room for a recording is made when one starts: a holder that only plays (every scene
    // player has two) never takes the curve's lock for a large allocation.
    pointCount = numPoints (data);
}

void AutomationRecorderOnly::recordEnableChanged()
{
    const bool recording = record.value;

    if (recording == static_cast<bool> (wasRecording))
        return;

    wasRecording = recording;

    if (recording)
    {
        pointCount = 0;
        recordedCount = 0;
        prepareCurve (data, maxPoints);
        return;
    }

    endOnValue();
    pointCount = recordedCount.load();
    recordingEnded();
}

void AutomationRecorderOnly::endOnValue()
{
    const auto count = recordedCount.load();

    if (count == 0 || count >= maxPoints)
        return;

    {
        // Within the room made at the start: the thread that ends a recording never allocates.
        const std::lock_guard<std::mutex> guard (data.lock);
        data.values.push_back (value.value.load());
    }

    ++recordedCount;
}

bool AutomationRecorderOnly::pointDue()
{
    // At or past the period: the period may have just been shortened for a new sample rate.
    if (++tickCount < ticksPerPoint)
        return false;

    tickCount = 0;
    return true;
}

void AutomationRecorderOnly::recordPoint()
{
    const auto count = ++recordedCount;

    {
        // Each point is the mean of the value and the previous point; the first is the value.
        const std::lock_guard<std::mutex> guard (data.lock);
        const auto v = static_cast<double> (value.value.load());
        const auto last = data.values.empty() ? v : static_cast<double> (data.values.back());
        data.values.push_back (static_cast<float> (0.5 * v + 0.5 * last));
    }

    if (count == maxPoints && onFull)
        onFull();
}

void AutomationRecorderOnly::processTick()
{
    // A full curve takes no more points: they would not fit in the room made for it.
    if (pointDue() && record.value && recordedCount < maxPoints)
        recordPoint();
}

std::uint64_t AutomationRecorderOnly::idleTicks() const
{
    const auto count = tickCount.load();
    return count + 1 < ticksPerPoint ? ticksPerPoint - count - 1 : 0;
}

void AutomationRecorderOnly::skipIdleTicks (std::uint64_t count)
{
    tickCount += count;
}

//==============================================================================
AutomationRecorder::AutomationRecorder (AtomicBoolValue& recordFlag, AtomicBoolValue& playFlag,
                                        AtomicFloatValue& sampledValue, FloatVectorValue& curve)
    : AutomationRecorderOnly (recordFlag, sampledValue, curve), play (playFlag)
{
}

AutomationRecorder::~AutomationRecorder()
{
    // No reaction may reach this part of the object while it goes.
    action_recordEnable.unsubscribeFrom (record.action);
}

void AutomationRecorder::recordingEnded()
{
    restart();
}

void AutomationRecorder::restart()
{
    const bool backward = reverse;
    direction = backward ? -1 : 1;
    playIndex = backward ? UINT64_MAX : 0;
}

std::uint64_t AutomationRecorder::nextIndex (std::uint64_t index, std::uint64_t size)
{
    const bool forward = direction > 0;

    if (forward ? index + 1 < size : index > 0)
        return forward ? index + 1 : index - 1;

    if (! ping)
        return forward ? 0 : size - 1;

    // Each end is played once before the motion turns back.
    direction = forward ? -1 : 1;

    if (size == 1)
        return 0;

    return forward ? index - 1 : index + 1;
}

void AutomationRecorder::processTick()
{
    if (! pointDue())
        return;

    if (record.value)
    {
        recordPoint();
        return;
    }

    if (! play.value)
        return;

    float point = 0.0f;
    {
        const std::lock_guard<std::mutex> guard (data.lock);
        const auto size = data.values.size();
        pointCount = size;

        if (size == 0)
            return;

        if (! ping)
            direction = reverse ? -1 : 1;

        // A restart from the end, or a curve replaced by a shorter one, starts again from the
        // end the motion heads away from.
        auto index = playIndex.load();

        if (index >= size)
            index = direction > 0 ? 0 : size - 1;

        point = data.values[index];
        playIndex = nextIndex (index, size);
    }

    value.set (point);
}

} // namespace AbstractUI
