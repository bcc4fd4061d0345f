#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/support/ThreadCount.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace morvane::test
{
namespace
{

/** A built bundle and what JUCE's format finds it by (the bundle for VST3, the URI for LV2). */
struct BuiltBundle
{
    const char* format;
    const char* path;
    const char* identifier;
};

std::vector<BuiltBundle> builtBundles()
{
    return {
#ifdef MORVANE_VST3_BUNDLE
        { "VST3", MORVANE_VST3_BUNDLE, MORVANE_VST3_BUNDLE },
#endif
#ifdef MORVANE_LV2_BUNDLE
        { "LV2", MORVANE_LV2_BUNDLE, "https://morvane.org/plugins/morvane-ff" },
#endif
    };
}

using Bytes = std::vector<juce::uint8>;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** The built plug-in loaded through JUCE's hosting, as a host loads it. */
class HostedPluginTest : public testing::TestWithParam<BuiltBundle>
{
protected:
    void SetUp() override
    {
        formats.addDefaultFormats();
        const auto& bundle = GetParam();
        juce::AudioPluginFormat* format = nullptr;

        for (auto* f : formats.getFormats())
            if (f->getName() == bundle.format)
                format = f;

        ASSERT_NE (format, nullptr);
        const auto folder = juce::File (bundle.path).getParentDirectory().getFullPathName();
        format->searchPathsForPlugins (juce::FileSearchPath (folder), false, false);

        juce::OwnedArray<juce::PluginDescription> types;
        format->findAllTypesForFile (types, bundle.identifier);
        ASSERT_EQ (types.size(), 1) << bundle.path;
        description = *types[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> create()
    {
        juce::String error;
        auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** Prepares the instance and runs its first block, which sends every output once. */
    void prepare (juce::AudioPluginInstance& instance)
    {
        instance.prepareToPlay (sampleRate, blockSize);
        juce::MidiBuffer midi;
        run (instance, midi);
    }

    /** Runs one block on a buffer filled with noise, so that silence is the plug-in's doing. */
    void run (juce::AudioPluginInstance& instance, juce::MidiBuffer& midi)
    {
        const auto channels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
        buffer.setSize (channels, blockSize);

        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.5f, blockSize);

        instance.processBlock (buffer, midi);
    }

    /** Sets "value X" to 0.5 as a host's automation does; found by name, as LV2 hosts list
        parameters in their own order.
    */
    static void automateValueX (juce::AudioPluginInstance& instance)
    {
        for (auto* p : instance.getParameters())
        {
            if (p->getName (100) == "value X")
            {
                p->setValueNotifyingHost (0.5f);
                return;
            }
        }

        FAIL() << "no parameter \"value X\"";
    }

    static std::vector<Bytes> messages (const juce::MidiBuffer& midi)
    {
        std::vector<Bytes> result;

        for (const auto metadata : midi)
            result.emplace_back (metadata.data, metadata.data + metadata.numBytes);

        return result;
    }

    static juce::MemoryBlock stateOf (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
        return state;
    }

    /** Automates "value X" and plays until the state shows it, or five seconds pass. JUCE's LV2
        hosting restores the instance when it prepares: until the plug-in has applied that
        restore on its own message thread, the state is the restored one.
    */
    juce::MemoryBlock stateAfterAutomation (juce::AudioPluginInstance& instance, const juce::MemoryBlock& before)
    {
        automateValueX (instance);
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        auto state = before;

        while (state == before && juce::Time::getMillisecondCounter() < deadline)
        {
            juce::MidiBuffer midi;
            run (instance, midi);
            state = stateOf (instance);

            if (state == before)
                juce::Thread::sleep (10);
        }

        return state;
    }

    static void restore (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
    {
        instance.setStateInformation (state.getData(), (int) state.getSize());
    }

    /** Runs f on this thread (the host's message thread), or on a thread of its own. JUCE's
        VST3 hosting locks the host's message thread for a state call from another thread, so
        this one keeps dispatching meanwhile; the plug-in's own message thread is another one.
    */
    template <typename Function>
    static void on (bool hostThread, Function f)
    {
        if (! hostThread)
        {
            f();
            return;
        }

        std::atomic<bool> done { false };
        std::thread host ([&]
                          {
                              f();
                              done = true;
                          });

        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        host.join();
    }

    static void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (200); }

    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    juce::AudioBuffer<float> buffer;
};

TEST_P (HostedPluginTest, OffersTheNineParameters)
{
    const auto instance = create();
    ASSERT_NE (instance, nullptr);
    juce::StringArray expected { "value X", "value Y", "value Hit", "hold mode", "toggle",
                                 "trigger", "reverse", "ping",      "scene" };
    juce::StringArray names;

    // LV2 hosts list parameters by URI (lilv sorts them): the identifiers keep the order there too.
    // Besides them, JUCE's wrappers add "Bypass", and its VST3 one a hidden parameter for each
    // MIDI controller, through which VST3 hosts pass incoming Control Changes.
    for (auto* parameter : instance->getParameters())
        if (const auto name = parameter->getName (100); name != "Bypass" && ! name.startsWith ("MIDI CC "))
            names.add (name);

    EXPECT_EQ (names, expected) << names.joinIntoString (", ");
}

TEST_P (HostedPluginTest, AutomationBecomesAControlChangeBesideThePassedThroughNote)
{
    const auto instance = create();
    ASSERT_NE (instance, nullptr);
    prepare (*instance);

    automateValueX (*instance);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 7);
    run (*instance, midi);

    EXPECT_THAT (messages (midi), testing::IsSupersetOf ({ Bytes { 0xb0, 0x15, 0x3f }, Bytes { 0x90, 60, 100 } }));

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        EXPECT_EQ (buffer.getMagnitude (c, 0, blockSize), 0.0f) << "channel " << c;
}

// Under these wrappers the plug-in's message thread is a thread of its own: a host that reads the
// state right after restoring it (duplicating a track, undo, saving after a load) must get it back.
TEST_P (HostedPluginTest, AReadRightAfterARestoreReturnsIt)
{
    const auto source = create();
    ASSERT_NE (source, nullptr);
    prepare (*source);
    const auto untouched = stateOf (*source);
    const auto saved = stateAfterAutomation (*source, untouched);
    ASSERT_NE (saved, untouched) << "the change must reach the state";

    for (const bool hostThread : { false, true })
    {
        for (const bool loopBetween : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "host thread " << hostThread << ", loop " << loopBetween);
            const auto copy = create();
            ASSERT_NE (copy, nullptr);
            juce::MemoryBlock readCopy, readSource;
            on (hostThread, [&]
                {
                    restore (*copy, saved);
                    readCopy = stateOf (*copy);
                    restore (*source, untouched);
                    readSource = stateOf (*source);
                });

            EXPECT_EQ (readCopy, saved) << "a new instance given another's state";
            EXPECT_EQ (readSource, untouched) << "an instance given an older state";

            if (loopBetween)
                runMessageLoop();

            EXPECT_EQ (stateOf (*copy), saved);
            restore (*source, saved);
        }
    }
}

TEST_P (HostedPluginTest, TheLastReadableRestoreWins)
{
    const auto instance = create();
    ASSERT_NE (instance, nullptr);
    prepare (*instance);
    const auto a = stateOf (*instance);
    const auto b = stateAfterAutomation (*instance, a);
    ASSERT_NE (a, b);
    const juce::MemoryBlock bad ("not a project", 13);

    for (const bool hostThread : { false, true })
    {
        SCOPED_TRACE (testing::Message() << "host thread " << hostThread);
        juce::MemoryBlock afterTwo, afterBad;
        on (hostThread, [&]
            {
                restore (*instance, b);
                restore (*instance, a);
                afterTwo = stateOf (*instance);
                restore (*instance, bad);
                afterBad = stateOf (*instance);
            });

        EXPECT_EQ (afterTwo, a);
        EXPECT_EQ (afterBad, a);
        runMessageLoop();
        EXPECT_EQ (stateOf (*instance), a);
        restore (*instance, b);
    }
}

TEST_P (HostedPluginTest, InstancesDestroyedWithStateLoadsQueuedLeaveTheOthersWorking)
{
    const auto survivor = create();
    ASSERT_NE (survivor, nullptr);
    const auto state = stateOf (*survivor);

    for (int i = 0; i < 32; ++i)
    {
        const auto instance = create();
        ASSERT_NE (instance, nullptr);
        instance->setStateInformation (state.getData(), (int) state.getSize());
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    prepare (*survivor);
    automateValueX (*survivor);
    juce::MidiBuffer midi;
    run (*survivor, midi);
    EXPECT_THAT (messages (midi), testing::Contains (Bytes { 0xb0, 0x15, 0x3f }));
}

// A host unloads the library once the last instance is gone: nothing of the plug-in may still run
// then. JUCE's VST3 hosting closes the library with its module cache, a DeletedAtShutdown object.
TEST_P (HostedPluginTest, TwoHundredInstancesLeaveNoThreadBehindOnceTheLibraryIsUnloaded)
{
    if (juce::String (GetParam().format) != "VST3")
        GTEST_SKIP() << "only JUCE's VST3 hosting unloads the library before the process ends";

    const auto before = runningThreadIds();

    for (int i = 0; i < 200; ++i)
    {
        const auto instance = create();
        ASSERT_NE (instance, nullptr);
        prepare (*instance);
    }

    juce::DeletedAtShutdown::deleteAll();
    // Threads of the host side that JUCE's shutdown ends may be gone as well; none may be new.
    EXPECT_EQ (threadsStillRunningAfter (before, std::chrono::seconds (5)), 0u);
    juce::Thread::sleep (200);  // a thread left running in the unloaded code would crash here
}

void PrintTo (const BuiltBundle& bundle, std::ostream* os)
{
    *os << bundle.format;
}

std::string formatName (const testing::TestParamInfo<BuiltBundle>& info)
{
    return info.param.format;
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPluginTest, testing::ValuesIn (builtBundles()), formatName);

} // namespace
} // namespace morvane::test
