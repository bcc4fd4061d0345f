#pragma once

#include "app/views/RootViewModel.h"

#include <string>
#include <variant>
#include <vector>

namespace morvane::cli
{

/** A button, switch or slider of the main or setup page, named by its view-model member. */
struct Widget
{
    std::string name;
    std::variant<AbstractUI::ViewModel::Button*, AbstractUI::ViewModel::NSwitch*, AbstractUI::ViewModel::Slider*> model;
};

/** Every widget a user can hit on the two pages, main page first, in member order. */
std::vector<Widget> widgetsOf (ViewModel::ViewModel& viewModel);

} // namespace morvane::cli
