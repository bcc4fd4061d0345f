/*
 * Checks the MIDI bytes the engine's output stage sends in several situations: an output is muted,
 * changes type, loses its layer, shares a channel with another layer, or comes back from a bypass.
 * Stage wraps EngineFixture with helpers that run a 512-sample block and return each message's
 * three bytes, collect a bypassed block, mute a monitor output and give a control its own output
 * type. Each StageCase plays a lambda that sets the engine up and returns only the bytes of the
 * blocks that matter, and the test compares them with the expected list. Status bytes follow MIDI
 * on channel 1: 0x80 note off, 0x90 note on, 0xB0 controller, 0xD0 channel pressure, 0xE0 pitch
 * bend.
 */
#include "EngineFixture.h"

#include <functional>
#include <string>

namespace morvane::test
{
namespace
{

using Bytes = std::vector<std::array<std::uint8_t, 3>>;

/** The engine of a default project whose current layer the touch drives; a second layer,
    when added, follows the main layer's settings unless the test overrides them.
*/
struct Stage : EngineFixture
{
    // The first block sends the default project's initial values, so each case starts from a
    // settled output and sees only what it changes.
    Stage() { run (512); }

    Bytes bytesOf (const std::vector<Message>& messages)
    {
        Bytes bytes;

        for (const auto& m : messages)
            bytes.push_back (m.bytes);

        return bytes;
    }

    /** Runs a block; returns what went out. */
    Bytes block() { return bytesOf (run (512)); }

    /** Collects what a bypassed block sends. */
    Bytes bypassed()
    {
        // A bypassed block's messages are fetched through processRawMIDIOutput into the fixture's
        // collected list, not returned by run.
        engine->bypassBlock();
        engine->processRawMIDIOutput (collected);
        Bytes bytes;

        for (const auto& m : collected)
            bytes.push_back (m.bytes);

        return bytes;
    }

    Controls& touch() { return main().controls; }
    // Outputs are numbered as the cases use them: 0 for X, 1 for Y, 2 for the hit.
    void mute (size_t output, bool on) { data.monitor.muted[output] = on; }

    static void setType (SingleControl& control, OutputType type)
    {
        // override_type makes the control keep its own type even on a second layer that otherwise
        // follows the main layer. Performing the action applies the change.
        control.type = (std::uint8_t) type;
        control.override_type.value = true;
        control.action.perform();
    }

    void removeSecondLayer()
    {
        auto& group = main().session.group;
        {
            // The layer list is changed under the group's lock. The action is performed after the
            // lock is released, so the engine rebuilds from the shortened list.
            const std::lock_guard<std::mutex> guard (group.lock);
            group.layers.pop_back();
        }
        group.action.perform();
    }
};

struct StageCase
{
    const char* name;
    std::function<Bytes (Stage&)> play;  // sets up, then returns what the part that matters sent
    Bytes expected;
};

class OutputStageCases : public testing::TestWithParam<StageCase>
{
};

TEST_P (OutputStageCases, SendWhatTheChannelsNeed)
{
    Stage f;
    EXPECT_EQ (GetParam().play (f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (
    Engine, OutputStageCases,
    testing::Values (
        StageCase { "aMutedHitStillEndsItsNote",
                    [] (Stage& f)
                    {
                        // The note on goes out in the first block. Muting the hit afterwards must
                        // not swallow the note off, so only {0x80, 23, 0} comes back.
                        f.setType (f.layer (0).hit, OutputType::note);
                        f.touch().valueHit.value = 1.0f;
                        f.block();
                        f.mute (2, true);
                        f.touch().valueHit.value = 0.0f;
                        return f.block();
                    },
                    { { 0x80, 23, 0 } } },
        StageCase { "aNoteMutedAtItsStartNeitherSoundsNorEnds",
                    [] (Stage& f)
                    {
                        f.setType (f.layer (0).hit, OutputType::note);
                        // Muted before the touch, the note never starts, so releasing it after
                        // unmuting sends no note off either. Only the two controller messages at 0
                        // appear.
                        f.mute (2, true);
                        f.touch().valueHit.value = 1.0f;
                        auto bytes = f.block();
                        f.mute (2, false);
                        f.touch().valueHit.value = 0.0f;
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        return bytes;
                    },
                    { { 0xB0, 21, 0 }, { 0xB0, 22, 0 } } },
        StageCase { "anNrpnParameterChangedWhileMutedIsSelectedWhenItSendsAgain",
                    [] (Stage& f)
                    {
                        auto& x = f.layer (0).x;
                        f.setType (x, OutputType::nrpn);
                        // Parameter 300 is 2 * 128 + 44, and it is selected before the mute.
                        // Changing it to 301 while muted sends nothing, so the next unmuted value
                        // must select 2, 45 before the data bytes 127, 127 for 1.0.
                        x.parameter = 300;
                        f.touch().valueX.value = 0.5f;
                        f.block();
                        f.mute (0, true);
                        x.parameter = 301;
                        f.touch().valueX.value = 0.75f;
                        f.block();
                        f.mute (0, false);
                        f.touch().valueX.value = 1.0f;
                        return f.block();
                    },
                    { { 0xB0, 99, 2 }, { 0xB0, 98, 45 }, { 0xB0, 6, 127 }, { 0xB0, 38, 127 } } },
        StageCase { "aMuted14BitValueSendsNeitherByteAndUnmutingSendsNothingUntilItChanges",
                    [] (Stage& f)
                    {
                        // At 0.75 while muted, neither the MSB nor the LSB controller goes out.
                        // After unmuting, the unchanged value is not resent, so the case expects
                        // no bytes at all.
                        f.setType (f.layer (0).x, OutputType::cc14);
                        f.touch().valueX.value = 0.5f;
                        f.block();
                        f.mute (0, true);
                        f.touch().valueX.value = 0.75f;
                        auto bytes = f.block();
                        f.mute (0, false);
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        return bytes;
                    },
                    {} },
        StageCase { "twoLayersSendingNrpnOnOneChannelSelectOnlyWhenTheSelectionDiffers",
                    [] (Stage& f)
                    {
                        f.addLayer();

                        for (size_t l = 0; l < 2; ++l)
                        {
                            f.setType (f.layer (l).x, OutputType::nrpn);
                            f.layer (l).x.parameter = (std::uint16_t) (300 + l);
                            // override_cc keeps each layer's parameter its own instead of
                            // following the main layer's.
                            f.layer (l).x.override_cc.value = true;
                        }
                        f.touch().valueX.value = 0.5f;
                        f.moveOutput (1, LayerPlayer::Output::x, 0.5f);
                        f.block();
                        // Only layer 1 moves, and the channel's last selection is already its
                        // parameter 301, so just the data bytes go out. Then layer 0 moves and
                        // must select 300 (2, 44) first.
                        f.moveOutput (1, LayerPlayer::Output::x, 1.0f);
                        auto bytes = f.block();
                        f.touch().valueX.value = 1.0f;
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        return bytes;
                    },
                    { { 0xB0, 6, 127 }, { 0xB0, 38, 127 },
                      { 0xB0, 99, 2 }, { 0xB0, 98, 44 }, { 0xB0, 6, 127 }, { 0xB0, 38, 127 } } },
        StageCase { "aBendWhoseTypeChangesIsCentredOnce",
                    [] (Stage& f)
                    {
                        // At 0.9 the bend is off centre. Switching to channel pressure sends one
                        // centring bend {0xE0, 0, 64}, then the pressure 114 (0.9 * 127 = 114.3).
                        // The next block adds nothing.
                        f.setType (f.layer (0).x, OutputType::pitchBend);
                        f.touch().valueX.value = 0.9f;
                        f.block();
                        f.setType (f.layer (0).x, OutputType::channelPressure);
                        auto bytes = f.block();
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        return bytes;
                    },
                    { { 0xE0, 0, 64 }, { 0xD0, 114, 0 } } },
        StageCase { "aBendWhoseLayerGoesIsCentredOnce",
                    [] (Stage& f)
                    {
                        f.addLayer();
                        f.setType (f.layer (1).x, OutputType::pitchBend);
                        f.moveOutput (1, LayerPlayer::Output::x, 0.9f);
                        f.block();
                        // Removing the layer whose bend is off centre centres it once, and the
                        // following block stays silent.
                        f.removeSecondLayer();
                        auto bytes = f.block();
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        return bytes;
                    },
                    { { 0xE0, 0, 64 } } },
        StageCase { "aBypassCentresTheBendOnce",
                    [] (Stage& f)
                    {
                        f.setType (f.layer (0).x, OutputType::pitchBend);
                        f.touch().valueX.value = 0.9f;
                        f.block();
                        // Two bypassed blocks in a row still produce a single centring bend.
                        auto bytes = f.bypassed();
                        for (const auto& m : f.bypassed())
                            bytes.push_back (m);
                        return bytes;
                    },
                    { { 0xE0, 0, 64 } } },
        StageCase { "aMuteCentresTheBendOnceAndItsLaterValuesStayMuted",
                    [] (Stage& f)
                    {
                        f.setType (f.layer (0).x, OutputType::pitchBend);
                        f.touch().valueX.value = 0.9f;
                        f.block();
                        // Muting an off-centre bend centres it once; the move to 0.2 while muted
                        // sends nothing.
                        f.mute (0, true);
                        auto bytes = f.block();
                        f.touch().valueX.value = 0.2f;
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        return bytes;
                    },
                    { { 0xE0, 0, 64 } } },
        StageCase { "twoLayersPlayingOneKeyLeaveNoNoteHanging",
                    [] (Stage& f)
                    {
                        f.addLayer();
                        // Both layers play note 23 because the second layer follows the first's
                        // hit settings.
                        f.setType (f.layer (0).hit, OutputType::note);  // the second layer's hit follows it
                        f.touch().valueHit.value = 1.0f;
                        auto bytes = f.block();
                        // The touch goes on to the second layer, which plays the same key.
                        f.main().performer.currentLayer.set (1);
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        f.touch().valueHit.value = 0.0f;
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        // Only note messages are kept: masking with 0xE0 leaves 0x80 for both 0x8n
                        // and 0x9n statuses.
                        bytes.erase (std::remove_if (bytes.begin(), bytes.end(), [] (const auto& m) { return (m[0] & 0xE0) != 0x80; }),
                                     bytes.end());
                        return bytes;
                    },
                    { { 0x90, 23, 127 }, { 0x80, 23, 0 }, { 0x90, 23, 127 }, { 0x80, 23, 0 } } },
        StageCase { "theEndOfABypassSendsAgainWhatIsOnExceptWhatIsMuted",
                    [] (Stage& f)
                    {
                        f.setType (f.layer (0).hit, OutputType::note);
                        f.touch().valueX.value = 0.5f;
                        f.touch().valueHit.value = 1.0f;
                        f.block();
                        // The bypass ends the sounding note. Afterwards X (63 for 0.5) and the
                        // note are sent again, while Y, muted as output 1, is left out.
                        auto bytes = f.bypassed();
                        f.mute (1, true);
                        for (const auto& m : f.block())
                            bytes.push_back (m);
                        return bytes;
                    },
                    { { 0x80, 23, 0 }, { 0xB0, 21, 63 }, { 0x90, 23, 127 } } }),
    [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace morvane::test
