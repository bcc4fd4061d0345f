/*
 * Drives one LayerMIDIOutput directly, without the engine. It checks the bytes each output type
 * sends, how curves and ranges bend a value, how smoothing glides over control ticks, and how a
 * hit of note type starts and ends its notes. OneLayer owns a Group, takes its first layer and
 * routes the output through an OutputStage, whose messages take collects and clears. generate sets
 * the X, Y and hit values and produces messages at once. tick advances time and produces messages
 * only when controlTick reports something due.
 */
#include "app/engine/LayerMIDIOutput.h"
#include "app/engine/OutputShaping.h"
#include "app/model/Group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

using Bytes = std::vector<std::vector<int>>;

/** One layer's output driven directly: values in, messages (as many bytes as each has) out. */
struct OneLayer
{
    Bytes generate (float x, float y, float hit)
    {
        output.midiX.value = x;
        output.midiY.value = y;
        output.midiHit.value = hit;
        output.generate (0);
        return take();
    }

    Bytes tick (float seconds)
    {
        if (output.controlTick (seconds))
            output.generate (0);

        return take();
    }

    Bytes take()
    {
        Bytes bytes;

        for (const auto& m : stage.messages)
            bytes.push_back ({ m.bytes.begin(), m.bytes.begin() + m.size() });

        stage.messages.clear();
        return bytes;
    }

    void setType (SingleControl& control, OutputType type)
    {
        control.type = (std::uint8_t) type;
        control.action.perform();
    }

    // Members are initialised in declaration order. layer reads group.layers, stage needs monitor,
    // and output needs layer and stage, so reordering these fields would use them before they
    // exist.
    Group group;
    std::shared_ptr<Layer> layer = group.layers.front();
    MessageMonitor monitor;
    OutputStage stage { monitor };
    LayerMIDIOutput output { layer, layer, stage };
};

//==============================================================================
struct TypeCase
{
    const char* name;
    OutputType type;
    std::uint8_t min, max;
    Bytes at0, atHalf, at1;  // X's messages at 0, then 0.5, then 1
};

class OutputTypes : public testing::TestWithParam<TypeCase>
{
};

TEST_P (OutputTypes, SendTheirMessagesAtTheirResolution)
{
    const auto& c = GetParam();
    OneLayer f;
    f.layer->x.cc = 7;
    f.layer->x.parameter = 300;  // 2 * 128 + 44
    // Channel 3 puts 2 in the low nibble of every status byte: 0xB2, 0xD2, 0xE2.
    f.layer->x.channel = 3;
    f.layer->x.min = c.min;
    f.layer->x.max = c.max;
    f.setType (f.layer->x, c.type);
    f.generate (0.0f, 0.0f, 0.0f);  // Y and hit say their first value

    f.output.midiX.value = 0.25f;  // from somewhere else, so that 0 is a change
    f.output.generate (0);
    f.take();

    EXPECT_EQ (f.generate (0.0f, 0.0f, 0.0f), c.at0);
    EXPECT_EQ (f.generate (0.5f, 0.0f, 0.0f), c.atHalf);
    EXPECT_EQ (f.generate (1.0f, 0.0f, 0.0f), c.at1);
    EXPECT_EQ (f.generate (1.0f, 0.0f, 0.0f), Bytes {}) << "an unchanged value sends nothing";
}

// Worked values: a plain controller truncates 0.5 * 127 = 63.5 to 63. cc14 and NRPN send 0.5 as
// MSB 64, LSB 0. Pitch bend sends LSB first, so 0.5 is {0, 64}. Channel pressure in 20..84 gives
// 20 + 64 * 0.5 = 52, and an inverted range runs down from 127. The NRPN case expects no 99 and
// 98, because its parameter was already selected during setup.
INSTANTIATE_TEST_SUITE_P (
    Engine, OutputTypes,
    testing::Values (
        TypeCase { "cc", OutputType::cc, 0, 127, { { 0xB2, 7, 0 } }, { { 0xB2, 7, 63 } }, { { 0xB2, 7, 127 } } },
        TypeCase { "ccInverted", OutputType::cc, 127, 0, { { 0xB2, 7, 127 } }, { { 0xB2, 7, 63 } }, { { 0xB2, 7, 0 } } },
        TypeCase { "cc14",
                   OutputType::cc14, 0, 127,
                   { { 0xB2, 7, 0 }, { 0xB2, 39, 0 } },
                   { { 0xB2, 7, 64 }, { 0xB2, 39, 0 } },
                   { { 0xB2, 7, 127 }, { 0xB2, 39, 127 } } },
        TypeCase { "cc14Inverted",
                   OutputType::cc14, 127, 0,
                   { { 0xB2, 7, 127 }, { 0xB2, 39, 127 } },
                   { { 0xB2, 7, 64 }, { 0xB2, 39, 0 } },
                   { { 0xB2, 7, 0 }, { 0xB2, 39, 0 } } },
        TypeCase { "nrpnSelectsItsParameterOnce",
                   OutputType::nrpn, 0, 127,
                   { { 0xB2, 6, 0 }, { 0xB2, 38, 0 } },
                   { { 0xB2, 6, 64 }, { 0xB2, 38, 0 } },
                   { { 0xB2, 6, 127 }, { 0xB2, 38, 127 } } },
        TypeCase { "pitchBend", OutputType::pitchBend, 0, 127, { { 0xE2, 0, 0 } }, { { 0xE2, 0, 64 } }, { { 0xE2, 127, 127 } } },
        TypeCase { "pitchBendInverted", OutputType::pitchBend, 127, 0, { { 0xE2, 127, 127 } }, { { 0xE2, 0, 64 } }, { { 0xE2, 0, 0 } } },
        TypeCase { "channelPressure", OutputType::channelPressure, 0, 127, { { 0xD2, 0 } }, { { 0xD2, 63 } }, { { 0xD2, 127 } } },
        TypeCase { "channelPressureHalfRange", OutputType::channelPressure, 20, 84, { { 0xD2, 20 } }, { { 0xD2, 52 } }, { { 0xD2, 84 } } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (OutputTypes, FourteenBitControllersStayBelow32AndNrpnSelectsItsParameterWhenItChanges)
{
    OneLayer f;
    f.layer->x.cc = 40;
    // Controller 40 is pulled down to 31, so its LSB partner 32 higher is 63 rather than beyond
    // the 14-bit controller pairs.
    f.setType (f.layer->x, OutputType::cc14);
    f.setType (f.layer->y, OutputType::nrpn);
    // Parameter 16383 is selected as 127, 127. Y at 0.25 later sends 32, 0, which is 4096 of
    // 16383.
    f.layer->y.parameter = 16383;

    EXPECT_EQ (f.generate (0.0f, 0.0f, 0.0f), (Bytes { { 0xB0, 31, 0 }, { 0xB0, 63, 0 },
                                                        { 0xB0, 99, 127 }, { 0xB0, 98, 127 }, { 0xB0, 6, 0 }, { 0xB0, 38, 0 },
                                                        { 0xB0, 23, 0 } }));
    EXPECT_EQ (f.generate (0.0f, 0.25f, 0.0f), (Bytes { { 0xB0, 6, 32 }, { 0xB0, 38, 0 } }));

    // A changed parameter number is selected again before the next value: 5 gives 0, 5.
    f.layer->y.parameter = 5;
    EXPECT_EQ (f.generate (0.0f, 0.5f, 0.0f), (Bytes { { 0xB0, 99, 0 }, { 0xB0, 98, 5 }, { 0xB0, 6, 64 }, { 0xB0, 38, 0 } }));

    // A plain controller 98 to 101 of any output (here the layer's own hit) selects a
    // parameter of its own: the next NRPN value selects its parameter again.
    float hit = 0.0f;

    for (const std::uint8_t selector : { 98, 101 })
    {
        f.layer->hit.cc = selector;
        // The hit flips between 1 and 0, so each pass sends its controller. That message on 98 or
        // 101 overrides the NRPN selection, so Y must select parameter 5 again.
        hit = 1.0f - hit;
        f.generate (0.0f, 0.0f, hit);
        EXPECT_EQ (f.generate (0.0f, 0.5f, hit), (Bytes { { 0xB0, 99, 0 }, { 0xB0, 98, 5 }, { 0xB0, 6, 64 }, { 0xB0, 38, 0 } }))
            << "after controller " << (int) selector;
    }

    // Controller 23 is no selector, so the selection from the last pass still stands and only the
    // data bytes follow.
    f.layer->hit.cc = 23;
    f.generate (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (f.generate (0.0f, 0.5f, 1.0f), (Bytes { { 0xB0, 6, 64 }, { 0xB0, 38, 0 } })) << "another controller selects nothing";
}

//==============================================================================
TEST (OutputCurves, BendTheValueBeforeTheRange)
{
    struct Case
    {
        float v, curve;
        std::uint8_t min, max, expected;
    };

    const Case cases[] = {
        { 0.5f, 0.0f, 0, 127, 63 },     // linear, as before
        { 0.0f, 1.0f, 0, 127, 0 },      // the ends stay where they are
        { 1.0f, 1.0f, 0, 127, 127 },
        { 0.0f, -1.0f, 0, 127, 0 },
        { 1.0f, -1.0f, 0, 127, 127 },
        { 0.5f, 1.0f, 0, 127, 6 },      // exponential: 127 * (e^3 - 1) / (e^6 - 1) = 6.03
        { 0.5f, -1.0f, 0, 127, 120 },   // logarithmic: the mirror image, 127 - 6.03
        { 0.5f, 0.5f, 0, 127, 23 },     // 127 * (e^1.5 - 1) / (e^3 - 1) = 23.0...
        { 0.5f, 1.0f, 127, 0, 120 },    // the range after the curve: inverted, it runs down from 127
        { 0.5f, 1.0f, 100, 110, 100 },  // 100 + 10 * 0.047
    };

    for (const auto& c : cases)
    {
        OutputSettings settings;
        settings.min = c.min;
        settings.max = c.max;
        settings.curve = c.curve;
        // sentValue truncates: 127 - 6.03 = 120.97 gives 120, and 100 + 0.47 gives 100.
        EXPECT_EQ (OutputShaping::sentValue (OutputShaping::position (c.v, settings), OutputType::cc), c.expected)
            << c.v << " with curve " << c.curve << " in " << int (c.min) << ".." << int (c.max);
    }

    // Every curve, from logarithmic to exponential, must never fall as v rises in steps of 0.01.
    for (const auto curve : { -1.0f, -0.3f, 0.0f, 0.6f, 1.0f })
        for (float v = 0.0f; v < 1.0f; v += 0.01f)
            EXPECT_LE (OutputShaping::curved (v, curve), OutputShaping::curved (v + 0.01f, curve)) << "rises with " << curve;
}

//==============================================================================
struct GlideCase
{
    const char* name;
    OutputType type;
    int top;  // the value sent at 1
};

class OutputSmoothing : public testing::TestWithParam<GlideCase>
{
};

TEST_P (OutputSmoothing, GlidesToTheTargetWithinItsTimeAndThenSendsNothing)
{
    // A control tick is 220 samples at 44.1 kHz, about 4.99 ms, so the 500 ms glide spans about
    // 100 ticks.
    constexpr float tickSeconds = 220.0f / 44100.0f;
    OneLayer f;
    f.setType (f.layer->x, GetParam().type);
    f.layer->x.smoothing = 500.0f;
    f.generate (0.0f, 0.0f, 0.0f);

    EXPECT_EQ (f.generate (1.0f, 0.0f, 0.0f), Bytes {}) << "a smoothed output moves at the control ticks";

    const auto valueOf = [&] (const Bytes& messages)
    {
        switch (GetParam().type)
        {
            // cc14 sends its MSB controller first and its LSB second; pitch bend carries its LSB
            // in byte 1 and its MSB in byte 2.
            case OutputType::cc14:      return messages[0][2] * 128 + messages[1][2];
            case OutputType::pitchBend: return messages[0][2] * 128 + messages[0][1];
            default:                    return messages[0][2];
        }
    };

    int last = 0, sends = 0;
    float seconds = 0.0f;

    for (; seconds < 0.5f; seconds += tickSeconds)
    {
        const auto messages = f.tick (tickSeconds);

        if (messages.empty())
            continue;

        const auto value = valueOf (messages);
        EXPECT_GT (value, last) << "it only moves towards the target";
        EXPECT_LE (value, GetParam().top) << "never past it";
        last = value;
        ++sends;
    }

    // After 500 ms the glide must be within one step of the value sent at 1.
    EXPECT_GE (last, GetParam().top - 1) << "within one step after 500 ms";
    EXPECT_GT (sends, 20) << "in many steps";

    Bytes afterwards;

    for (int k = 0; k < 200; ++k)
        for (const auto& m : f.tick (tickSeconds))
            afterwards.push_back (m);

    // Only the final step may still arrive after the loop, and cc14 sends two messages per step.
    EXPECT_LE (afterwards.size(), GetParam().type == OutputType::cc14 ? 2u : 1u) << "at most the last step";
    EXPECT_TRUE (f.tick (tickSeconds).empty());
    EXPECT_FALSE (f.output.controlTick (tickSeconds)) << "nothing is due once it arrived";
}

INSTANTIATE_TEST_SUITE_P (Engine, OutputSmoothing,
                          testing::Values (GlideCase { "cc", OutputType::cc, 127 }, GlideCase { "cc14", OutputType::cc14, 16383 },
                                           GlideCase { "pitchBend", OutputType::pitchBend, 16383 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (OutputSmoothing, ZeroIsOffAndAGlideFollowsANewTarget)
{
    OneLayer f;
    f.generate (0.0f, 0.0f, 0.0f);
    EXPECT_EQ (f.generate (1.0f, 0.0f, 0.0f), (Bytes { { 0xB0, 21, 127 } })) << "no smoothing: at once";

    // With 100 ms smoothing, X heads from 127 back to 0, so after 20 ms it must have sent a value
    // below 127.
    f.layer->x.smoothing = 100.0f;
    f.generate (0.0f, 0.0f, 0.0f);
    f.tick (0.01f);
    const auto halfway = f.tick (0.01f);
    ASSERT_EQ (halfway.size(), 1u);
    EXPECT_LT (halfway[0][2], 127);

    // The target comes back up: the glide turns there, from where it is.
    f.generate (1.0f, 0.0f, 0.0f);
    const auto back = f.tick (0.01f);
    ASSERT_EQ (back.size(), 1u);
    EXPECT_GT (back[0][2], halfway[0][2]);
}

//==============================================================================
TEST (OutputNotes, TheHitGatesANoteThatEndsEveryWayItCan)
{
    OneLayer f;
    f.setType (f.layer->hit, OutputType::note);
    f.layer->hit.cc = 60;
    f.layer->hit.max = 100;
    f.layer->hit.channel = 2;
    // With commonChannel off, the hit uses its own channel 2, giving status bytes 0x91 and 0x81.
    f.layer->commonChannel.value = false;

    EXPECT_EQ (f.generate (0.0f, 0.0f, 0.0f), (Bytes { { 0xB0, 21, 0 }, { 0xB0, 22, 0 } })) << "no note before a touch";
    EXPECT_EQ (f.generate (0.0f, 0.0f, 1.0f), (Bytes { { 0x91, 60, 100 } })) << "touch down: note on at max";
    EXPECT_TRUE (f.output.noteSounding());
    EXPECT_EQ (f.generate (0.0f, 0.0f, 0.0f), (Bytes { { 0x81, 60, 0 } })) << "release";

    f.generate (0.0f, 0.0f, 1.0f);
    // Changing the note number while the note sounds makes controlTick report work due without
    // sending anything itself. The next generate sends the old note's note off.
    f.layer->hit.cc = 62;
    EXPECT_TRUE (f.output.controlTick (0.005f)) << "a sounding note whose number changed is due";
    EXPECT_EQ (f.take(), Bytes {});
    f.output.generate (0);
    EXPECT_EQ (f.take(), (Bytes { { 0x81, 60, 0 } })) << "the old note ends; the new one waits for a touch";
    EXPECT_EQ (f.generate (0.0f, 0.0f, 0.0f), Bytes {});
    EXPECT_EQ (f.generate (0.0f, 0.0f, 1.0f), (Bytes { { 0x91, 62, 100 } }));

    // A scene change: the next player's output ends it, and the held touch starts none.
    LayerMIDIOutput next { f.layer, f.layer, f.stage };
    // With true, continueFrom ends the previous output's sounding note, and the new output starts
    // no note for a touch that is already held.
    next.continueFrom (f.output, true);
    EXPECT_EQ (f.take(), (Bytes { { 0x81, 62, 0 } }));
    next.midiHit.value = 1.0f;
    next.generate (0);
    EXPECT_EQ (f.take(), Bytes {});

    // A rebuild for anything else keeps it sounding; endNotes (a layer that goes) ends it.
    f.generate (0.0f, 0.0f, 0.0f);
    f.generate (0.0f, 0.0f, 1.0f);
    LayerMIDIOutput same { f.layer, f.layer, f.stage };
    // With false, the note carries over and keeps sounding. endNotes ends it, and a second call
    // sends nothing.
    same.continueFrom (f.output, false);
    EXPECT_EQ (f.take(), Bytes {});
    EXPECT_TRUE (same.noteSounding());
    f.output.endNotes (5);
    EXPECT_EQ (f.take(), (Bytes { { 0x81, 62, 0 } }));
    f.output.endNotes (6);
    EXPECT_EQ (f.take(), Bytes {}) << "once";

    f.setType (f.layer->hit, OutputType::cc);
    // Back as a controller, the hit sends on controller 62 and channel 2, the values set above.
    EXPECT_EQ (f.generate (0.0f, 0.0f, 0.0f), (Bytes { { 0xB1, 62, 0 } })) << "back to a controller";
}

} // namespace
} // namespace morvane
