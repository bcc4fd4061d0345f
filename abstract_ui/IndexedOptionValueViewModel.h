#pragma once

#include "abstract_ui/Action.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace AbstractUI::ViewModel
{

/** A titled, scrolling list of options of which one may be selected. */
struct IndexedOptionValue
{
    static constexpr std::uint64_t none = std::numeric_limits<std::uint64_t>::max();

    std::string title;
    std::vector<std::string> options;
    std::uint64_t selected = none;
    std::uint64_t rowFontSize = 14;
    std::uint64_t titleFontSize = 14;
    std::uint64_t headerHeight = 20;  // pixels
    std::uint64_t rowHeight = 24;     // pixels
    Action optionsChanged;    // whoever changes the options performs it, on the message thread; the views relayout
    Action selectionChanged;  // the view, after a click on a row
    std::string tooltip;      // what choosing an option does: its tooltip and accessible name
};

} // namespace AbstractUI::ViewModel
