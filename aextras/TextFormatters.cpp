/*
 * Formats a tempo and a duration as display text, truncating their fractional digits rather than
 * rounding them.
 */
#include "aextras/TextFormatters.h"

#include <cmath>
#include <cstdint>

namespace AExtras
{

std::string getTempoString (const float& bpm)
{
    const float x = std::isfinite (bpm) && bpm > 0.0f ? bpm : 0.0f;
    const auto whole = (std::uint64_t) std::floor (x);
    // 121.25 gives 2.5 tenths, which floor truncates to 2, so the result is "121.2 BPM".
    const float tenths = std::fmod (x, 1.0f) * 10.0f;
    const auto decimal = (std::uint64_t) std::floor (tenths);

    if (decimal == 0)
        return std::to_string (whole) + " BPM";

    return std::to_string (whole) + "." + std::to_string (decimal) + " BPM";
}

std::string getTimeString (const float& seconds)
{
    if (! std::isfinite (seconds) || seconds < 0.0f)
        return {};

    // The cast truncates, so 0.2505 s reads "250 ms".
    if (seconds < 1.0f)
        return std::to_string ((std::uint64_t) (seconds * 1000.0f)) + " ms";

    // 1.0625 s gives 6.25 hundredths, truncated to 6; the leading zero makes it "1.06 s" rather
    // than "1.6 s".
    const float hundredths = std::fmod (seconds, 1.0f) * 100.0f;
    const auto fraction = (std::uint64_t) std::floor (hundredths);
    return std::to_string ((std::uint64_t) std::floor (seconds)) + "." + (fraction < 10 ? "0" : "")
         + std::to_string (fraction) + " s";
}

} // namespace AExtras
