/*
 * Tests CommonProcessor as a host drives it, through ProcessorFixture's helpers for automating
 * parameters, running blocks and reading the MIDI that comes out. HostListener stands in for the
 * host's listener: it records each parameter notification and counts gesture begins and ends.
 * Parameters are addressed by index, and the order is checked against parameterIdentities. The
 * tests cover the plug-in's description and parameter layout, changes flowing from host to model
 * and back, non-finite and out-of-range values, Control Change output, bypass, silence,
 * allocation-free processing, rejected states, and loads still queued for a deleted processor.
 */
#include "tests/plugin/ProcessorFixture.h"

#include "app/model/ProjectDocument.h"
#include "plugin/ParameterIdentities.h"
#include "tests/support/AllocationCounter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <thread>

namespace morvane::test
{
namespace
{

using Event = std::pair<int, std::array<juce::uint8, 3>>;

/** Counts what a host's listener hears from the processor. */
struct HostListener : public juce::AudioProcessorListener
{
    // Records each notification's index and normalised value in arrival order, so tests can
    // compare the whole sequence at once.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }
    // Ignored, since no test here inspects processor-wide changes.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }

    std::vector<std::pair<int, float>> changes;
    int begins = 0;
    int ends = 0;
};

using CommonProcessorTest = ProcessorFixture;

// A MIDI effect with no inputs that still offers one stereo output bus.
TEST_F (CommonProcessorTest, DescribesAMidiEffectWithOneNamedProgram)
{
    EXPECT_EQ (processor->getName(), "morvane-ff");
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_TRUE (processor->producesMidi());
    EXPECT_TRUE (processor->isMidiEffect());
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getProgramName (0), "Default");
    EXPECT_EQ (processor->getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Stereo Out");
}

TEST_F (CommonProcessorTest, OffersTheParametersInOrder)
{
    // `end` and `interval` describe the normalisable range, whose start and default are 0 for
    // every parameter; `choices` is checked only on choice parameters.
    struct Expected
    {
        const char* name;
        float end;
        float interval;
        juce::StringArray choices;
    };
    const std::vector<Expected> expected {
        { "value X", 1.0f, 0.01f, {} },   { "value Y", 1.0f, 0.01f, {} },   { "value Hit", 1.0f, 0.01f, {} },
        { "hold mode", 3.0f, 1.0f, { "off", "hold", "loop", "once" } },
        { "toggle", 1.0f, 1.0f, {} },     { "trigger", 1.0f, 1.0f, {} },    { "reverse", 1.0f, 1.0f, {} },
        { "ping", 1.0f, 1.0f, {} },       { "scene", 127.0f, 1.0f, {} },
    };

    const auto& parameters = processor->getParameters();
    ASSERT_EQ (parameters.size(), (int) expected.size());
    std::vector<std::string> ids;

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters[(int) i]);
        ASSERT_NE (p, nullptr);
        // Matching parameterIdentities index by index makes that table's order the order hosts
        // see.
        EXPECT_EQ (p->getParameterID(), parameterIdentities[i].id);
        ids.push_back (p->getParameterID().toStdString());
        EXPECT_EQ (p->getName (100), expected[i].name);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getNormalisableRange().start, 0.0f);
        EXPECT_EQ (p->getNormalisableRange().end, expected[i].end);
        EXPECT_FLOAT_EQ (p->getNormalisableRange().interval, expected[i].interval);
        EXPECT_EQ (p->getDefaultValue(), 0.0f);
        EXPECT_TRUE (p->isAutomatable());

        // Only choice parameters carry names for their steps; the others skip this check.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p))
        {
            EXPECT_EQ (choice->choices, expected[i].choices);
        }
    }

    // LV2 hosts list parameters by URI, which ends in the identifier as it stands: plain
    // letters, digits and underscores, in the same order.
    EXPECT_TRUE (std::is_sorted (ids.begin(), ids.end()));

    // Each identifier must consist only of letters, digits and underscores and must begin with a
    // letter.
    for (const auto& id : ids)
        EXPECT_TRUE (juce::String (id).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")
                     && juce::CharacterFunctions::isLetter (id[0]))
            << id;
}

TEST_F (CommonProcessorTest, HostChangesReachTheModelOnceAndAreNotEchoed)
{
    HostListener host;
    processor->addListener (&host);
    auto& controls = model().main.controls;
    int performed = 0;
    // Counts how often valueX's action is performed, without counting the subscription itself.
    AbstractUI::SubscribeWithoutUpdateToActionFunction counter (controls.valueX.action, [&] { ++performed; });

    automate (0, 0.5f);
    // Sending the same value again must not perform the action a second time, which is why
    // `performed` ends at 1.
    automate (0, 0.5f);  // unchanged: nothing to perform
    // In hold mode's 0..3 range, a normalised 2/3 is step 2, which is "loop".
    automate (3, 2.0f / 3.0f);
    // 0.3 turns the toggle on; 0.0 below turns it off again.
    automate (4, 0.3f);

    EXPECT_FLOAT_EQ (controls.valueX.value.load(), 0.5f);
    EXPECT_EQ (performed, 1);
    EXPECT_EQ (controls.holdMode.value.load(), 2u);
    EXPECT_TRUE (controls.toggle.value.load());
    // A host's own automation is never echoed back to it as a gesture.
    EXPECT_EQ (host.begins, 0);

    automate (4, 0.0f);
    EXPECT_FALSE (controls.toggle.value.load());
    processor->removeListener (&host);
}

TEST_F (CommonProcessorTest, ModelChangesReachTheHostAsGestures)
{
    HostListener host;
    processor->addListener (&host);
    auto& controls = model().main.controls;

    controls.valueY.set (0.25f);
    controls.holdMode.set (3);
    controls.reverse.set (true);
    // Model changes are held back rather than reported from inside the values' actions.
    EXPECT_TRUE (host.changes.empty()) << "sent later, outside the values' actions";

    // Dispatch sends one gesture per changed parameter; hold mode 3 in 0..3 and reverse true both
    // normalise to 1.0, at indexes 3 and 6.
    processor->controller.data.relays.dispatch();
    EXPECT_EQ (host.begins, 3);
    EXPECT_EQ (host.ends, 3);
    const std::vector<std::pair<int, float>> expected { { 1, 0.25f }, { 3, 1.0f }, { 6, 1.0f } };
    EXPECT_EQ (host.changes, expected);
    EXPECT_FLOAT_EQ (parameter (1).getValue(), 0.25f);
    processor->removeListener (&host);
}

TEST_F (CommonProcessorTest, EchoesFromOtherThreadsAreWithinRangeAndWithoutGestures)
{
    HostListener host;
    processor->addListener (&host);
    auto& controls = model().main.controls;

    // The audio thread echoes every motion step; a transform can move a motion beyond 0..1.
    std::thread audio ([&controls]
                       {
                           // With no dispatch call, these sets from another thread must still
                           // reach the host, clamped into 0..1 (1.5 becomes 1.0 and -0.5 becomes
                           // 0.0) and without gestures.
                           controls.valueX.set (1.5f);
                           controls.valueY.set (-0.5f);
                       });
    audio.join();

    EXPECT_EQ (host.begins, 0);
    EXPECT_EQ (host.ends, 0);
    const std::vector<std::pair<int, float>> expected { { 0, 1.0f }, { 1, 0.0f } };
    EXPECT_EQ (host.changes, expected);
    processor->removeListener (&host);
}

TEST_F (CommonProcessorTest, NonFiniteValuesReachNeitherTheOutputsNorTheState)
{
    automate (0, 0.5f);
    runBlock();

    // Each of the three non-finite values is sent to each of the three continuous parameters, X, Y
    // and Hit.
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
        for (int index = 0; index < 3; ++index)
            automate (index, bad);

    runBlock();
    auto& layer = *model().main.getCurrentLayerPtr();
    // The value set before the bad ones survives, and so do the outputs derived from it.
    EXPECT_EQ (model().main.controls.valueX.value.load(), 0.5f) << "the host's bad values are ignored";
    EXPECT_EQ (layer.outputX.value.load(), 0.5f);
    EXPECT_EQ (layer.outputHit.value.load(), 0.0f);

    // Whatever else puts a non-finite value into the model, the state stays readable.
    layer.motionX.value = std::numeric_limits<float>::quiet_NaN();
    // These are written past the host's parameters, straight into the layer and the scene's
    // automation.
    layer.outputY.value = std::numeric_limits<float>::infinity();
    model().main.getCurrentScenePtr()->automationData.automation_X.set ({ 0.5f, std::numeric_limits<float>::quiet_NaN() });

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    DataModel reread;
    // The state must parse back into a fresh model even with those values present.
    EXPECT_NO_THROW (ProjectDocument::readText (state.toString().toStdString(), reread));
}

TEST_F (CommonProcessorTest, OutOfRangeHostValuesGiveAValidHoldMode)
{
    // Below the range, NaN and above the range must all give a mode within 0..3.
    for (const float normalised : { -1.0f, std::numeric_limits<float>::quiet_NaN(), 5.0f })
    {
        automate (3, normalised);
        EXPECT_LE (model().main.controls.holdMode.value.load(), 3u) << normalised;
    }
}

TEST_F (CommonProcessorTest, AutomatedTouchBecomesControlChangesAmongThePassedThroughMidi)
{
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 7);
    automate (0, 0.5f);
    runBlock();

    // The layer's first message also sends its other two outputs once.
    EXPECT_THAT (events(), testing::UnorderedElementsAre (Event { 0, { 0xb0, 0x15, 0x3f } }, Event { 0, { 0xb0, 0x16, 0 } },
                                                          Event { 0, { 0xb0, 0x17, 0 } }, Event { 7, { 0x90, 60, 100 } }));
}

TEST_F (CommonProcessorTest, ABypassEndsTheSoundingNoteAndPassesTheMidiComingIn)
{
    // With Hit set to send notes, automating Hit to 1.0 starts note 23 at velocity 127.
    model().main.session.group.layers.front()->hit.type = (std::uint8_t) OutputType::note;
    automate (2, 1.0f);
    runBlock();
    EXPECT_THAT (events(), testing::Contains (Event { 0, { 0x90, 23, 127 } }));

    midi.clear();
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 100), 9);
    // Bypassing sends a note off for the sounding note at offset 0 and still passes the incoming
    // Control Change on channel 2 (0xb1) at offset 9.
    processor->processBlockBypassed (buffer, midi);
    EXPECT_THAT (events(), testing::UnorderedElementsAre (Event { 0, { 0x80, 23, 0 } }, Event { 9, { 0xb1, 7, 100 } }));

    // Bypassed again, and back after the touch's release: X and Y go out once more, no note.
    midi.clear();
    processor->processBlockBypassed (buffer, midi);
    // The second bypass finds no note sounding, so it sends nothing.
    EXPECT_TRUE (events().empty()) << "each note ends once";
    automate (2, 0.0f);
    // Releasing the touch and playing normally sends X and Y at 0 but no note.
    runBlock();
    EXPECT_THAT (events(), testing::UnorderedElementsAre (Event { 0, { 0xb0, 0x15, 0 } }, Event { 0, { 0xb0, 0x16, 0 } }));
}

TEST_F (CommonProcessorTest, ABufferWithoutChannelsStillDeliversTheMessages)
{
    // Y at 1.0 gives 0x7f, which must arrive even though the buffer has no channels.
    automate (1, 1.0f);
    runBlock (0, 256);

    EXPECT_THAT (events(), testing::Contains (Event { 0, { 0xb0, 0x16, 0x7f } }));
}

TEST_F (CommonProcessorTest, ReturnsSilence)
{
    buffer.setSize (2, 512);

    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.7f, 512);

    processor->processBlock (buffer, midi);

    // This overload checks the magnitude across all channels, so both filled channels must come
    // back silent.
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
}

/** A host's play head that seeks, stops and changes signature from block to block. */
struct JumpingPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        // BPM cycles 90..96, every fifth block is stopped, and the signature alternates between
        // 3/4 and 4/4.
        info.setBpm (90.0 + block % 7);
        info.setIsPlaying (block % 5 != 0);
        // For block 3, (3 * 37) % 64 = 47, which gives a position of 11.75 quarter notes, so
        // positions jump around.
        info.setPpqPosition ((block * 37) % 64 / 4.0);
        info.setTimeSignature (TimeSignature { 3 + block % 2, 4 });
        info.setPpqPositionOfLastBarStart (0.0);
        return info;
    }

    int block = 0;
};

TEST_F (CommonProcessorTest, ProcessBlockAllocatesNothingInSteadyState)
{
    JumpingPlayHead playHead;
    processor->setPlayHead (&playHead);
    // The first block runs outside the count, so anything it sets up is not counted.
    runBlock();
    std::size_t allocations = 0;

    for (int block = 0; block < 100; ++block)
    {
        playHead.block = block;
        // The pad and the scene automated, and a Program Change coming in, in every block.
        automate (0, (float) (block % 10) / 10.0f);
        // With scene's 0..127 range, this cycles scenes 0, 1 and 2.
        automate (8, (float) (block % 3) / 127.0f);
        midi.clear();
        // Programs 0..3 arrive on every channel 1..16 at offsets up to 99, since the block number
        // never reaches 512.
        midi.addEvent (juce::MidiMessage::programChange (1 + block % 16, block % 4), block % 512);
        // Only allocations made inside processBlock are counted.
        ScopedAllocationCounter counter;
        processor->processBlock (buffer, midi);
        allocations += counter.count();
    }

    processor->setPlayHead (nullptr);
    EXPECT_EQ (allocations, 0u);
}

TEST_F (CommonProcessorTest, AStateThatIsNotAProjectChangesNothing)
{
    model().main.session.sessionID.set ("kept");
    const auto before = ProjectDocument::toText (model());
    auto wrongType = nlohmann::json::parse (before);
    // The well-typed sessionID change would show up if the document were partly applied before the
    // bad frequency type was found.
    wrongType["main"]["session"]["sessionID"] = "changed";
    wrongType["setup"]["controlFrequency"] = "fast";

    // Invalid text, an empty object and a project with a mistyped field must each leave the model
    // as it was and print nothing.
    for (const std::string& state : { std::string ("not json"), std::string ("{}"), wrongType.dump() })
    {
        testing::internal::CaptureStdout();
        processor->setStateInformation (state.data(), (int) state.size());
        runMessageLoop();
        EXPECT_EQ (testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ (ProjectDocument::toText (model()), before) << state;
    }
}

TEST_F (CommonProcessorTest, ALoadQueuedForADeletedProcessorDoesNothing)
{
    for (int i = 0; i < 24; ++i)
    {
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        processor->setStateInformation (state.getData(), (int) state.getSize());
        // Each pass queues a load and then replaces the processor, so the loop below meets loads
        // whose processors are already deleted; the test passes if nothing crashes.
        processor.reset (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    }

    runMessageLoop();
    SUCCEED();
}

} // namespace
} // namespace morvane::test
