#include "EngineFixture.h"

#include "app/model/ProjectDocument.h"

#include <atomic>
#include <functional>
#include <random>
#include <thread>

namespace morvane::test
{
namespace
{

/** A message of one of the outputs' types, with its data bytes within 0..127. */
bool isOutputMessage (const std::array<std::uint8_t, 3>& bytes)
{
    const auto kind = bytes[0] & 0xF0;
    return (kind == 0xB0 || kind == 0xE0 || kind == 0xD0 || kind == 0x90 || kind == 0x80) && bytes[1] <= 127 && bytes[2] <= 127;
}

/** Runs blocks of 128 samples on a thread of its own, as a host does, until stop; each block's
    messages go to collected.
*/
std::thread blocksOnAThread (EngineFixture& f, const std::atomic<bool>& stop,
                             std::function<void (const std::vector<AExtras::TimedRawMIDIData>&)> collected)
{
    return std::thread ([&f, &stop, collected]
                        {
                            AExtras::BusReference none;
                            std::vector<AExtras::TimedRawMIDIData> list;

                            while (! stop)
                            {
                                f.engine->process (none, none, 128);
                                f.engine->processRawMIDIOutput (list);
                                collected (list);
                            }
                        });
}

/** One thread runs blocks as a host does while this one edits the project as the message thread
    does: scene and layer changes, new and removed layers and whole loads rebuild the players.
*/
TEST (EngineThreads, BlocksRunWhileTheProjectChanges)
{
    EngineFixture f (128);
    f.makeBusy (50);
    auto& main = f.main();
    auto& group = main.session.group;

    std::atomic<bool> stop { false };
    std::atomic<std::size_t> blocks { 0 }, messages { 0 }, invalid { 0 }, notesOn { 0 }, notesOff { 0 };
    const auto count = [&] (const std::vector<AExtras::TimedRawMIDIData>& list)
    {
        for (const auto& m : list)
        {
            if (! isOutputMessage (m.bytes) || m.time >= 128)
                ++invalid;

            notesOn += (m.bytes[0] & 0xF0) == 0x90 ? 1 : 0;
            notesOff += (m.bytes[0] & 0xF0) == 0x80 ? 1 : 0;
        }

        messages += list.size();
    };

    std::thread audio = blocksOnAThread (f, stop, [&] (const auto& list)
                                         {
                                             count (list);
                                             ++blocks;
                                         });

    std::mt19937 random (7);
    auto pick = [&random] (int n) { return static_cast<int> (random() % static_cast<unsigned> (n)); };

    testing::internal::CaptureStdout();

    for (int round = 0; round < 300; ++round)
    {
        switch (pick (11))
        {
            case 0: main.performer.currentScene.set (static_cast<std::uint64_t> (pick (2))); break;
            case 1:
                if (pick (2) == 0 || group.layers.size() < 2)
                {
                    f.addLayer();
                }
                else
                {
                    {
                        const std::lock_guard<std::mutex> guard (group.lock);
                        group.layers.pop_back();
                    }
                    group.action.perform();
                }
                break;
            case 2: main.performer.record.set (! main.performer.record.value); break;
            case 3:
                f.scene (0, static_cast<size_t> (pick (2))).automationData.automation_X.set (
                    std::vector<float> (static_cast<size_t> (1 + pick (40)), 0.3f));
                break;
            case 4:
                main.controls.valueX.set (static_cast<float> (pick (100)) / 99.0f);
                main.controls.valueY.set (static_cast<float> (pick (100)) / 99.0f);
                main.controls.valueHit.set (static_cast<float> (pick (2)));
                break;
            case 5: f.scene (0, 0).holdMode.set (static_cast<std::uint64_t> (pick (4))); break;
            case 6: main.performer.currentLayer.set (static_cast<std::uint64_t> (pick (3))); break;
            case 7: f.engine->_updateLayers(); break;
            case 8: ProjectDocument::read (ProjectDocument::toJSON (f.data.dataModel), f.data.dataModel); break;
            case 9:
            {
                // An output's shaping edited as the setup page does: the hit often a note.
                auto& control = pick (2) == 0 ? f.layer (0).hit : f.layer (0).x;
                control.type = (std::uint8_t) pick ((int) outputTypeCount);
                control.smoothing = (float) pick (3) * 20.0f;
                control.curve = (float) (pick (5) - 2) / 2.0f;
                control.parameter = (std::uint16_t) pick (3);
                control.cc = (std::uint8_t) (20 + pick (3));
                control.action.perform();
                break;
            }
            default: main.controls.valueX.set (static_cast<float> (pick (3)) - 0.5f); break;  // a transformed motion may leave 0..1
        }

        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    stop = true;
    audio.join();
    testing::internal::GetCapturedStdout();

    // Whatever is still due, then the notes that still sound end, as a bypass ends them.
    std::vector<AExtras::TimedRawMIDIData> rest;
    AExtras::BusReference none;
    f.engine->process (none, none, 128);
    f.engine->bypassBlock();
    f.engine->processRawMIDIOutput (rest);
    count (rest);

    EXPECT_GT (blocks.load(), 100u);
    EXPECT_GT (messages.load(), 0u);
    EXPECT_EQ (invalid.load(), 0u);
    EXPECT_GT (notesOn.load(), 0u) << "notes were played";
    EXPECT_EQ (notesOn.load(), notesOff.load()) << "every note ended";
}

/** What the page hears of the engine (a scene that landed, a fade, what the outputs show, a
    loop action that landed) reaches its subscribers on the message thread only, while blocks
    run on another thread; a trigger that lands performs no action at all.
*/
TEST (EngineThreads, ThePageHearsTheEngineOnTheMessageThreadOnly)
{
    EngineFixture f (128);
    f.setSceneCount (2);

    for (auto& layer : f.main().session.group.layers)
        for (auto& scene : layer->scenes)
            scene->transitionTime.value = 0.05f;

    const auto messageThread = std::this_thread::get_id();
    std::atomic<int> here { 0 }, elsewhere { 0 };
    const auto note = [&] { ++(std::this_thread::get_id() == messageThread ? here : elsewhere); };
    auto& performer = f.main().performer;
    AbstractUI::SubscribeWithoutUpdateToActionFunction landed (performer.currentScene.action, note),
        fading (performer.hasActiveTransition.action, note), sent (f.data.dataModel.outputsSent, note),
        triggered (f.data.snappedActions.triggerLanded, note);
    std::atomic<int> triggerActions { 0 };
    AbstractUI::ActionFunction loopValues (note), trigger ([&] { ++triggerActions; });

    for (std::size_t s = 0; s < 2; ++s)
    {
        auto& scene = f.scene (0, s);
        loopValues.subscribeWithoutUpdateTo (scene.toggle.action);
        loopValues.subscribeWithoutUpdateTo (scene.automationData.settings.reverse.action);
        trigger.subscribeWithoutUpdateTo (scene.automationData.settings.trigger.action);
    }

    std::atomic<bool> stop { false };
    std::thread audio = blocksOnAThread (f, stop, [] (const auto&) {});

    for (int round = 0; round < 40; ++round)
    {
        auto& actions = f.data.snappedActions;
        actions.request (SnappedActions::scene, round % 2);
        actions.request (SnappedActions::reverse, round % 3 == 0 ? 1 : 0);
        actions.request (SnappedActions::toggle, SnappedActions::pressedAndReleased);
        actions.request (SnappedActions::trigger, 1);
        f.main().controls.valueX.set ((float) (round % 10) / 10.0f);

        for (int i = 0; i < 20; ++i)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            f.data.relays.dispatch();
        }
    }

    stop = true;
    audio.join();
    f.data.relays.dispatch();

    EXPECT_EQ (elsewhere.load(), 0);
    EXPECT_GT (here.load(), 40);
    EXPECT_EQ (triggerActions.load(), 0);
}

} // namespace
} // namespace morvane::test
