#include "plugin/CommonProcessor.h"
#include "tests/support/ThreadCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace morvane::test
{
namespace
{

// Under LV2 on Linux the plug-in's message thread is a thread of its own, and hosts delete the
// processor from theirs: a state load posted just before may be running meanwhile.
TEST (CommonProcessorThreads, ADeletionOnTheHostsThreadWaitsForARunningStateLoad)
{
    std::atomic<bool> finished { false };

    std::thread host ([&finished]
                      {
                          for (int i = 0; i < 40; ++i)
                          {
                              std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
                              juce::MemoryBlock state;
                              processor->getStateInformation (state);
                              processor->setStateInformation (state.getData(), (int) state.getSize());
                              std::this_thread::sleep_for (std::chrono::microseconds (250 * (i % 8)));
                          }

                          finished = true;
                      });

    while (! finished)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    host.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// Only the standalone app saves in the background: plug-in instances start no thread, so
// nothing of the library can still run when a host unloads it after the last instance.
TEST (CommonProcessorThreads, InstancesComeAndGoWithoutAThreadOfTheirOwn)
{
    {
        // Process-wide services start with the first instance.
        const std::unique_ptr<juce::AudioProcessor> first (createPluginFilter());
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    const auto before = runningThreads();
    std::size_t most = before;

    for (int i = 0; i < 200; ++i)
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        processor->prepareToPlay (44100.0, 512);
        most = std::max (most, runningThreads());
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (most, before);
    EXPECT_EQ (runningThreads(), before);
}

} // namespace
} // namespace morvane::test
