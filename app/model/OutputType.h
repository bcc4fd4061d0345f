#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace morvane
{

/** The kind of message an output sends. Stored by name; "note" belongs to the hit only. */
enum class OutputType : std::uint8_t
{
    cc,               // "cc": a 7-bit Control Change
    cc14,             // "cc 14-bit": controller n < 32 with its LSB on n + 32, MSB first
    nrpn,             // "nrpn": parameter number on 99/98, value on 6/38
    pitchBend,        // "pitch bend"
    channelPressure,  // "channel pressure"
    note              // "note": note on while the hit is on, note off when it ends
};

constexpr size_t outputTypeCount = 6;
const std::array<const char*, outputTypeCount>& outputTypeNames();
const char* outputTypeName (OutputType type);

/** The type stored under name, or none for a name this version does not know. */
std::optional<OutputType> outputTypeNamed (const std::string& name);

/** The type an output of index (0 X, 1 Y, 2 hit) sends for a stored byte: anything unknown,
    and "note" on X or Y, sends "cc".
*/
OutputType limitedOutputType (std::uint8_t stored, size_t output);

/** Whether the type sends 14-bit values (0..16383) rather than 7-bit ones. */
constexpr bool isFourteenBit (OutputType type)
{
    return type == OutputType::cc14 || type == OutputType::nrpn || type == OutputType::pitchBend;
}

// The ranges of the stored settings; a value outside is limited into them on load.
constexpr float maxCurve = 1.0f;             // curve: -1 (logarithmic) .. 0 (linear) .. 1 (exponential)
constexpr float maxSmoothingMs = 2000.0f;    // smoothing: 0 (off) .. 2000 ms
constexpr std::uint16_t maxParameter = 16383; // an NRPN parameter number
constexpr std::uint8_t maxFourteenBitController = 31; // a 14-bit controller's MSB number

} // namespace morvane
