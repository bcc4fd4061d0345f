#include "plugin/CommonProcessor.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace morvane::test
