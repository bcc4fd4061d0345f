#include "plugin/CommonProcessor.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ThreadCount.h"

#include "app/model/ProjectDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace morvane::test
{
namespace
{

/** What marks one whole project: its name, its port and its number of layers. The app itself
    may change the live project after a load (the scene's settings follow its hold mode), so
    reads are compared by this rather than by their text.
*/
std::string projectSignature (const std::string& text)
{
    const auto j = nlohmann::json::parse (text);
    return j["main"]["session"]["sessionID"].get<std::string>() + "|" + j["setup"]["midiOutput"].get<std::string>()
           + "|" + std::to_string (j["main"]["session"]["group"]["layers"].size());
}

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

    const auto signature = projectSignature;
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
        {
            std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
            processor->prepareToPlay (44100.0, 512);
            most = std::max (most, runningThreadsSettledTo (before + perInstance, std::chrono::seconds (2)));
        }
        ASSERT_EQ (threadsStillRunningAfter (startIds, std::chrono::seconds (2)), 0u) << "a thread outlived its instance";
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_LE (most, before + perInstance) << "threads of instances that are gone still run";
    EXPECT_EQ (threadsStillRunningAfter (startIds, std::chrono::seconds (2)), 0u);
}

// An import and "clear" rewrite the project on the message thread while a host reads it from
// its own thread: every read is one whole project.
TEST (CommonProcessorThreads, HostReadsDuringImportsAndClearsSeeWholeProjects)
{
    const std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    const auto folder = makeTemporaryFolder ("morvane-import");
    const auto file = folder.getChildFile ("imported.json");
    DataModel imported;
    imported.main.session.sessionID.value = "imported";
    imported.setup.midiOutput.value = "port imported";
    imported.main.session.group.layers.push_back (std::make_shared<Layer>());
    file.replaceWithText (ProjectDocument::toText (imported));

    const auto read = [&]
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block.toString().toStdString();
    };
    const std::set<std::string> whole { projectSignature (ProjectDocument::toText (DataModel {})),
                                        projectSignature (ProjectDocument::toText (imported)) };
    std::atomic<bool> finished { false };
    std::atomic<int> reads { 0 }, torn { 0 };

    std::thread host ([&]
                      {
                          while (! finished)
                          {
                              if (whole.count (projectSignature (read())) == 0)
                                  ++torn;

                              ++reads;
                          }
                      });

    auto& controller = processor->controller;
    auto& clear = controller.data.viewModel.setupView.clearButton;

    for (int i = 0; i < 30; ++i)
    {
        controller.setupController->importFrom (file.getFullPathName().toStdString());
        clear.released.perform();
        clear.released.perform();
    }

    finished = true;
    host.join();
    // The clear button's delayed disarms run out while the processor still exists.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (2200);
    folder.deleteRecursively();

    EXPECT_GT (reads.load(), 0);
    EXPECT_EQ (torn.load(), 0);
}

/** A host whose parameter calls on the message thread take long (some hosts record automation
    or update their interface there). It notes whether the audio thread finished any block
    meanwhile.
*/
struct SlowHost : public juce::AudioProcessorListener
{
    explicit SlowHost (const std::atomic<std::uint64_t>& blocksDone) : blocks (blocksDone) {}

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { slowCall(); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { slowCall(); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { slowCall(); }

    void slowCall()
    {
        if (! juce::MessageManager::existsAndIsCurrentThread())
            return;

        // Long enough that a loaded machine's scheduling alone never leaves the audio thread
        // without a block for the whole call; an audio thread waiting for the call would.
        const auto before = blocks.load();
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        ++calls;

        if (blocks.load() == before)
            ++stalled;
    }

    const std::atomic<std::uint64_t>& blocks;
    int calls = 0;
    int stalled = 0;
};

// While the user drags, the audio thread echoes the touch into the same values whose changes
// the message thread sends to the host: it must never wait for the host's calls.
TEST (CommonProcessorThreads, BlocksRunOnWhileTheHostTakesItsTimeOverADrag)
{
    const std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    processor->prepareToPlay (44100.0, 64);
    std::atomic<std::uint64_t> blocks { 0 };
    std::atomic<bool> finished { false };
    SlowHost host (blocks);
    processor->addListener (&host);

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 64);
                           juce::MidiBuffer midi;

                           while (! finished)
                           {
                               midi.clear();
                               processor->processBlock (buffer, midi);
                               ++blocks;
                           }
                       });

    auto& touch = processor->controller.data.viewModel.mainView.xyView.touch;
    touch.hit.set (true);

    for (int step = 1; step <= 10; ++step)
    {
        touch.x.set ((float) step / 10.0f);
        processor->controller.data.relays.dispatch();
    }

    touch.hit.set (false);
    processor->controller.data.relays.dispatch();
    finished = true;
    audio.join();
    processor->removeListener (&host);

    // Relays keep the latest value, so steps that come quicker than the host's calls merge.
    EXPECT_GE (host.calls, 3) << "the drag reaches the host as a gesture";
    EXPECT_EQ (host.stalled, 0) << "host calls during which no block finished";
}

/** Stands for a host that holds the message thread in a parameter call of a relay for a while. */
struct HostInARelay : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        if (! juce::MessageManager::existsAndIsCurrentThread() || entered.exchange (true))
            return;

        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        const std::lock_guard<std::mutex> guard (bindings->lock);
        bindingsAfterTheWait = bindings->subscribers.size();
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override {}
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override {}

    AbstractUI::Action* bindings = nullptr;
    std::atomic<bool> entered { false };
    size_t bindingsAfterTheWait = 0;
};

// A host deletes the processor on its own thread while the message thread runs a relay that
// talks to the host parameters: the deletion waits for the relay before anything goes.
TEST (CommonProcessorThreads, ADeletionOnTheHostsThreadWaitsForARunningRelay)
{
    std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    HostInARelay host;
    host.bindings = &processor->controller.data.dataModel.main.controls.valueX.action;
    const auto bindingsBefore = host.bindings->subscribers.size();
    processor->addListener (&host);

    auto& relays = processor->controller.data.relays;
    processor->prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);  // the first scene has faded in: requests need not wait
    relays.dispatch();

    // A Program Change for the scene that plays brings the "scene" parameter to it, in a relay.
    midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
    processor->processBlock (buffer, midi);  // the engine lands it and raises the relay

    std::thread hostThread ([&host, doomed = std::move (processor)]() mutable
                            {
                                for (int i = 0; i < 2000 && ! host.entered; ++i)
                                    std::this_thread::sleep_for (std::chrono::milliseconds (1));

                                doomed.reset();
                            });

    relays.dispatch();
    hostThread.join();

    EXPECT_TRUE (host.entered);
    EXPECT_EQ (host.bindingsAfterTheWait, bindingsBefore) << "the parameters' bindings went while the relay ran";
}

} // namespace
} // namespace morvane::test
