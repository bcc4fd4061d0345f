#pragma once

#include "app/views/RootViewModel.h"

#include <string>
#include <variant>
#include <vector>

namespace morvane::View
{

/** What one widget says about itself: its tooltip, which is also its name for screen readers. */
struct Tooltip
{
    using Widget = std::variant<AbstractUI::ViewModel::Button*,
                                AbstractUI::ViewModel::Slider*,
                                AbstractUI::ViewModel::NSwitch*,
                                AbstractUI::ViewModel::IndexedOptionValue*,
                                ViewModel::XYView*>;

    Widget widget;
    std::string text;
    std::string whenDisabled;           // a button's or slider's instead while disabled: why it does nothing
    bool toggles = false;               // a button whose on-state is a setting
    std::vector<std::string> segments;  // a switch's, one per option
};

/** The tooltips of every widget the two pages and the panels place. */
std::vector<Tooltip> tooltipTable (ViewModel::ViewModel& root);

/** Gives every widget of the table its texts. Message thread. */
void applyTooltips (ViewModel::ViewModel& root);

} // namespace morvane::View
