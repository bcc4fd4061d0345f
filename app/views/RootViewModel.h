#pragma once

#include "abstract_ui/Values.h"
#include "app/views/MainViewModel.h"
#include "app/views/SetupViewModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace morvane::ViewModel
{

/** The editor's view model: which page shows, and the two pages. It lives as long as the
    controller, so a newly opened editor shows the current state at once. Message thread.
*/
struct ViewModel
{
    /** Builds both pages' view models and gives every widget its tooltip. */
    ViewModel();

    struct
    {
        AbstractUI::BoolValue showSetup;    // the setup page is shown instead of the main page
        AbstractUI::BoolValue showMinimal;  // reserved for a minimal page; nothing sets or reads it yet
        AbstractUI::BoolValue smallView;    // the editor shows the small arrangement
    } display;

    MainView mainView;
    SetupView setupView;
    /** This instance's open editor, the parent of its file dialogs; empty while it is closed. */
    juce::Component::SafePointer<juce::Component> dialogParent;
    /** This instance's open file dialog, if any; the editor closes it when it closes. */
    std::unique_ptr<juce::FileChooser> fileChooser;
};

} // namespace morvane::ViewModel
