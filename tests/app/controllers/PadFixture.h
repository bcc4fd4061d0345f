#pragma once

#include "plugin/CommonProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace morvane::test
{

/** A Control Change the processor generated, at its sample in the whole render. */
struct CC
{
    std::int64_t sample;
    int controller;
    int value;
    int channel = 1;
};

/** A processor as a host makes it, played through the main page's view models as a user's
    pointer does; between inputs and before every block the message thread runs what was relayed.
*/
struct Pad
{
    Pad()
    {
        processor->prepareToPlay (44100.0, blockSize);
        buffer.setSize (2, blockSize);
        settle();
    }

    ControllerData& data() { return processor->controller.data; }
    DataModel& model() { return data().dataModel; }
    ViewModel::MainView& view() { return data().viewModel.mainView; }
    Scene& scene() { return *model().main.getCurrentScenePtr(); }

    void settle() { data().relays.dispatch(); }

    void press (float x, float y)
    {
        auto& pad = view().xyView;
        pad.touch.hit.value = true;
        pad.touch.x.value = x;
        pad.touch.y.value = y;

        for (auto* action : { &pad.touch.x.action, &pad.touch.y.action, &pad.touch.hit.action })
            action->perform();

        settle();
    }

    void drag (float x, float y)
    {
        auto& pad = view().xyView;
        pad.touch.x.set (x);
        pad.touch.y.set (y);
        settle();
    }

    void release()
    {
        view().xyView.touch.hit.set (false);
        settle();
    }

    /** A take in "loop": a press, a drag after samplesEach, a release after as many more. */
    void recordLoop (std::int64_t samplesEach)
    {
        choose (view().holdModeSwitch, 2);
        press (0.1f, 0.1f);
        run (samplesEach);
        drag (0.9f, 0.6f);
        run (samplesEach);
        release();
    }

    /** A click as the button's view gives it: nothing while the button is disabled. */
    void click (AbstractUI::ViewModel::Button& button)
    {
        if (! button.enabled)
            return;

        button.pressed.perform();
        button.released.perform();
        settle();
    }

    void choose (AbstractUI::ViewModel::NSwitch& nswitch, std::uint64_t index)
    {
        nswitch.hitIndex = index;
        nswitch.hitDown.perform();
        nswitch.hitUp.perform();
        settle();
    }

    /** Sets a parameter the way a host's automation does. */
    void automate (int index, float normalised)
    {
        auto& parameter = *processor->getParameters()[index];
        parameter.setValue (normalised);
        parameter.sendValueChangedMessageToListeners (normalised);
        settle();
    }

    /** Runs whole blocks for at least n samples and keeps every Control Change. */
    void run (std::int64_t n)
    {
        for (const auto end = position + n; position < end; position += blockSize)
        {
            settle();
            midi.clear();
            processor->processBlock (buffer, midi);

            for (const auto metadata : midi)
                if (metadata.numBytes == 3)
                    generated.push_back ({ position + metadata.samplePosition, metadata.data[1], metadata.data[2],
                                          (metadata.data[0] & 0x0F) + 1 });
        }
    }

    /** The values sent to one controller from sample from on. */
    std::vector<CC> sent (int controller, std::int64_t from = 0) const
    {
        std::vector<CC> result;

        for (const auto& cc : generated)
            if (cc.controller == controller && cc.sample >= from)
                result.push_back (cc);

        return result;
    }

    static constexpr int blockSize = 245;  // three blocks are one motion step of 735 samples
    static constexpr int ccX = 21;
    static constexpr int ccY = 22;
    static constexpr int ccHit = 23;

    std::unique_ptr<CommonProcessor> processor { dynamic_cast<CommonProcessor*> (createPluginFilter()) };
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::int64_t position = 0;
    std::vector<CC> generated;
};

/** A host's play head with the tempo the test sets (any thread), or none while it is negative. */
struct TestPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;

        if (const double tempo = bpm; tempo >= 0.0)
            info.setBpm (tempo);

        // A position while ppq is 0 or more: the host plays from there.
        if (const double position = ppq; position >= 0.0)
        {
            info.setPpqPosition (position);
            info.setIsPlaying (playing);
        }

        return info;
    }

    std::atomic<double> bpm { -1.0 };
    std::atomic<double> ppq { -1.0 };
    std::atomic<bool> playing { true };
};

/** The rest a host's audio thread takes between callbacks. Without it the thread takes the
    players' lock again before a message thread waiting for it wakes (a mutex is not fair), and
    under ThreadSanitizer a page that rebuilds the players waits for minutes.
*/
inline void restBetweenBlocks() { std::this_thread::sleep_for (std::chrono::microseconds (100)); }

/** A host's audio thread: runs blocks of the pad's processor until it is destroyed. */
struct AudioThread
{
    explicit AudioThread (Pad& pad)
        : thread ([this, &pad] {
              juce::AudioBuffer<float> buffer (2, 256);
              juce::MidiBuffer midi;

              while (! stop)
              {
                  midi.clear();
                  pad.processor->processBlock (buffer, midi);
                  restBetweenBlocks();
              }
          })
    {
    }

    ~AudioThread()
    {
        stop = true;
        thread.join();
    }

    std::atomic<bool> stop { false };
    std::thread thread;
};

/** A host thread that automates the playback parameters (not X, Y or hit) until it is destroyed. */
struct HostThread
{
    explicit HostThread (Pad& pad)
        : thread ([this, &pad] {
              for (int i = 0; ! stop; ++i)
              {
                  auto* parameter = pad.processor->getParameters()[3 + i % 5];
                  const auto value = (float) (i % 5) / 4.0f;
                  parameter->setValue (value);
                  parameter->sendValueChangedMessageToListeners (value);
              }
          })
    {
    }

    ~HostThread()
    {
        stop = true;
        thread.join();
    }

    std::atomic<bool> stop { false };
    std::thread thread;
};

} // namespace morvane::test
