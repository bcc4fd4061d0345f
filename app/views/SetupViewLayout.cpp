#include "app/views/SetupViewLayout.h"

#include "abstract_ui/IndexedOptionValueView.h"
#include "abstract_ui/LabelView.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SliderView.h"
#include "abstract_ui/VLineView.h"
#include "app/views/LayoutPlacement.h"

namespace morvane::View
{

using AbstractUI::LayoutValue;

namespace
{
    constexpr float listButton = 36.0f;
    constexpr float overrideButton = 28.0f;
    /** Room for a value the layer follows, such as "cc: 127 (main)". */
    constexpr float followedButton = 112.0f;
} // namespace

RowLayerList::RowLayerList (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , layerSelectionSlider (place (*this, new AbstractUI::View::Slider (model.layerSelectionSlider), LayoutValue::Ratio (1.0f)))
    , moveLeftButton (placeButton (*this, model.layerMoveLeftButton, LayoutValue::Pixels (listButton)))
    , moveRightButton (placeButton (*this, model.layerMoveRightButton, LayoutValue::Pixels (listButton)))
    , removeButton (placeButton (*this, model.layerRemoveButton, LayoutValue::Pixels (listButton)))
    , duplicateButton (placeButton (*this, model.layerDuplicateButton, LayoutValue::Pixels (listButton)))
    , insertButton (placeButton (*this, model.layerInsertButton, LayoutValue::Pixels (listButton)))
    , colourButton (placeButton (*this, model.colourButton, LayoutValue::Pixels (112.0f)))
    , overrideHueButton (placeButton (*this, model.overrideHueButton, LayoutValue::Pixels (overrideButton)))
    , enableLabel (place (*this, new AbstractUI::View::Label (model.enableLabel), LayoutValue::Pixels (72.0f)))
    , enableScenesButton (placeButton (*this, model.enableScenesButton, LayoutValue::Pixels (72.0f)))
    , enableLayersButton (placeButton (*this, model.enableLayersButton, LayoutValue::Pixels (72.0f)))
{
}

Row3LayerCommon::Row3LayerCommon (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , controlSwitch (place (*this, new AbstractUI::View::NSwitch (model.controlSwitch), LayoutValue::Pixels (96.0f)))
    , channelButton (placeButton (*this, model.channelButton, LayoutValue::Pixels (followedButton)))
    , overrideChannelButton (placeButton (*this, model.overrideChannelButton, LayoutValue::Pixels (overrideButton)))
    , useOneButton (placeButton (*this, model.useOneButton, LayoutValue::Pixels (72.0f)))
    , overrideCommonChannelButton (placeButton (*this, model.overrideCommonChannelButton, LayoutValue::Pixels (overrideButton)))
    , ccButton (placeButton (*this, model.ccButton, LayoutValue::Pixels (followedButton)))
    , overrideCcButton (placeButton (*this, model.overrideCcButton, LayoutValue::Pixels (overrideButton)))
    , minButton (placeButton (*this, model.minButton, LayoutValue::Pixels (64.0f)))
    , maxButton (placeButton (*this, model.maxButton, LayoutValue::Pixels (64.0f)))
    , parameterSlider (place (*this, new AbstractUI::View::Slider (model.parameterSlider), LayoutValue::Ratio (4.0f)))
    , stepSwitch (place (*this, new AbstractUI::View::NSwitch (model.stepSwitch), LayoutValue::Pixels (64.0f)))
    , update_displaySlider ([this]
                            {
                                const bool anyOn = model.ccButton.on.value || model.channelButton.on.value
                                                   || model.minButton.on.value || model.maxButton.on.value
                                                   || model.colourButton.on.value || model.typeButton.on.value
                                                   || model.curveButton.on.value || model.smoothButton.on.value;
                                parameterSlider.view->setVisible (anyOn);
                            })
{
    update_displaySlider.subscribeTo ({ &model.channelButton.on.action, &model.ccButton.on.action, &model.minButton.on.action,
                                        &model.maxButton.on.action, &model.colourButton.on.action, &model.typeButton.on.action,
                                        &model.curveButton.on.action, &model.smoothButton.on.action });
}

RowOutputShaping::RowOutputShaping (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , typeButton (placeButton (*this, model.typeButton, LayoutValue::Pixels (184.0f)))
    , overrideTypeButton (placeButton (*this, model.overrideTypeButton, LayoutValue::Pixels (overrideButton)))
    , curveButton (placeButton (*this, model.curveButton, LayoutValue::Pixels (120.0f)))
    , overrideCurveButton (placeButton (*this, model.overrideCurveButton, LayoutValue::Pixels (overrideButton)))
    , smoothButton (placeButton (*this, model.smoothButton, LayoutValue::Pixels (136.0f)))
    , overrideSmoothButton (placeButton (*this, model.overrideSmoothButton, LayoutValue::Pixels (overrideButton)))
{
}

RowManualButtons::RowManualButtons (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , manualButton (placeButton (*this, model.manualButton, LayoutValue::Ratio (1.0f)))
    , appsButton (placeButton (*this, model.appsButton, LayoutValue::Ratio (2.0f)))
{
}

RowFileButtons::RowFileButtons (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , fileLabel (place (*this, new AbstractUI::View::Label (model.fileLabel), LayoutValue::Ratio (1.0f)))
    , importButton (placeButton (*this, model.importButton, LayoutValue::Ratio (1.0f)))
    , exportButton (placeButton (*this, model.exportButton, LayoutValue::Ratio (1.0f)))
    , clearButton (placeButton (*this, model.clearButton, LayoutValue::Ratio (1.0f)))
    , undoButton (placeButton (*this, model.undoButton, LayoutValue::Ratio (1.0f)))
    , redoButton (placeButton (*this, model.redoButton, LayoutValue::Ratio (1.0f)))
{
}

ButtonsColumn::ButtonsColumn (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , manualButtons (place (*this, new RowManualButtons (model), LayoutValue::Pixels (36.0f)))
    , aboutLabel (place (*this, new AbstractUI::View::Label (model.aboutLabel), LayoutValue::Ratio (1.0f)))
    , fileButtons (place (*this, new RowFileButtons (model), LayoutValue::Pixels (36.0f)))
    , closeButton (placeButton (*this, model.closeButton, LayoutValue::Pixels (36.0f)))
{
}

Row8MIDIAndButtons::Row8MIDIAndButtons (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , outputPortList (place (*this, new AbstractUI::View::IndexedOptionValue (model.outputPortList), LayoutValue::Ratio (1.0f)))
    , divider (place (*this, new AbstractUI::View::VLine(), LayoutValue::Pixels (8.0f)))
    , buttons (place (*this, new ButtonsColumn (model), LayoutValue::Ratio (1.0f)))
    , update_displayMIDI ([this]
                          {
                              // Without the list (in a plug-in) the buttons take the whole row.
                              const bool shown = model.displayMIDI.value;
                              outputPortList.view->setVisible (shown);
                              divider.view->setVisible (shown);
                              outputPortList.setLayoutValue (shown ? LayoutValue::Ratio (1.0f) : LayoutValue::Pixels (0.0f));
                              divider.setLayoutValue (LayoutValue::Pixels (shown ? 8.0f : 0.0f));
                          })
{
    update_displayMIDI.subscribeTo (model.displayMIDI.action);
}

SetupView::SetupView (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , layerListRow (place (*this, new RowLayerList (model), LayoutValue::Pixels (36.0f)))
    , layerRow (place (*this, new Row3LayerCommon (model), LayoutValue::Pixels (36.0f)))
    , shapingRow (place (*this, new RowOutputShaping (model), LayoutValue::Pixels (36.0f)))
    , lowerRow (place (*this, new Row8MIDIAndButtons (model), LayoutValue::Ratio (1.0f)))
{
}

} // namespace morvane::View
