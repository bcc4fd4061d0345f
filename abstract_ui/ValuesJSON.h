#pragma once

#include "abstract_ui/Values.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace AbstractUI
{

/** Checked number conversions for reading documents.

    Each accepts what the JSON library's own conversion accepts (any number, or a
    boolean as 0 or 1) and throws the library's type error for anything else, but
    never lets a number cause undefined behaviour: a value that does not fit the
    target type throws std::out_of_range instead.
*/

/** A finite number within the range of a 32-bit float. */
float floatFromJSON (const nlohmann::json& j);

/** A number at or above zero whose truncation toward zero fits 64 bits. */
std::uint64_t unsignedFromJSON (const nlohmann::json& j);

/** An array of numbers, each as floatFromJSON. */
std::vector<float> floatVectorFromJSON (const nlohmann::json& j);

/** A float as a document stores it: NaN and infinities, which a reader rejects, become 0. */
double floatToJSON (float v);

/** The curve as an array of floating-point numbers (each as floatToJSON), copied under its
    lock and converted after it is released.
*/
void to_json (nlohmann::json& j, const FloatVectorValue& value);

/** Replaces the curve with the array and performs its action; an error leaves it unchanged. */
void from_json (const nlohmann::json& j, FloatVectorValue& value);

} // namespace AbstractUI
