#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace morvane
{

/** Drives the standalone app's engine while no audio device does: none opened, opening failed,
    or the device stopped. Every millisecond its real-time thread runs one block of the samples
    elapsed since the last block of either source, at the rate sampleRate() gives.

    A device takes over at its first block: from then on the clock only watches, and a clock
    block in progress at that moment ends before the device's block starts, so no sample runs
    twice. When the device stops, the clock goes on from the end of the device's last block.
    Only the standalone app starts one; plug-in instances never do.
*/
class DevicelessClock : private juce::Thread
{
public:
    static constexpr int periodMs = 1;
    static constexpr int maxBlockSamples = 4096;
    /** Longer stalls (a suspended process) are not made up for: the clock goes on from now. */
    static constexpr double maxCatchUpMs = 250.0;

    /** process runs one block of 1 to maxBlockSamples samples; it must neither allocate nor wait. */
    DevicelessClock (std::function<void (int numSamples)> process, std::function<double()> sampleRate);
    ~DevicelessClock() override;

    DevicelessClock (const DevicelessClock&) = delete;
    DevicelessClock& operator= (const DevicelessClock&) = delete;

    /** Starts the clock's thread; destruction stops it. */
    void start();

    /** One step of the clock: the elapsed samples, unless a device runs. The clock's thread
        (a test may call it from one thread of its own instead of starting the clock).
    */
    void tick();

    /** Runs one block of the device, which drives from now on. Audio thread. */
    template <typename Block>
    void deviceBlock (Block&& block)
    {
        deviceRunning = true;
        const std::lock_guard<std::mutex> guard (blockLock);
        block();
        accountedMs = now();
    }

    /** The device stopped: the clock drives again from the end of the device's last block. */
    void deviceStopped() { deviceRunning = false; }

    /** Blocks that the clock ran; for tests. */
    std::atomic<std::uint64_t> clockBlocks { 0 };

private:
    void run() override;
    static double now() { return juce::Time::getMillisecondCounterHiRes(); }

    std::function<void (int)> process;
    std::function<double()> sampleRate;
    std::mutex blockLock;  // held for one block by whichever source runs it
    std::atomic<bool> deviceRunning { false };
    std::atomic<double> accountedMs { 0.0 };  // when the engine's time has got to
};

} // namespace morvane
