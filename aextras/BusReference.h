#pragma once

#include <cstdint>

namespace AExtras
{

/** One audio channel of a bus for one block. */
struct BusChannel
{
    std::uint64_t numSamples = 0;
    float* samples = nullptr;
};

/** The audio channels of one bus for one block. Owns nothing: whoever builds it keeps
    the channel list alive for the call.
*/
struct BusReference
{
    std::uint64_t numChannels = 0;
    BusChannel* channels = nullptr;
};

} // namespace AExtras
