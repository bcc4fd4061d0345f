#pragma once

#include "abstract_ui/Action.h"
#include "abstract_ui/AddSpacer.h"
#include "abstract_ui/LayoutElement.h"
#include "abstract_ui/LineLayoutViews.h"
#include "app/views/SetupViewModel.h"

namespace morvane::View
{

/** The layers: which one is edited, its place in the list, its colour with the override of
    the main layer's, and the switches that show scene and layer names on the pad.
*/
class RowLayerList : public AbstractUI::HorizontalLayoutView
{
public:
    explicit RowLayerList (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement layerSelectionSlider;
    AbstractUI::AddSpacer sliderGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement moveLeftButton;
    AbstractUI::LayoutElement moveRightButton;
    AbstractUI::LayoutElement removeButton;
    AbstractUI::LayoutElement duplicateButton;
    AbstractUI::LayoutElement insertButton;
    AbstractUI::AddSpacer listGap { this, AbstractUI::LayoutValue::Pixels (8.0f) };
    AbstractUI::LayoutElement colourButton;
    AbstractUI::LayoutElement overrideHueButton;
    AbstractUI::AddSpacer colourGap { this, AbstractUI::LayoutValue::Pixels (8.0f) };
    AbstractUI::LayoutElement enableLabel;
    AbstractUI::LayoutElement enableScenesButton;
    AbstractUI::LayoutElement enableLayersButton;
};

/** The current layer's parameter row: which control, its parameter buttons, each but min and
    max (always the layer's own) with the "!" that overrides the main layer's value, and the
    value slider with its steps. The slider
    shows only while a parameter button (or the colour button) is on.
*/
class Row3LayerCommon : public AbstractUI::HorizontalLayoutView
{
public:
    explicit Row3LayerCommon (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement controlSwitch;
    AbstractUI::AddSpacer switchGap { this, AbstractUI::LayoutValue::Pixels (8.0f) };
    AbstractUI::AddSpacer channelSpace { this, AbstractUI::LayoutValue::Ratio (0.2f) };
    AbstractUI::LayoutElement channelButton;
    AbstractUI::LayoutElement overrideChannelButton;
    AbstractUI::LayoutElement useOneButton;
    AbstractUI::LayoutElement overrideCommonChannelButton;
    AbstractUI::AddSpacer ccSpace { this, AbstractUI::LayoutValue::Ratio (0.2f) };
    AbstractUI::LayoutElement ccButton;
    AbstractUI::LayoutElement overrideCcButton;
    AbstractUI::AddSpacer ccGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement minButton;
    AbstractUI::AddSpacer minGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement maxButton;
    AbstractUI::AddSpacer maxGap { this, AbstractUI::LayoutValue::Pixels (8.0f) };
    AbstractUI::LayoutElement parameterSlider;
    AbstractUI::LayoutElement stepSwitch;
    AbstractUI::ActionFunction update_displaySlider;
};

/** How the selected output sends: its type, curve and smoothing, each with its "!"; they
    share the parameter row's slider and steps.
*/
class RowOutputShaping : public AbstractUI::HorizontalLayoutView
{
public:
    explicit RowOutputShaping (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::AddSpacer indent { this, AbstractUI::LayoutValue::Pixels (104.0f) };
    AbstractUI::LayoutElement typeButton;
    AbstractUI::LayoutElement overrideTypeButton;
    AbstractUI::AddSpacer typeGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement curveButton;
    AbstractUI::LayoutElement overrideCurveButton;
    AbstractUI::AddSpacer curveGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement smoothButton;
    AbstractUI::LayoutElement overrideSmoothButton;
    AbstractUI::AddSpacer rest { this, AbstractUI::LayoutValue::Ratio (1.0f) };
};

/** The manual button and the maker's apps button. */
class RowManualButtons : public AbstractUI::HorizontalLayoutView
{
public:
    explicit RowManualButtons (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement manualButton;
    AbstractUI::AddSpacer gap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement appsButton;
};

/** The project file commands: "import", "export" and "clear", then "undo" and "redo". */
class RowFileButtons : public AbstractUI::HorizontalLayoutView
{
public:
    explicit RowFileButtons (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement fileLabel;
    AbstractUI::LayoutElement importButton;
    AbstractUI::AddSpacer importGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement exportButton;
    AbstractUI::AddSpacer exportGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement clearButton;
    AbstractUI::AddSpacer clearGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement undoButton;
    AbstractUI::AddSpacer undoGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement redoButton;
};

/** The links, the about text, the project files and the button that closes the page. */
class ButtonsColumn : public AbstractUI::VerticalLayoutView
{
public:
    explicit ButtonsColumn (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement manualButtons;
    AbstractUI::AddSpacer topGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement aboutLabel;
    AbstractUI::AddSpacer bottomGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement fileButtons;
    AbstractUI::AddSpacer fileGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement closeButton;
};

/** The MIDI output list (standalone operation only), a divider and the buttons column. */
class Row8MIDIAndButtons : public AbstractUI::HorizontalLayoutView
{
public:
    explicit Row8MIDIAndButtons (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement outputPortList;
    AbstractUI::LayoutElement divider;
    AbstractUI::LayoutElement buttons;
    AbstractUI::ActionFunction update_displayMIDI;
};

/** The setup page: the layer list row, the parameter row and the output's shaping row over the
    output list and the buttons.
*/
class SetupView : public AbstractUI::VerticalLayoutView
{
public:
    explicit SetupView (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement layerListRow;
    AbstractUI::AddSpacer listGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement layerRow;
    AbstractUI::AddSpacer shapingGap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement shapingRow;
    AbstractUI::AddSpacer gap { this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement lowerRow;
};

} // namespace morvane::View
