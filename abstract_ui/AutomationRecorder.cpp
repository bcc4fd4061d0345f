#include "abstract_ui/AutomationRecorder.h"

#include <mutex>

namespace AbstractUI
{

namespace
{
    void reserveRoom (FloatVectorValue& data, std::uint64_t maxPoints)
    {
        const std::lock_guard<std::mutex> guard (data.lock);
        data.values.reserve (maxPoints);
    }

    /** Empties the curve silently and makes room for a whole recording. */
    void clearForRecording (FloatVectorValue& data, std::uint64_t maxPoints)
    {
        const std::lock_guard<std::mutex> guard (data.lock);
        data.values.clear();
        data.values.reserve (maxPoints);
    }

    /** The record-enable reaction shared by both recorders. True when a recording has just ended. */
    bool recordingEnded (AtomicBoolValue& record, std::uint64_t& wasRecording, std::atomic<std::uint64_t>& pointCount,
                         std::atomic<std::uint64_t>& recordedCount, FloatVectorValue& data, std::uint64_t maxPoints)
    {
        const bool recording = record.value;

        if (recording == static_cast<bool> (wasRecording))
            return false;

        wasRecording = recording;

        if (recording)
        {
            pointCount = 0;
            recordedCount = 0;
            clearForRecording (data, maxPoints);
            return false;
        }

        pointCount = recordedCount.load();
        return true;
    }

    std::uint64_t numPoints (FloatVectorValue& data)
    {
        const std::lock_guard<std::mutex> guard (data.lock);
        return data.values.size();
    }

    std::uint64_t ticksBeforeDue (const std::atomic<std::uint64_t>& tickCount, std::uint64_t ticksPerPoint)
    {
        const auto count = tickCount.load();
        return count + 1 < ticksPerPoint ? ticksPerPoint - count - 1 : 0;
    }

    /** Counts a tick; true once every ticksPerPoint ticks. */
    bool pointDue (std::atomic<std::uint64_t>& tickCount, std::uint64_t ticksPerPoint)
    {
        if (++tickCount != ticksPerPoint)
            return false;

        tickCount = 0;
        return true;
    }

    /** Appends one smoothed point; each point is the mean of the value and the previous point.
        Ends the recording once maxPoints points have been taken.
    */
    void recordPoint (AtomicBoolValue& record, AtomicFloatValue& value, FloatVectorValue& data,
                      std::atomic<std::uint64_t>& recordedCount, std::uint64_t maxPoints)
    {
        const auto count = ++recordedCount;

        {
            const std::lock_guard<std::mutex> guard (data.lock);
            const auto v = static_cast<double> (value.value.load());
            const auto last = data.values.empty() ? v : static_cast<double> (data.values.back());
            data.values.push_back (static_cast<float> (0.5 * v + 0.5 * last));
        }

        if (count == maxPoints)
            record.set (false);
    }
} // namespace

//==============================================================================
AutomationRecorderOnly::AutomationRecorderOnly (AtomicBoolValue& recordFlag, AtomicFloatValue& sampledValue,
                                                FloatVectorValue& curve)
    : record (recordFlag),
      value (sampledValue),
      data (curve),
      action_recordEnable (recordFlag.action, [this] { recordEnableChanged(); })
{
    pointCount = numPoints (data);
    reserveRoom (data, maxPoints);
}

void AutomationRecorderOnly::recordEnableChanged()
{
    recordingEnded (record, wasRecording, pointCount, recordedCount, data, maxPoints);
}

void AutomationRecorderOnly::processTick()
{
    if (pointDue (tickCount, ticksPerPoint) && record.value)
        recordPoint (record, value, data, recordedCount, maxPoints);
}

//==============================================================================
AutomationRecorder::AutomationRecorder (AtomicBoolValue& recordFlag, AtomicBoolValue& playFlag,
                                        AtomicFloatValue& sampledValue, FloatVectorValue& curve)
    : record (recordFlag),
      play (playFlag),
      value (sampledValue),
      data (curve),
      action_recordEnable (recordFlag.action, [this] { recordEnableChanged(); })
{
    pointCount = numPoints (data);
    reserveRoom (data, maxPoints);
}

void AutomationRecorder::recordEnableChanged()
{
    if (recordingEnded (record, wasRecording, pointCount, recordedCount, data, maxPoints))
        playIndex = 0;
}

void AutomationRecorder::processTick()
{
    if (! pointDue (tickCount, ticksPerPoint))
        return;

    if (record.value)
    {
        recordPoint (record, value, data, recordedCount, maxPoints);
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

        // A curve replaced by a shorter one starts again from its first point.
        if (playIndex >= size)
            playIndex = 0;

        point = data.values[playIndex];
    }

    value.set (point);

    if (++playIndex == pointCount)
        playIndex = 0;
}

//==============================================================================
std::uint64_t AutomationRecorderOnly::idleTicks() const
{
    return ticksBeforeDue (tickCount, ticksPerPoint);
}

void AutomationRecorderOnly::skipIdleTicks (std::uint64_t count)
{
    tickCount += count;
}

std::uint64_t AutomationRecorder::idleTicks() const
{
    return ticksBeforeDue (tickCount, ticksPerPoint);
}

void AutomationRecorder::skipIdleTicks (std::uint64_t count)
{
    tickCount += count;
}

} // namespace AbstractUI
