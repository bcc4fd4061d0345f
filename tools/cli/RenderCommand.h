#pragma once

#include <string>
#include <vector>

namespace morvane::cli
{

/** morvane-cli render [options]: runs the real processor offline and prints every message it
    sends as "<sample> <status> <data1> <data2>" (one data byte for a Program Change) in
    two-digit lowercase hexadecimal.
    Returns the process's exit code.
*/
int render (const std::vector<std::string>& arguments);

} // namespace morvane::cli
