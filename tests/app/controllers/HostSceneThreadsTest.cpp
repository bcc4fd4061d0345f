#include "StructureFixture.h"

namespace morvane::test
{
namespace
{

/** An audio thread that runs blocks of 256 samples until stop, block i with the Program Change
    programOf (i) at a sample of its own.
*/
template <typename ProgramOf>
std::thread programChangesOnAnAudioThread (TaggedPad& pad, const std::atomic<bool>& stop, ProgramOf programOf)
{
    return std::thread ([&pad, &stop, programOf] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.ensureSize (256);

        for (int i = 0; ! stop; ++i)
        {
            midi.clear();
            midi.addEvent (programOf (i), i % 256);
            pad.processor->processBlock (buffer, midi);
            restBetweenBlocks();
        }
    });
}

// The audio thread runs blocks with Program Changes coming in and a host thread automates
// "scene", while the message thread relays their requests, steps scenes and ends transitions.
TEST (HostSceneThreads, RequestsFromTheAudioAndHostThreadsReachTheMessageThread)
{
    TaggedPad pad;
    pad.build (2, 4);

    std::atomic<bool> stop { false };
    std::thread audio = programChangesOnAnAudioThread (pad, stop, [] (int i)
                                                       { return juce::MidiMessage::programChange (1 + i % 16, i % 6); });
    std::thread host ([&] {
        auto* scene = pad.processor->getParameters()[8];

        for (int i = 0; ! stop; ++i)
        {
            const auto value = (float) (i % 5) / 127.0f;
            scene->setValue (value);
            scene->sendValueChangedMessageToListeners (value);
        }
    });

    auto& main = pad.view();

    for (int i = 0; i < 200; ++i)
    {
        for (auto* button : { &main.scenePlusButton, &main.jumpButton, &main.sceneMinusButton })
        {
            button->pressed.perform();
            button->released.perform();
        }

        pad.settle();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    stop = true;
    audio.join();
    host.join();
    pad.settle();
    EXPECT_LT (pad.model().main.performer.currentScene.value.load(), 4u);
}

// Program Changes land scenes on the audio thread and advance the revision there, while the
// message thread adds and removes scenes and asks for the revision, which subscribes the new
// records, with undo steps around the clicks.
TEST (HostSceneThreads, TheRevisionAdvancesOnTheAudioThreadWhileScenesComeAndGo)
{
    TaggedPad pad;
    pad.build (2, 4);
    auto& revision = pad.data().revision;
    const auto start = revision.current();

    std::atomic<bool> stop { false };
    std::thread audio = programChangesOnAnAudioThread (pad, stop, [] (int i)
                                                       { return juce::MidiMessage::programChange (1, i % 5); });

    auto& main = pad.view();
    auto last = start;

    for (int i = 0; i < 100; ++i)
    {
        for (auto* button : { &main.sceneInsertButton, &main.sceneRemoveButton })
        {
            button->pressed.perform();
            button->released.perform();
            pad.settle();

            const auto now = revision.current();
            EXPECT_GT (now, last);
            last = now;
        }
    }

    stop = true;
    audio.join();
    EXPECT_GT (revision.latest(), start);
}

} // namespace
} // namespace morvane::test
