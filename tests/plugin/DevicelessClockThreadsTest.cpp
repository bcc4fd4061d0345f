/*
 * Tests the clock that sends MIDI in the standalone app when no audio device runs.
 * StandaloneProcessor points a processor's port at a fake device provider whose log records every
 * sent message, and FakeAudioDevice drives processBlock from its own thread once told to run. The
 * first test moves X while the device starts and stops, so sending passes from the clock to the
 * device and back, and checks that each value arrives exactly once and in time order. The other
 * tests check that only the Standalone wrapper type gets a clock and that a clock tick allocates
 * nothing.
 */
#include "plugin/CommonProcessor.h"

#include "aextras/FakeMIDIDevices.h"
#include "app/engine/LayerMIDIOutput.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace morvane::test
{
namespace
{

using namespace std::chrono_literals;

/** The standalone app's processor, its port sending to a fake virtual source. */
struct StandaloneProcessor
{
    // The ports must use the fake provider before the clock starts; the third test passes false
    // and then calls tick itself.
    explicit StandaloneProcessor (bool runClock)
    {
        processor.controller.data.midiPorts = AExtras::MIDIOutput ({ "morvane-ff" }, devices);
        processor.controller.data.midiPorts.setPortByName (0, "morvane-ff");
        processor.startClockWithoutDevice (runClock);
    }

    AbstractUI::AtomicFloatValue& valueX() { return processor.controller.data.dataModel.main.controls.valueX; }

    // Declared before processor, so it exists when the constructor body uses it and is destroyed
    // after the processor.
    std::shared_ptr<AExtras::test::FakeMIDIDeviceProvider> devices =
        std::make_shared<AExtras::test::FakeMIDIDeviceProvider>();
    CommonProcessor processor { true };
};

/** An audio device on a thread of its own: it starts, runs blocks of 256 at 48 kHz at their
    pace, and stops, when the test says so.
*/
struct FakeAudioDevice
{
    explicit FakeAudioDevice (CommonProcessor& processorToDrive) : processor (processorToDrive) {}

    // If run still waits, it leaves its first loop, prepares, skips the block loop and releases,
    // so joining never hangs.
    ~FakeAudioDevice()
    {
        state = stopping;
        thread.join();
    }

    void run()
    {
        while (state == waiting)
            std::this_thread::sleep_for (1ms);

        processor.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (state == running)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            ++blocks;
            // A block of 256 at 48 kHz lasts about 5.3 ms, so this keeps roughly the device's
            // pace.
            std::this_thread::sleep_for (5ms);
        }

        processor.releaseResources();
    }

    enum State { waiting, running, stopping };
    CommonProcessor& processor;
    std::atomic<State> state { waiting };
    std::atomic<int> blocks { 0 };
    // Declared last so the thread starts only after processor, state and blocks are initialised.
    std::thread thread { [this] { run(); } };
};

TEST (DevicelessClockThreads, EveryMessageOfATouchArrivesOnceInOrderAcrossBothHandOvers)
{
    StandaloneProcessor app (true);
    auto& clock = *app.processor.clock;
    auto device = std::make_unique<FakeAudioDevice> (app.processor);
    const auto log = app.devices->log;
    const auto start = juce::Time::getMillisecondCounterHiRes();

    // X moves in 60 steps; each waits for its message before the next, so none is skipped.
    constexpr int steps = 60;
    const std::uint8_t controllerX = 21;
    std::vector<AExtras::test::SentMessage> sent;
    std::vector<int> expected;
    std::uint64_t clockBlocksAtStop = 0;

    // Whether X's message with value has arrived, within a second.
    const auto arrived = [&] (int value)
    {
        // Up to 1000 polls of 1 ms; earlier messages stay in sent, so each call rescans everything
        // received so far.
        for (int i = 0; i < 1000; ++i)
        {
            for (auto& message : log->takeSent())
                sent.push_back (message);

            for (const auto& message : sent)
                if (message.bytes[1] == controllerX && message.bytes[2] == value)
                    return true;

            std::this_thread::sleep_for (1ms);
        }

        return false;
    };

    for (int step = 1; step <= steps; ++step)
    {
        // At step 20 the device takes over; waiting for its first block ensures the hand-over has
        // happened before X moves.
        if (step == steps / 3)
        {
            device->state = FakeAudioDevice::running;

            while (device->blocks == 0)
                std::this_thread::sleep_for (1ms);
        }

        // At step 40 the device stops and is destroyed; the clock's block count then must rise for
        // the second hand-over.
        if (step == 2 * steps / 3)
        {
            device->state = FakeAudioDevice::stopping;
            device = nullptr;
            clockBlocksAtStop = clock.clockBlocks;
        }

        app.valueX().value = (float) step / steps;
        expected.push_back (controlValueByte ((float) step / steps, 0, 127));
        ASSERT_TRUE (arrived (expected.back())) << "step " << step;
    }

    EXPECT_GT (clock.clockBlocks.load(), clockBlocksAtStop) << "the clock took over again";

    std::vector<int> valuesX;
    double previous = start;

    for (const auto& message : sent)
    {
        if (message.bytes[1] != controllerX)
            continue;

        valuesX.push_back (message.bytes[2]);
        // Times are compared from the test's start, so the first message must also come after it.
        EXPECT_GE (message.time, previous) << "in the order of their times";
        previous = message.time;
    }

    EXPECT_EQ (valuesX, expected) << "each once, in order";
}

TEST (DevicelessClockThreads, OnlyTheStandaloneAppStartsTheClock)
{
    for (const auto wrapper : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_LV2,
                                juce::AudioProcessor::wrapperType_Standalone })
    {
        // The static wrapper type is read while the filter is created and reset afterwards so
        // later tests see Undefined.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = wrapper;
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;

        const auto& clock = dynamic_cast<CommonProcessor&> (*processor).clock;
        EXPECT_EQ (clock != nullptr, wrapper == juce::AudioProcessor::wrapperType_Standalone) << wrapper;
    }
}

TEST (DevicelessClockThreads, AClockBlockAllocatesNothing)
{
    StandaloneProcessor app (false);
    auto& clock = *app.processor.clock;
    // The counted ticks must not store messages; the received count still grows.
    app.devices->log->keepMessages = false;
    // A first tick outside the counter keeps any one-time work out of the count.
    clock.tick();
    size_t allocations = 0;

    for (int block = 0; block < 50; ++block)
    {
        // Cycling through seven values gives most blocks a new X value to send.
        app.valueX().value = (float) (block % 7) / 7.0f;
        std::this_thread::sleep_for (2ms);
        ScopedAllocationCounter counter;
        clock.tick();
        allocations += counter.count();
    }

    EXPECT_GT (clock.clockBlocks.load(), 0u);
    EXPECT_GT (app.devices->log->received, 20u) << "the clock's blocks send";
    EXPECT_EQ (allocations, 0u);
}

} // namespace
} // namespace morvane::test
