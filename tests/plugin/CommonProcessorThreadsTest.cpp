#include "plugin/CommonProcessor.h"
#include "tests/support/ThreadCount.h"

#include "app/model/ProjectDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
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

// A host thread restores and reads back at once while another reads, the message thread applies
// the earlier restores and the audio thread plays: every read is one whole project, and the one
// right after a restore is that restore's.
TEST (CommonProcessorThreads, RestoresAndReadsFromHostThreadsWhileTheMessageThreadAppliesAndAudioPlays)
{
    const std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    processor->prepareToPlay (44100.0, 256);

    const auto read = [&]
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block.toString().toStdString();
    };

    // Projects as the processor gives them back once applied (its controllers complete a loaded project).
    std::vector<std::string> projects { read() };

    for (const char* name : { "one", "two", "three" })
    {
        DataModel model;
        model.main.session.sessionID.value = name;
        model.setup.midiOutput.value = std::string ("port ") + name;
        model.main.session.group.layers.push_back (std::make_shared<Layer>());
        const auto text = ProjectDocument::toText (model);
        processor->setStateInformation (text.data(), (int) text.size());
        projects.push_back (read());
    }

    // The app itself may change the live project after a load (the scene's settings follow its
    // hold mode), so a read is checked for what marks one whole project: its name, its port and
    // its number of layers.
    const auto signature = [] (const std::string& text)
    {
        const auto j = nlohmann::json::parse (text);
        return j["main"]["session"]["sessionID"].get<std::string>() + "|" + j["setup"]["midiOutput"].get<std::string>()
               + "|" + std::to_string (j["main"]["session"]["group"]["layers"].size());
    };
    std::set<std::string> given;

    for (const auto& project : projects)
        given.insert (signature (project));

    const std::string bad = "{\"main\": {}}";
    std::atomic<bool> finished { false };
    std::atomic<int> mismatches { 0 }, torn { 0 };

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;

                           while (! finished)
                           {
                               midi.clear();
                               processor->processBlock (buffer, midi);
                           }
                       });

    std::thread reader ([&]
                        {
                            while (! finished)
                                if (given.count (signature (read())) == 0)
                                    ++torn;
                        });

    std::thread host ([&]
                      {
                          for (int i = 0; i < 60; ++i)
                          {
                              const auto& project = projects[(size_t) i % projects.size()];
                              processor->setStateInformation (project.data(), (int) project.size());

                              if (i % 7 == 0)
                                  processor->setStateInformation (bad.data(), (int) bad.size());

                              if (signature (read()) != signature (project))
                                  ++mismatches;

                              std::this_thread::sleep_for (std::chrono::microseconds (300 * (i % 4)));
                          }

                          finished = true;
                      });

    while (! finished)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    host.join();
    reader.join();
    audio.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (mismatches.load(), 0);
    EXPECT_EQ (torn.load(), 0);
    EXPECT_EQ (signature (read()), signature (projects[59 % projects.size()]));
}

// Only the standalone app saves in the background, and every thread an instance starts ends
// with it: nothing of the library can still run when a host unloads it after the last instance.
TEST (CommonProcessorThreads, InstancesComeAndGoWithoutLeavingAThread)
{
    {
        // Process-wide services start with the first instance.
        const std::unique_ptr<juce::AudioProcessor> first (createPluginFilter());
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    const auto startIds = runningThreadIds();
    const auto before = startIds.size();
    std::size_t perInstance = 0;

    {
        const std::unique_ptr<juce::AudioProcessor> one (createPluginFilter());
        perInstance = runningThreads() - before;
    }

    std::size_t most = before;

    for (int i = 0; i < 200; ++i)
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        processor->prepareToPlay (44100.0, 512);
        most = std::max (most, runningThreads());
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_LE (most, before + perInstance) << "threads of instances that are gone still run";
    EXPECT_EQ (threadsStartedSince (startIds), 0u);
}

} // namespace
} // namespace morvane::test
