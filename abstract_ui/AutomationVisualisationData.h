#pragma once

#include "abstract_ui/Values.h"

#include <mutex>
#include <utility>
#include <vector>

namespace AbstractUI
{

/** The shape of a motion, 128 (x, y) samples, handed from its producer to the pad view. */
struct AutomationVisualisationData
{
    std::mutex lock;
    std::vector<std::pair<float, float>> points = std::vector<std::pair<float, float>> (128);  // guarded by lock
    AtomicBoolValue hasData;
};

} // namespace AbstractUI
