#pragma once

#include <string>

namespace AExtras
{

/** A tempo in beats per minute with one decimal, truncated, and no decimal when it is 0:
    "120 BPM", "121.2 BPM". A negative or non-finite tempo reads as 0.
*/
std::string getTempoString (const float& bpm);

/** A duration in seconds: below one second whole milliseconds ("250 ms"), from one second
    on seconds with two truncated decimals ("1.50 s"); empty below 0 or when not finite.
*/
std::string getTimeString (const float& seconds);

} // namespace AExtras
