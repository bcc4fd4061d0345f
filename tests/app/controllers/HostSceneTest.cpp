/*
 * Tests how a host selects scenes in a three-scene project, through the automatable "scene"
 * parameter and through MIDI Program Changes, and what the plug-in reports back. ScenesPad sends
 * each request through exactly one processBlock and then calls settle(), so the request made on
 * the audio path has been relayed and applied before a test reads currentScene. SceneListener
 * stands in for the host: it records each value of parameter 8, rescaled to 0..127, and counts the
 * gestures begun on it. The cases cover clamping past the last scene, a request waiting for a
 * running transition, updates without echoes and a state restore.
 */
#include "StructureFixture.h"

#include <functional>

namespace morvane::test
{
namespace
{

// The index of "scene" in the processor's parameter list; SceneListener and the restore test both
// look it up here.
constexpr int sceneParameter = 8;

/** A project of three scenes whose transitions take a second. */
struct ScenesPad : public TaggedPad
{
    ScenesPad()
    {
        build (1, 3);
        // The tests call jump() between requests to end a transition; calling it here as well
        // means the first request does not queue behind a fade left over from building.
        jump();
    }

    std::uint64_t current() { return model().main.performer.currentScene.value.load(); }

    void jump()
    {
        processor->controller.transitionsController->jump();
        settle();
    }

    /** One block with a Program Change at sample 10 coming in, then the relays. */
    void programChange (int channel, int program) { receive ({ { juce::MidiMessage::programChange (channel, program), 10 } }); }

    /** One block with these messages coming in at their samples, then the relays. */
    void receive (const std::vector<std::pair<juce::MidiMessage, int>>& messages)
    {
        // The buffer is reused from block to block and processBlock leaves its output in it, so
        // stale events must go before the new ones are added.
        midi.clear();

        for (const auto& [message, sample] : messages)
            midi.addEvent (message, sample);

        processor->processBlock (buffer, midi);
        settle();
    }

    /** The host automates "scene"; the engine changes the scene in the next block. */
    void sceneParameterTo (std::uint64_t value) { sceneParameterAt ((float) value / 127.0f); }

    void sceneParameterAt (float normalised)
    {
        automate (sceneParameter, normalised);
        midi.clear();
        // An empty block, so that the automated value, not MIDI, is what the engine acts on in
        // this block.
        processor->processBlock (buffer, midi);
        settle();
    }
};

/** What a host hears of the "scene" parameter. */
struct SceneListener : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (index == sceneParameter)
            values.push_back (juce::roundToInt (value * 127.0f));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        gestures += index == sceneParameter ? 1 : 0;
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override {}

    std::vector<int> values;
    int gestures = 0;
};

TEST (HostScene, TheParameterAndProgramChangesSelectScenesUpToTheLast)
{
    struct Case
    {
        const char* name;
        std::function<void (ScenesPad&)> request;
        std::uint64_t selected;
    };

    const Case cases[] {
        { "parameter", [] (ScenesPad& p) { p.sceneParameterTo (1); }, 1 },
        { "parameterPastTheLast", [] (ScenesPad& p) { p.sceneParameterTo (127); }, 2 },
        { "parameterNearerTheNextStep", [] (ScenesPad& p) { p.sceneParameterAt (1.6f / 127.0f); }, 2 },
        { "program", [] (ScenesPad& p) { p.programChange (5, 2); }, 2 },
        { "programPastTheLast", [] (ScenesPad& p) { p.programChange (1, 100); }, 2 },
        { "theBlocksLastProgram",
          [] (ScenesPad& p)
          {
              p.receive ({ { juce::MidiMessage::programChange (1, 2), 5 },
                           { juce::MidiMessage::controllerEvent (1, 0, 0), 6 },
                           { juce::MidiMessage::programChange (3, 1), 20 },
                           { juce::MidiMessage::noteOn (1, 2, (juce::uint8) 100), 30 } });
          },
          1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScenesPad pad;
        c.request (pad);

        EXPECT_EQ (pad.current(), c.selected);
        // The newly selected scene is fading in, so the change is a cross-fade and not a cut.
        EXPECT_EQ (pad.layers()[0]->scenes[c.selected]->transitionState.value.load(), transitionFadeIn)
            << "the scenes cross-fade";
    }
}

TEST (HostScene, AProgramChangeStillPassesThrough)
{
    ScenesPad pad;
    pad.programChange (16, 1);

    std::vector<std::pair<int, std::vector<juce::uint8>>> passed;

    for (const auto metadata : pad.midi)
        if (metadata.numBytes == 2)
            passed.push_back ({ metadata.samplePosition, { metadata.data, metadata.data + 2 } });

    // 0xCF is the Program Change status byte for channel 16; the message stays at sample 10,
    // unchanged.
    EXPECT_EQ (passed, (std::vector<std::pair<int, std::vector<juce::uint8>>> { { 10, { 0xCF, 1 } } }));
}

TEST (HostScene, ARequestDuringATransitionWaitsForItsEndAndTheLatestWins)
{
    ScenesPad pad;
    pad.sceneParameterTo (1);
    ASSERT_EQ (pad.current(), 1u);

    // Both requests arrive while the fade to scene 1 is still running; only the later one, scene
    // 0, should be applied once the fade ends.
    pad.programChange (1, 2);
    pad.sceneParameterTo (0);
    EXPECT_EQ (pad.current(), 1u) << "the fade to scene 1 runs on";

    // A second's worth of samples at 44100 per second lets the fade finish; the two extra blocks
    // give the waiting request time to land.
    pad.run (44100 + 2 * Pad::blockSize);
    pad.settle();
    EXPECT_EQ (pad.current(), 0u);
}

TEST (HostScene, TheParameterFollowsOtherChangesButNeverEchoesTheHost)
{
    ScenesPad pad;
    SceneListener host;
    pad.processor->addListener (&host);

    pad.sceneParameterTo (127);  // the last scene: the host keeps its own value
    pad.jump();
    pad.model().main.performer.currentScene.set (1);  // the page's "-"
    pad.jump();
    pad.programChange (1, 0);
    pad.jump();
    pad.sceneParameterTo (0);  // the scene already playing

    // 127 is the host's own move, which is not echoed as scene 2. The 1 comes from the page, the
    // first 0 from the Program Change, and the last 0 is the host's own move again.
    EXPECT_EQ (host.values, (std::vector<int> { 127, 1, 0, 0 }));
    EXPECT_EQ (host.gestures, 2) << "only the scene changes made inside the plug-in are gestures";
    EXPECT_EQ (pad.current(), 0u);
    pad.processor->removeListener (&host);
}

TEST (HostScene, AProgramChangeForTheSceneThatPlaysShowsItToTheHostAndRebuildsNothing)
{
    ScenesPad pad;
    SceneListener host;
    pad.processor->addListener (&host);
    // The editor's address is kept so the test can check that it is the same object, not merely an
    // equal one.
    const auto* editor = pad.processor->controller.sceneEditor.get();

    pad.programChange (1, 0);

    // A request for the scene that is already playing is still reported to the host, so the host's
    // value matches the scene.
    EXPECT_EQ (host.values, (std::vector<int> { 0 }));
    EXPECT_EQ (pad.processor->controller.sceneEditor.get(), editor) << "the scene editor stays";
    pad.processor->removeListener (&host);
}

TEST (HostScene, ARestoredStateBringsTheParameterToItsScene)
{
    ScenesPad pad;
    pad.model().main.performer.currentScene.set (1);
    juce::MemoryBlock state;
    pad.processor->getStateInformation (state);

    // The host moves its parameter; the plug-in restores the state before it hears of that.
    auto& scene = *pad.processor->getParameters()[sceneParameter];
    // About 63.5 on the 0..127 scale; the restore must bring it back to scene 1.
    scene.setValue (0.5f);
    pad.processor->setStateInformation (state.getData(), (int) state.getSize());
    pad.settle();

    EXPECT_EQ (juce::roundToInt (scene.getValue() * 127.0f), 1);
}

} // namespace
} // namespace morvane::test
