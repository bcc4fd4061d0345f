#pragma once

#include <array>

namespace morvane
{

/** A host parameter's identifier and name. */
struct ParameterIdentity
{
    const char* id;
    const char* name;
};

/** The host parameters in their order. Hosts keep automation by identifier, so these never
    change; they sort in this order as they stand, which is how LV2 hosts list parameters (by
    URI), and they need no escaping in a URI or a Turtle name.
*/
inline constexpr std::array<ParameterIdentity, 9> parameterIdentities { {
    { "p01_valueX", "value X" },
    { "p02_valueY", "value Y" },
    { "p03_valueHit", "value Hit" },
    { "p04_holdMode", "hold mode" },
    { "p05_toggle", "toggle" },
    { "p06_trigger", "trigger" },
    { "p07_reverse", "reverse" },
    { "p08_ping", "ping" },
    { "p09_scene", "scene" },
} };

} // namespace morvane
