#pragma once

#include "abstract_ui/Action.h"

#include <cstdint>
#include <string>

namespace AbstractUI::ViewModel
{

/** One line of text. Alignments: 0 left or top, 1 centre, 2 right or bottom. */
struct Label
{
    std::string text;
    float fontSize = 14.0f;
    std::int32_t horizontalAlignment = 1;
    std::int32_t verticalAlignment = 1;
    Action changed;  // whoever changes the label performs it; the view repaints
};

} // namespace AbstractUI::ViewModel
