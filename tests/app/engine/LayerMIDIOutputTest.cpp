/*
 * Tests how layer outputs become MIDI control changes. controlValueByte maps a value between a
 * minimum and a maximum byte. The TwoLayers fixture gives a LayerMIDIOutput a first layer, whose
 * addresses the second falls back to, and an OutputStage that records what it sends. Each generate
 * call sets the three values, runs one generation at sample 9 and returns the bytes that were
 * sent.
 */
#include "app/engine/LayerMIDIOutput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvane
{
namespace
{

// A value is scaled from min to max, limited to that span, truncated and kept within 0..127.
TEST (ControlValueByte, ScalesLimitsAndTruncates)
{
    struct Case
    {
        float v;
        std::uint8_t min, max, expected;
    };

    const Case cases[] = {
        { 0.5f, 0, 127, 63 },     // 63.5 truncated
        { 1.0f, 0, 127, 127 },
        { 1.2f, 0, 127, 127 },    // limited to max
        { -0.1f, 0, 127, 0 },
        { 0.25f, 100, 20, 80 },   // min above max: 100 + (20 - 100) * 0.25
        { 1.0f, 100, 20, 20 },
        { 2.0f, 100, 20, 20 },
        { 1.0f, 0, 255, 127 },    // a bound above 127 never leaves the data byte range
        { std::nanf (""), 10, 90, 10 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (controlValueByte (c.v, c.min, c.max), c.expected) << c.v << " in " << int (c.min) << ".." << int (c.max);
}

struct TwoLayers : testing::Test
{
    // Clears the stage first, so only this generation's messages are returned.
    std::vector<std::array<std::uint8_t, 3>> generate (float x, float y, float hit)
    {
        output.midiX.value = x;
        output.midiY.value = y;
        output.midiHit.value = hit;
        stage.messages.clear();
        // 9 is the sample time that every message must carry, as checked below.
        output.generate (9);

        std::vector<std::array<std::uint8_t, 3>> bytes;

        for (const auto& m : stage.messages)
        {
            EXPECT_EQ (m.time, 9u);
            bytes.push_back (m.bytes);
        }

        return bytes;
    }

    std::shared_ptr<Layer> first = std::make_shared<Layer>();
    std::shared_ptr<Layer> second = std::make_shared<Layer>();
    MessageMonitor monitor;
    // The stage records messages in its messages list and also reports to the monitor.
    OutputStage stage { monitor };
    LayerMIDIOutput output { first, second, stage };
};

TEST_F (TwoLayers, FirstGenerationSendsAllThreeThenOnlyChangedBytes)
{
    using Bytes = std::vector<std::array<std::uint8_t, 3>>;

    // The first generation sends all three on channel 1: 0.5 × 127 = 63.5 becomes 63, and 0
    // becomes 0.
    EXPECT_EQ (generate (0.5f, 0.0f, 0.0f), (Bytes { { 0xB0, 21, 63 }, { 0xB0, 22, 0 }, { 0xB0, 23, 0 } }));
    // 0.501 × 127 = 63.6, still 63, so nothing is sent.
    EXPECT_EQ (generate (0.501f, 0.0f, 0.0f), Bytes {}) << "same byte, no message";

    second->x.channel = 5;
    second->x.override_channel.value = true;
    EXPECT_EQ (generate (0.501f, 0.0f, 0.0f), Bytes {}) << "a new address alone sends nothing";
    EXPECT_EQ (generate (0.501f, 0.0f, 1.0f), (Bytes { { 0xB0, 23, 127 } }));
    // X now reaches 127 on channel 5, which sets the status low nibble to 4: 0xB4.
    EXPECT_EQ (generate (1.0f, 0.0f, 1.0f), (Bytes { { 0xB4, 21, 127 } }));
}

TEST_F (TwoLayers, AddressesFallBackToTheCommonLayer)
{
    first->x.channel = 3;
    first->y.channel = 4;
    first->hit.channel = 6;
    first->x.cc = 70;
    second->y.cc = 99;
    // Only the second layer's cc is set for Y, without an override, so it does not take effect.
    second->commonChannel.value = false;

    auto bytes = generate (0.0f, 0.0f, 0.0f);
    // Without overrides, X uses the first layer's channel 3, which gives 0xB2.
    EXPECT_EQ (bytes[0], (std::array<std::uint8_t, 3> { 0xB2, 70, 0 })) << "X: the common layer's channel and cc";
    EXPECT_EQ (bytes[1], (std::array<std::uint8_t, 3> { 0xB3, 22, 0 })) << "Y: the common layer's Y channel";
    // The hit uses the first layer's channel 6, which gives 0xB5.
    EXPECT_EQ (bytes[2], (std::array<std::uint8_t, 3> { 0xB5, 23, 0 }));

    second->commonChannel.value = true;
    second->y.override_cc.value = true;
    bytes = generate (1.0f, 1.0f, 1.0f);
    // The Y override makes cc 99 apply.
    EXPECT_EQ (bytes[1], (std::array<std::uint8_t, 3> { 0xB2, 99, 127 })) << "commonChannel: Y on the common X channel";
    EXPECT_EQ (bytes[2][0], 0xB2);

    second->override_commonChannel.value = true;
    second->x.override_channel.value = true;
    second->x.channel = 9;
    bytes = generate (0.0f, 0.0f, 0.0f);
    // Channel 9 gives the low nibble 8.
    EXPECT_EQ (bytes[1][0], 0xB8) << "Y and hit follow the layer's own X channel";
    EXPECT_EQ (bytes[2][0], 0xB8);
}

TEST_F (TwoLayers, OutOfRangeAddressesStillMakeControlChanges)
{
    second->x.override_channel.value = true;
    second->x.channel = 0;
    second->y.override_channel.value = true;
    second->y.channel = 200;
    second->hit.override_cc.value = true;
    second->hit.cc = 255;
    second->commonChannel.value = false;

    const auto bytes = generate (0.0f, 0.0f, 0.0f);
    EXPECT_EQ (bytes[0][0], 0xB0) << "channel 0 counts as 1";
    EXPECT_EQ (bytes[1][0], 0xBF) << "channels above 16 count as 16";
    // cc 255 is limited to 127.
    EXPECT_EQ (bytes[2][1], 127);
}

} // namespace
} // namespace morvane
