#pragma once

#include "aextras/TimedRawMIDIData.h"
#include "app/model/Layer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morvane
{

/** Builds one layer's Control Changes: a message for each of X, Y and hit whose 7-bit value
    differs from the one last considered. Channels and controller numbers that the layer does
    not override come from the common (first) layer.
*/
class LayerMIDIOutput
{
public:
    /** Room reserved for the messages of one block, so that generating them does not allocate. */
    static constexpr size_t reservedMessages = 512;

    /** Starts from the layer's outputs as they are. */
    LayerMIDIOutput (std::shared_ptr<Layer> commonLayer, std::shared_ptr<Layer> layer);

    /** Takes over the value bytes that the layer's previous output sent last, so that a rebuilt
        player sends only what changed.
    */
    void continueFrom (const LayerMIDIOutput& previous);

    /** Appends the messages whose value byte changed, stamped with sampleIndex. Audio thread. */
    void generate (std::uint64_t sampleIndex);

    /** Appends output's (0 X, 1 Y, 2 hit) last value once more, marked resent; nothing before
        the output sent a first value. Audio thread.
    */
    void resend (size_t output, std::uint64_t sampleIndex);

    AbstractUI::AtomicFloatValue midiX;
    AbstractUI::AtomicFloatValue midiY;
    AbstractUI::AtomicFloatValue midiHit;
    std::shared_ptr<Layer> commonLayer;
    std::shared_ptr<Layer> layer;
    std::vector<AExtras::TimedRawMIDIData> messages;
    std::uint8_t lastX = 0xFF;
    std::uint8_t lastY = 0xFF;
    std::uint8_t lastHit = 0xFF;
};

/** The 7-bit value of v scaled between min and max; limited to the range they span and to 0..127. */
std::uint8_t controlValueByte (float v, std::uint8_t min, std::uint8_t max);

} // namespace morvane
