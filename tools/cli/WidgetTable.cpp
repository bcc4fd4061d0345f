/*
 * Lists, in a fixed order, every hittable widget of a given ViewModel's main and setup views, each
 * with its member name. Each entry pairs the member's spelling, made by the macro, with a pointer
 * to that member, and the member's type picks the variant alternative. A member that is not a
 * Button, NSwitch or Slider therefore fails to compile here. The pointers are valid only as long
 * as the ViewModel passed in; parseEvents uses its list for names and switch sizes, EventPlayer
 * keeps one for its own model.
 */
#include "WidgetTable.h"

namespace morvane::cli
{

// #member spells the argument text as written, so an array element is named with its index, for
// example "monitorSendButtons[0]", and a script's widget key must match that exactly.
#define MORVANE_WIDGET(view, member) Widget { #member, &view.member }

// Lookups elsewhere take the first entry with a matching name, so a name present on both pages
// would reach only the main page's widget, which is listed first.
std::vector<Widget> widgetsOf (ViewModel::ViewModel& viewModel)
{
    // Short aliases keep the table readable; m is the main view and s the setup view.
    auto& m = viewModel.mainView;
    auto& s = viewModel.setupView;

    // Each braced entry builds a Widget whose variant is initialised from the member's pointer
    // type; adding a hittable widget means adding one entry, and its name becomes valid in scripts
    // at once.
    return {
        MORVANE_WIDGET (m, holdModeSwitch), MORVANE_WIDGET (m, reverseButton), MORVANE_WIDGET (m, pingButton),
        MORVANE_WIDGET (m, triggerButton), MORVANE_WIDGET (m, toggleButton), MORVANE_WIDGET (m, pauseButton),
        MORVANE_WIDGET (m, setupButton), MORVANE_WIDGET (m, layoutButton), MORVANE_WIDGET (m, s_holdModeButton),
        MORVANE_WIDGET (m, s_triggerButton), MORVANE_WIDGET (m, s_loopModeButton), MORVANE_WIDGET (m, s_setupButton),
        MORVANE_WIDGET (m, s_toggleButton), MORVANE_WIDGET (m, s_pauseButton), MORVANE_WIDGET (m, transformButton),
        MORVANE_WIDGET (m, consoleButton), MORVANE_WIDGET (m, extraButton), MORVANE_WIDGET (m, timingButton),
        MORVANE_WIDGET (m, scenesButton), MORVANE_WIDGET (m, transitionsButton), MORVANE_WIDGET (m, singleControlSwitch),
        MORVANE_WIDGET (m, s_layerSwitchButton), MORVANE_WIDGET (m, layerStartButton), MORVANE_WIDGET (m, layerMinusButton),
        MORVANE_WIDGET (m, layerPlusButton), MORVANE_WIDGET (m, sceneMoveLeftButton), MORVANE_WIDGET (m, sceneMoveRightButton),
        MORVANE_WIDGET (m, sceneRemoveButton), MORVANE_WIDGET (m, sceneDuplicateButton), MORVANE_WIDGET (m, sceneInsertButton),
        MORVANE_WIDGET (m, retriggerButton), MORVANE_WIDGET (m, overrideTransportButton), MORVANE_WIDGET (m, overrideTimeSlider),
        MORVANE_WIDGET (m, sceneStartButton), MORVANE_WIDGET (m, sceneMinusButton), MORVANE_WIDGET (m, scenePlusButton),
        MORVANE_WIDGET (m, overrideTransitionButton), MORVANE_WIDGET (m, transitionSlider), MORVANE_WIDGET (m, sceneEnableSwitch),
        MORVANE_WIDGET (m, jumpButton), MORVANE_WIDGET (m, cancelButton), MORVANE_WIDGET (m, gotoSlider),
        MORVANE_WIDGET (m, gotoButton), MORVANE_WIDGET (m, minInitButton), MORVANE_WIDGET (m, minSlider),
        MORVANE_WIDGET (m, minMotionButton), MORVANE_WIDGET (m, speedOneButton), MORVANE_WIDGET (m, speedSlider),
        MORVANE_WIDGET (m, speedMotionButton), MORVANE_WIDGET (m, maxInitButton), MORVANE_WIDGET (m, maxSlider),
        MORVANE_WIDGET (m, maxMotionButton), MORVANE_WIDGET (m, timingReverseButton), MORVANE_WIDGET (m, timingPingButton),
        MORVANE_WIDGET (m, timingTriggerButton), MORVANE_WIDGET (m, useSceneButton), MORVANE_WIDGET (m, tapButton),
        MORVANE_WIDGET (m, tempoSlider), MORVANE_WIDGET (m, tempoValueButton), MORVANE_WIDGET (m, timeBaseTempoButton),
        MORVANE_WIDGET (m, hostTempoButton), MORVANE_WIDGET (m, snapActionsButton), MORVANE_WIDGET (m, snapActionsStepSwitch),
        MORVANE_WIDGET (m, snapLoopButton), MORVANE_WIDGET (m, snapLoopStepSwitch), MORVANE_WIDGET (m, startStepSwitch),
        MORVANE_WIDGET (m, endStepSwitch), MORVANE_WIDGET (m, transformModeSwitch), MORVANE_WIDGET (m, centerButton),
        MORVANE_WIDGET (m, applyButton), MORVANE_WIDGET (m, motionMoveButton), MORVANE_WIDGET (m, motionRotateButton),
        MORVANE_WIDGET (m, motionScaleButton), MORVANE_WIDGET (m, motionFlipButton), MORVANE_WIDGET (m, undoButton),
        MORVANE_WIDGET (m, redoButton), MORVANE_WIDGET (m, monitorClearButton), MORVANE_WIDGET (m, monitorPauseButton),
        MORVANE_WIDGET (m, monitorLayerSwitch), MORVANE_WIDGET (m, monitorLoopsButton),
        MORVANE_WIDGET (m, monitorSendButtons[0]), MORVANE_WIDGET (m, monitorSendButtons[1]),
        MORVANE_WIDGET (m, monitorSendButtons[2]), MORVANE_WIDGET (m, monitorMuteButtons[0]),
        MORVANE_WIDGET (m, monitorMuteButtons[1]), MORVANE_WIDGET (m, monitorMuteButtons[2]),

        MORVANE_WIDGET (s, controlSwitch), MORVANE_WIDGET (s, channelButton), MORVANE_WIDGET (s, useOneButton),
        MORVANE_WIDGET (s, ccButton), MORVANE_WIDGET (s, minButton), MORVANE_WIDGET (s, maxButton),
        MORVANE_WIDGET (s, typeButton), MORVANE_WIDGET (s, curveButton), MORVANE_WIDGET (s, smoothButton),
        MORVANE_WIDGET (s, parameterSlider), MORVANE_WIDGET (s, stepSwitch), MORVANE_WIDGET (s, secondSlider),
        MORVANE_WIDGET (s, colourButton), MORVANE_WIDGET (s, outputGroupStepSwitch), MORVANE_WIDGET (s, importButton),
        MORVANE_WIDGET (s, exportButton), MORVANE_WIDGET (s, clearButton), MORVANE_WIDGET (s, enableScenesButton),
        MORVANE_WIDGET (s, enableLayersButton), MORVANE_WIDGET (s, outputGroupsButton), MORVANE_WIDGET (s, layerMoveLeftButton),
        MORVANE_WIDGET (s, layerMoveRightButton), MORVANE_WIDGET (s, layerRemoveButton), MORVANE_WIDGET (s, layerDuplicateButton),
        MORVANE_WIDGET (s, layerInsertButton), MORVANE_WIDGET (s, layerSelectionSlider),
        MORVANE_WIDGET (s, overrideChannelButton), MORVANE_WIDGET (s, overrideCommonChannelButton),
        MORVANE_WIDGET (s, overrideCcButton),
        MORVANE_WIDGET (s, overrideTypeButton), MORVANE_WIDGET (s, overrideCurveButton), MORVANE_WIDGET (s, overrideSmoothButton),
        MORVANE_WIDGET (s, overrideExtraButton), MORVANE_WIDGET (s, manualButton), MORVANE_WIDGET (s, appsButton),
        MORVANE_WIDGET (s, closeButton), MORVANE_WIDGET (s, pageUpButton), MORVANE_WIDGET (s, pageDownButton),
    };
}

#undef MORVANE_WIDGET

} // namespace morvane::cli
