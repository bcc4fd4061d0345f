#pragma once

#include <string>
#include <vector>

namespace morvane::cli
{

/** morvane-cli render [options]: runs the real processor offline and prints every message it
    generates as "<sample> <status> <data1> <data2>" in two-digit lowercase hexadecimal.
    Returns the process's exit code.
*/
int render (const std::vector<std::string>& arguments);

} // namespace morvane::cli
