/*
 * Converts output types to and from their stored names and limits a stored byte to a type the
 * given output can send.
 */
#include "app/model/OutputType.h"

namespace morvane
{

const std::array<const char*, outputTypeCount>& outputTypeNames()
{
    static const std::array<const char*, outputTypeCount> names { "cc", "cc 14-bit", "nrpn", "pitch bend",
                                                                  "channel pressure", "note" };
    return names;
}

const char* outputTypeName (OutputType type)
{
    // Index 2 is the hit, which accepts every type, so each known type keeps its own name and only
    // an unknown byte reads as "cc".
    return outputTypeNames()[static_cast<size_t> (limitedOutputType (static_cast<std::uint8_t> (type), 2))];
}

std::optional<OutputType> outputTypeNamed (const std::string& name)
{
    for (size_t k = 0; k < outputTypeCount; ++k)
        if (name == outputTypeNames()[k])
            return static_cast<OutputType> (k);

    return std::nullopt;
}

OutputType limitedOutputType (std::uint8_t stored, size_t output)
{
    // On X or Y the count is 5, so "note" (5) and any higher byte become cc.
    const auto count = static_cast<std::uint8_t> (output == 2 ? outputTypeCount : outputTypeCount - 1);
    return stored < count ? static_cast<OutputType> (stored) : OutputType::cc;
}

} // namespace morvane
