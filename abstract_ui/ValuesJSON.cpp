/*
 * Reads numbers out of JSON documents with range checks before any conversion, so that an
 * unfitting value raises std::out_of_range rather than undefined behaviour. The vector reader
 * builds on the float reader, and from_json on the vector reader. Writing goes the other way,
 * copying the curve under its lock and mapping non-finite floats to 0.
 */
#include "abstract_ui/ValuesJSON.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace AbstractUI
{

namespace
{
    [[noreturn]] void throwDoesNotFit (const nlohmann::json& j, const char* target)
    {
        throw std::out_of_range ("number " + j.dump() + " does not fit " + target);
    }
} // namespace

float floatFromJSON (const nlohmann::json& j)
{
    // Any 64-bit integer lies well inside the float range, so integers and booleans need no check.
    if (j.is_number_integer() || j.is_boolean())
        return j.get<float>();

    const auto d = j.get<double>();

    // For example, 1e39 exceeds the float maximum (about 3.4e38) and throws.
    if (! std::isfinite (d) || std::fabs (d) > static_cast<double> (std::numeric_limits<float>::max()))
        throwDoesNotFit (j, "a 32-bit float");

    return static_cast<float> (d);
}

std::uint64_t unsignedFromJSON (const nlohmann::json& j)
{
    if (j.is_boolean())
        return j.get<bool>() ? 1u : 0u;

    // Unsigned is tested first because the library also counts unsigned numbers as integers, and
    // an unsigned value above the int64 range would read as negative through the signed check.
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>();

    if (j.is_number_integer())
    {
        if (j.get<std::int64_t>() < 0)
            throwDoesNotFit (j, "an unsigned field");

        return j.get<std::uint64_t>();
    }

    // Any value that is neither boolean nor integer is read as a double here.
    const auto d = j.get<double>();

    // 2^64 is exactly representable as a double; every truncation below it converts safely.
    if (! (d >= 0.0 && d < 18446744073709551616.0))
        throwDoesNotFit (j, "an unsigned field");

    // 2.9 gives 2, while -0.5 already threw at the range test; a NaN fails both comparisons and
    // throws too.
    return static_cast<std::uint64_t> (std::trunc (d));
}

std::vector<float> floatVectorFromJSON (const nlohmann::json& j)
{
    if (! j.is_array())
        throw nlohmann::json::type_error::create (302, std::string ("type must be array, but is ") + j.type_name(), &j);

    // The whole array is converted before anything is stored, so an error thrown partway leaves
    // the caller's value untouched.
    std::vector<float> result;
    result.reserve (j.size());

    for (const auto& element : j)
    {
        if (! element.is_number())
            throw nlohmann::json::type_error::create (302, std::string ("type must be number, but is ") + element.type_name(), &element);

        result.push_back (floatFromJSON (element));
    }

    return result;
}

double floatToJSON (float v)
{
    return std::isfinite (v) ? static_cast<double> (v) : 0.0;
}

void to_json (nlohmann::json& j, const FloatVectorValue& value)
{
    std::vector<float> points;
    {
        // The audio thread reads the curve under this lock: hold it for a copy only.
        const std::lock_guard<std::mutex> guard (value.lock);
        points = value.values;
    }

    j = nlohmann::json::array();
    auto& array = j.get_ref<nlohmann::json::array_t&>();
    array.reserve (points.size());

    for (const auto v : points)
        array.emplace_back (floatToJSON (v));
}

void from_json (const nlohmann::json& j, FloatVectorValue& value)
{
    // set() assigns under the lock and then performs the action, and it only runs once the whole
    // array has been read.
    value.set (floatVectorFromJSON (j));
}

} // namespace AbstractUI
