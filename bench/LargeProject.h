#pragma once

#include "app/model/DataModel.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

/** The large project the document benchmarks share: 8 layers × 8 scenes, every scene with X
    and Y motions of 3,600 points (about 27 MiB of text).
*/
namespace morvane::bench
{
/** A new copy, for a benchmark that changes it. */
std::unique_ptr<DataModel> makeLargeProject();

/** One copy built at the first call, with its document and text. */
const DataModel& largeProject();
const nlohmann::json& largeDocument();
const std::string& largeText();
} // namespace morvane::bench
