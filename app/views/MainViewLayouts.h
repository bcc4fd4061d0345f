#pragma once

#include "abstract_ui/AddSpacer.h"
#include "abstract_ui/LayoutElement.h"
#include "abstract_ui/LineLayoutViews.h"
#include "abstract_ui/SizeSelectingStackViews.h"
#include "abstract_ui/StackLayoutView.h"
#include "app/views/MainViewModel.h"

#include <vector>

namespace morvane::View
{

/** Arrangement for windows at most 50 pixels high: one row of small buttons around the pad.
    The toggle and pause buttons keep no width here.
*/
class Minimal_SmallestMainView : public AbstractUI::HorizontalLayoutView
{
public:
    explicit Minimal_SmallestMainView (ViewModel::MainView& mainViewModel);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement holdModeButton;
    AbstractUI::AddSpacer padGapLeft { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement pad;
    AbstractUI::AddSpacer padGapRight { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement triggerButton;
    AbstractUI::AddSpacer triggerGap { this, AbstractUI::LayoutValue::Pixels (1.0f) };
    AbstractUI::LayoutElement loopModeButton;
    AbstractUI::AddSpacer loopModeGap { this, AbstractUI::LayoutValue::Pixels (1.0f) };
    AbstractUI::LayoutElement toggleButton;
    AbstractUI::AddSpacer toggleGap { this, AbstractUI::LayoutValue::Pixels (0.0f) };
    AbstractUI::LayoutElement pauseButton;
    AbstractUI::AddSpacer pauseGap { this, AbstractUI::LayoutValue::Pixels (0.0f) };
    AbstractUI::LayoutElement setupButton;
};

/** The pad over a control row of 36 pixels; Row is RowSetup or MinimalRow_Setup. */
template <typename Row>
class PadOverRow : public AbstractUI::VerticalLayoutView
{
public:
    explicit PadOverRow (ViewModel::MainView& mainViewModel);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement pad;
    AbstractUI::AddSpacer gap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement row;
};

class RowSetup;
class MinimalRow_Setup;

/** For windows up to 160 pixels high: the pad and the full control row. */
class Medium_MainView : public PadOverRow<RowSetup>
{
public:
    using PadOverRow::PadOverRow;
};

/** For narrow windows: the pad and the small control row. */
class Minimal_MainView : public PadOverRow<MinimalRow_Setup>
{
public:
    using PadOverRow::PadOverRow;
};

/** The pad and, in layout "L2", the open panels in a column to its right. */
class PadBesidePanels : public AbstractUI::HorizontalLayoutView
{
public:
    explicit PadBesidePanels (ViewModel::MainView& mainViewModel);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement pad;
    AbstractUI::LayoutElement panelColumn;
};

/** The panels under the pad, in the order of allPanels: each with lines sharing rows, and with
    a row per line for pages too narrow for that.
*/
struct PanelsUnderThePad
{
    std::vector<AbstractUI::LayoutElement> sharedLines, linePerRow;
};

/** For wide windows: the pad, the open panels and the full control row with the page
    toggles. In layout "L1" the open panels are rows between the pad and the control row;
    in "L2" they are stacked beside the pad. Open panels give way where they do not fit: under
    the pad they leave it at least 160 pixels high, and a panel too wide for its place waits,
    still open, until the page grows.
*/
class MainView : public AbstractUI::VerticalLayoutView
{
    // Its children are placed one by one while it is built; the panels fit once all are there.
    bool built = false;

public:
    static constexpr float minimumPadHeight = 160.0f;

    explicit MainView (ViewModel::MainView& mainViewModel);

    /** The pad's frame, in this arrangement's coordinates. */
    AbstractUI::Frame padFrame() const;

    ViewModel::MainView& model;
    AbstractUI::LayoutElement top;
    AbstractUI::AddSpacer gap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    PanelsUnderThePad panelsUnder;
    AbstractUI::LayoutElement row;
    AbstractUI::ActionFunction update_panels;

    std::vector<AbstractUI::LayoutElement>& panelsBeside();

protected:
    void _layoutViewResized() override;

private:
    void fitPanelsUnder (const AbstractUI::Frame& inner, bool shown);
    void fitPanelsBeside (const AbstractUI::Frame& inner, bool shown);
};

/** Minimal_MainView up to 450 pixels of width, MainView above. */
class MainViewMultiWidth : public AbstractUI::HorizontalSizeSelectingStackView
{
public:
    explicit MainViewMultiWidth (ViewModel::MainView& mainViewModel);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement narrow;
    AbstractUI::LayoutElement wide;
};

/** The strip up to 50 pixels of height, Medium_MainView up to 160, MainViewMultiWidth above. */
class MainViewMultiHeight : public AbstractUI::VerticalSizeSelectingStackView
{
public:
    explicit MainViewMultiHeight (ViewModel::MainView& mainViewModel);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement strip;
    AbstractUI::LayoutElement medium;
    AbstractUI::LayoutElement tall;
};

/** The main page: every arrangement is built at once and the page's size picks one. */
class MainViewLayouts : public AbstractUI::StackLayoutView
{
public:
    explicit MainViewLayouts (ViewModel::MainView& mainViewModel);

    ViewModel::MainView& model;
    AbstractUI::LayoutElement multiHeight;
};

} // namespace morvane::View
