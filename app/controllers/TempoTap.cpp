/*
 * Counts taps into a series guarded by one lock and turns each interval into a bpm value. From the
 * fourth tap on, every tap sets the tempo to the mean of those values. A repeating timer step ends
 * a series that has gone idle. Text changes are announced only after the series lock is released.
 */
#include "app/controllers/TempoTap.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <numeric>

namespace morvane
{

namespace
{
constexpr size_t roomForTaps = 8;
constexpr float minBpm = 30.0f;
constexpr float maxBpm = 480.0f;
} // namespace

TempoTap::TempoTap()
    : clock ([] { return juce::Time::getMillisecondCounterHiRes(); }),
      update_tapAction (tapAction, [this] { tap(); })
{
    tempo.value = 120.0f;
    bpmList.reserve (roomForTaps);
    // The timer runs for the object's whole life; timeoutStep returns at once while no series is
    // open.
    timer.setInterval ([this] { timeoutStep(); }, stepMs);
}

TempoTap::~TempoTap()
{
    // The check uses the members below the timer: end it before they go.
    timer.stop();
}

std::string TempoTap::getText()
{
    const std::lock_guard<std::mutex> guard (textLock);
    return text;
}

void TempoTap::setText (std::string newText)
{
    {
        const std::lock_guard<std::mutex> guard (textLock);
        text = std::move (newText);
    }

    textAction.perform();
}

void TempoTap::tap()
{
    bool tempoSet = false;
    float mean = 0.0f;
    std::uint64_t count = 0;
    const auto now = clock();
    {
        const std::lock_guard<std::mutex> guard (seriesLock);
        count = ++tapCount;

        if (count >= 2)
        {
            const auto sinceLast = (float) (now - lastTapMs);
            // An interval longer than the timeout counts as the timeout, and one under 1 ms counts
            // as 1 ms. For example, 500 ms gives 60000 / 500 = 120 bpm; every value is kept within
            // 30 to 480.
            const float interval = sinceLast > timeoutMs ? timeoutMs : std::max (sinceLast, 1.0f);
            bpmList.push_back (std::clamp (60000.0f / interval, minBpm, maxBpm));

            if (count >= 4)
            {
                mean = std::clamp (std::accumulate (bpmList.begin(), bpmList.end(), 0.0f) / (float) bpmList.size(), minBpm, maxBpm);
                tempoSet = true;
            }
        }

        elapsedMs = 0.0f;
        lastTapMs = now;
    }

    setText (std::to_string (count));

    if (tempoSet)
        tempo.set (mean);
}

void TempoTap::timeoutStep()
{
    {
        const std::lock_guard<std::mutex> guard (seriesLock);

        if (tapCount == 0)
            return;

        // At 33 ms per step, a series ends on the 61st step, when the elapsed 2013 ms first
        // exceeds 2000.
        elapsedMs += (float) stepMs;

        if (! (elapsedMs > timeoutMs))
            return;

        tapCount = 0;
        elapsedMs = 0.0f;
        bpmList.clear();
    }

    setText ("tap");
}

} // namespace morvane
