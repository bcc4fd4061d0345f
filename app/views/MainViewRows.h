#pragma once

#include "abstract_ui/Action.h"
#include "abstract_ui/AddSpacer.h"
#include "abstract_ui/LayoutElement.h"
#include "abstract_ui/LineLayoutViews.h"
#include "app/views/MainViewModel.h"

#include <memory>
#include <vector>

namespace morvane::View
{

/** The hold-mode switch and the transport buttons that mean something in the current
    scene's hold mode: "once" shows toggle and "+ pause", "loop" trigger, reverse and ping.
    The full arrangement ends the column with "undo" and "redo".
*/
class RowSetup_Transport : public AbstractUI::HorizontalLayoutView
{
public:
    RowSetup_Transport (ViewModel::MainView& mainViewModel, bool full);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement holdModeSwitch;
    AbstractUI::AddSpacer switchGap { this, AbstractUI::LayoutValue::Pixels (8.0f) };
    AbstractUI::LayoutElement toggleButton;
    AbstractUI::LayoutElement pauseButton;
    AbstractUI::LayoutElement triggerButton;
    AbstractUI::AddSpacer triggerGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement reverseButton;
    AbstractUI::LayoutElement pingButton;
    AbstractUI::AddSpacer rest { this, {} };
    AbstractUI::LayoutElement undoButton;
    AbstractUI::AddSpacer undoGap;
    AbstractUI::LayoutElement redoButton;
    /** The reverse button is drawn in greys while ping is on. */
    AbstractUI::SubscribeActionFunction action_enableReverse;
    AbstractUI::SubscribeActionFunction action_enableTransform;
};

/** The setup button, left-aligned; in the wide arrangement followed by the page toggles
    ("timing", "scenes", "transitions", "transform") and the layout button.
*/
class RowSetup_Setup : public AbstractUI::HorizontalLayoutView
{
public:
    RowSetup_Setup (ViewModel::MainView& mainViewModel, bool withPageToggles);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement setupButton;
    std::vector<AbstractUI::LayoutElement> pageToggles;  // the last is the layout button

private:
    std::vector<std::unique_ptr<AbstractUI::AddSpacer>> gaps;
};

/** The control row under the pad: transport, a divider, setup. The full arrangement adds
    "undo", "redo" and the page toggles; its columns keep their widths whichever panels show,
    so that every button stays in reach.
*/
class RowSetup : public AbstractUI::HorizontalLayoutView
{
public:
    explicit RowSetup (ViewModel::MainView& mainViewModel, bool full = false);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement transport;
    AbstractUI::LayoutElement divider;
    AbstractUI::LayoutElement setup;
};

/** The control row of the narrow arrangement: the small hold-mode button and a group of
    small transport buttons and setup.
*/
class MinimalRow_Setup : public AbstractUI::HorizontalLayoutView
{
public:
    /** The small transport buttons of the current hold mode, then setup. */
    class Subgroup : public AbstractUI::HorizontalLayoutView
    {
    public:
        explicit Subgroup (ViewModel::MainView& mainViewModel);

        ViewModel::MainView& model;
        AbstractUI::LayoutElement triggerButton;
        AbstractUI::LayoutElement toggleButton;
        AbstractUI::AddSpacer toggleGap { this, AbstractUI::LayoutValue::Pixels (1.0f) };
        AbstractUI::LayoutElement loopModeButton;
        AbstractUI::LayoutElement pauseButton;
        AbstractUI::AddSpacer pauseGap { this, AbstractUI::LayoutValue::Pixels (1.0f) };
        AbstractUI::LayoutElement setupButton;
        AbstractUI::SubscribeActionFunction action_enableTransform;
    };

    explicit MinimalRow_Setup (ViewModel::MainView& mainViewModel);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement holdModeButton;
    AbstractUI::AddSpacer gap { this, AbstractUI::LayoutValue::Pixels (1.0f) };
    AbstractUI::LayoutElement subgroup;
};

/** The transform button takes part only in the modes that record ("loop", "once"). */
void enableTransformForHoldMode (ViewModel::MainView& model);

} // namespace morvane::View
