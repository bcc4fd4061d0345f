#include "app/views/Application.h"

#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/JUCEImplementation.h"
#include "app/views/LayoutPlacement.h"
#include "app/views/MainViewLayouts.h"
#include "app/views/SetupViewLayout.h"

namespace morvane::View
{

Application::Application (ViewModel::ViewModel& rootViewModel)
    : viewModel (rootViewModel)
    , mainPage (place (*this, new MainViewLayouts (viewModel.mainView), {}))
    , setupPage (place (*this, new SetupView (viewModel.setupView), {}))
    , action_display ([this] { displaySubview (viewModel.display.showSetup.value ? *setupPage.view : *mainPage.view); })
{
    AbstractUI::JUCEImplementation context;
    context.fnPaint = [] (juce::Component&, juce::Graphics& g) { g.fillAll (AbstractUI::ColorScheme::instance()->background); };
    setImplementationContext (context);

    action_display.subscribeTo (viewModel.display.showSetup.action);
}

void Application::setFrame (const AbstractUI::Frame& newFrame)
{
    const bool small = newFrame.height < smallHeight || newFrame.width < smallWidth;
    const float margin = small ? 2.0f : 5.0f;

    {
        // The pages are laid out once, inside the new margins.
        const std::lock_guard<std::mutex> guard (layoutLock);
        margins = { margin, margin, margin, margin };
    }

    StackLayoutView::setFrame (newFrame);

    // Only a change: every observer of the arrangement would react to each resize step. An
    // empty frame (a window not sized yet) is no arrangement at all.
    const bool sized = newFrame.width > 0.0f && newFrame.height > 0.0f;

    if (sized && small != viewModel.display.smallView.value)
        viewModel.display.smallView.set (small);
}

} // namespace morvane::View
