#pragma once

#include "abstract_ui/Action.h"
#include "abstract_ui/LayoutElement.h"
#include "abstract_ui/StackLayoutView.h"
#include "app/views/RootViewModel.h"

namespace morvane::View
{

/** The root view: the main page and the setup page stacked, one of them shown.

    Its frame decides the margins (2 pixels in a small window, else 5) and the root view
    model's smallView (performed only when it changes); showSetup decides the page. Message thread.
*/
class Application : public AbstractUI::StackLayoutView
{
public:
    /** A window below either size is small. */
    static constexpr float smallHeight = 160.0f;
    static constexpr float smallWidth = 450.0f;

    explicit Application (ViewModel::ViewModel& rootViewModel);

    void setFrame (const AbstractUI::Frame& newFrame) override;

    ViewModel::ViewModel& viewModel;
    AbstractUI::LayoutElement mainPage;
    AbstractUI::LayoutElement setupPage;
    AbstractUI::ActionFunction action_display;
};

} // namespace morvane::View
