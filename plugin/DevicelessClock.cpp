/*
 * Drives the engine from its own thread while no device does. Each tick turns the time since
 * accountedMs into samples and feeds them to process in blocks, holding the lock that a device
 * block also takes.
 */
#include "plugin/DevicelessClock.h"

#include <algorithm>

namespace morvane
{

DevicelessClock::DevicelessClock (std::function<void (int)> processToUse, std::function<double()> sampleRateToUse)
    : juce::Thread ("morvane clock"), process (std::move (processToUse)), sampleRate (std::move (sampleRateToUse))
{
}

DevicelessClock::~DevicelessClock()
{
    stopThread (1000);
}

void DevicelessClock::start()
{
    startThread (juce::Thread::Priority::highest);
}

void DevicelessClock::run()
{
    while (! threadShouldExit())
    {
        tick();
        wait (periodMs);
    }
}

void DevicelessClock::tick()
{
    if (deviceRunning)
        return;

    // try_to_lock makes the tick skip rather than wait while a device block holds the lock.
    // deviceRunning is checked again because a device may have started in the meantime.
    const std::unique_lock<std::mutex> guard (blockLock, std::try_to_lock);

    if (! guard.owns_lock() || deviceRunning)
        return;

    const auto rate = sampleRate();
    const auto until = now();
    auto from = accountedMs.load();

    // A zero accountedMs means nothing has run yet, and a zero rate gives no samples, so both
    // cases only set the starting point.
    if (from <= 0.0 || rate <= 0.0)
    {
        accountedMs = until;
        return;
    }

    from = std::max (from, until - maxCatchUpMs);
    // For example, 2 ms at 48000 Hz gives 96 samples. from advances by each block's exact length,
    // so the fraction left over is counted in a later tick.
    auto samples = (std::int64_t) ((until - from) * rate / 1000.0);

    while (samples > 0)
    {
        const auto block = (int) std::min<std::int64_t> (samples, maxBlockSamples);
        process (block);
        ++clockBlocks;
        samples -= block;
        from += block * 1000.0 / rate;
    }

    accountedMs = from;
}

} // namespace morvane
