/*
 * Plays a recorder's curve back into its value under channel settings: a range given as fractions
 * of the point count, plus direction, ping, loop and mix. Actions on the record flag, trigger,
 * ping and reverse refresh the point count, restart from a range end or set the direction. Every
 * ticksPerStep ticks, processTick plays the point at the integer part of position, advances
 * position by a step, then bounds it to the range.
 */
#include "abstract_ui/ExtendedAutomationPlayer.h"

#include <cmath>
#include <mutex>

namespace AbstractUI
{

ExtendedAutomationPlayer::ExtendedAutomationPlayer (AutomationRecorderOnly& source, AutomationChannelSettings& playback)
    : recorder (source),
      settings (playback),
      action_recordEnable (source.record.action, [this] { recordEnableChanged(); }),
      action_retrigger (playback.trigger.action, [this] { retrigger(); }),
      action_updatePing (playback.ping.action, [this] { updateDirection(); }),
      action_updateReverse (playback.reverse.action, [this] { updateDirection(); })
{
}

void ExtendedAutomationPlayer::recordEnableChanged()
{
    const bool recording = recorder.record.value;

    // Only the end of a recording matters here: the new curve's length becomes the point count,
    // and playback starts from its first point.
    if (wasRecording && ! recording)
    {
        recorder.pointCount = recorder.recordedCount.load();
        position = 0.0f;
    }

    wasRecording = recording;
}

void ExtendedAutomationPlayer::retrigger()
{
    const auto count = static_cast<float> (recorder.pointCount.load());
    // For example, with 1000 points, start 0.25 and end 0.75, a trigger starts at 250, or at 750
    // when reverse is on.
    position = settings.reverse.value ? settings.end.value * count : settings.start.value * count;
    updateDirection();
}

void ExtendedAutomationPlayer::updateDirection()
{
    if (! settings.ping.value)
        direction = settings.reverse.value ? -1.0f : 1.0f;
}

bool ExtendedAutomationPlayer::playPoint (std::uint64_t index)
{
    float point = 0.0f;
    {
        const std::lock_guard<std::mutex> guard (recorder.data.lock);
        const auto& points = recorder.data.values;
        recorder.pointCount = points.size();

        if (points.empty())
            return false;

        // Past the end (a jump to the top of the range, or a shortened curve) reads the last point.
        point = points[index < points.size() ? index : points.size() - 1];
    }

    const float mix = settings.mix.value;
    // A mix above 0.99 replaces the value. A smaller mix adds the scaled point onto the current
    // value: value 0.2, mix 0.5 and point 0.6 give 0.5.
    const float base = static_cast<double> (mix) > 0.99 ? 0.0f : recorder.value.value.load();
    recorder.value.set (base + mix * point);
    return true;
}

void ExtendedAutomationPlayer::processTick()
{
    processTick (settings.play.value);
}

void ExtendedAutomationPlayer::processTick (bool playing)
{
    if (++tickCount < ticksPerStep)
        return;

    tickCount = 0;

    if (recorder.record.value || ! playing)
        return;

    const float pos = position;
    // NaN and negative positions read the first point; the largest index is 2^32.
    const auto index = pos > 0.0f ? static_cast<std::uint64_t> (std::fmin (pos, 4294967296.0f)) : std::uint64_t { 0 };

    if (! playPoint (index))
        return;

    if (! settings.ping.value && settings.reverse.value)
        direction = -1.0f;

    position = position + stepLength() * direction;
    processPlaybackPosition();
}

std::uint64_t ExtendedAutomationPlayer::idleTicks() const
{
    const auto count = tickCount.load();
    return count + 1 < ticksPerStep ? ticksPerStep - count - 1 : 0;
}

void ExtendedAutomationPlayer::skipIdleTicks (std::uint64_t count)
{
    tickCount += count;
}

void ExtendedAutomationPlayer::processPlaybackPosition()
{
    const auto count = static_cast<float> (recorder.pointCount.load());
    const float lo = settings.start.value * count;
    const float hi = settings.end.value * count;
    const float pos = position;

    // Inside the open range nothing happens. At or past either bound, playback stops, turns back
    // by one step with ping, or jumps to its starting bound (hi with reverse, lo otherwise).
    if (! (pos >= hi || pos <= lo))
        return;

    if (! settings.loop.value)
        settings.play.set (false);
    else if (settings.ping.value)
    {
        direction = -direction;
        position = pos + stepLength() * direction;
    }
    else if (settings.reverse.value)
        position = hi;
    else
        position = lo;
}

} // namespace AbstractUI
