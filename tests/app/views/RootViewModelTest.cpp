/*
 * Builds ControllerData with false and checks that its view model starts with all three display
 * flags off and carries the main and setup views' default titles.
 */
#include "app/controllers/ControllerData.h"

#include <gtest/gtest.h>

namespace morvane
{

TEST (RootViewModel, ControllerDataHoldsTheEditorsViewModelWithEveryPageFlagOff)
{
    const ControllerData data (false);
    const auto& viewModel = data.viewModel;

    EXPECT_FALSE (viewModel.display.showSetup.value);
    EXPECT_FALSE (viewModel.display.showMinimal.value);
    EXPECT_FALSE (viewModel.display.smallView.value);
    EXPECT_EQ (viewModel.mainView.layoutButton.title, "L1");
    EXPECT_EQ (viewModel.setupView.outputPortList.title, "midi output");
}

} // namespace morvane
