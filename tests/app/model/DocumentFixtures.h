#pragma once

#include <nlohmann/json.hpp>

namespace morvane::test
{

/** The document of a new project. */
nlohmann::json newProjectDocument();

/** A valid document with two layers of three scenes in which every stored value differs from a
    new project's, and no two numbers of one kind are equal, so a field read into the wrong place
    shows up.
*/
nlohmann::json nonDefaultDocument();

} // namespace morvane::test
