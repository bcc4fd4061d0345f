#pragma once

#include "abstract_ui/ButtonViewModel.h"
#include "abstract_ui/LabelViewModel.h"
#include "abstract_ui/NSwitchViewModel.h"
#include "abstract_ui/SliderViewModel.h"
#include "abstract_ui/Values.h"
#include "app/views/XYViewModel.h"

#include <array>

namespace morvane::ViewModel
{

/** The widgets of the main page and its panels, whether a page places them or not.

    Built once with the controller and kept while the editor opens and closes; controllers
    change a member, then perform its notification action. Message thread, except the
    pad's shared members and the atomic values at the end.
*/
struct MainView
{
    using Button = AbstractUI::ViewModel::Button;
    using Label = AbstractUI::ViewModel::Label;
    using NSwitch = AbstractUI::ViewModel::NSwitch;
    using Slider = AbstractUI::ViewModel::Slider;

    /** Builds every widget with its title and settings; the pad's view model first. */
    MainView();

    // Transport and page buttons
    XYView xyView;
    NSwitch holdModeSwitch { { "off", "hold", "loop", "once" } };
    Button reverseButton;
    Button pingButton;
    Button triggerButton;
    Button toggleButton;
    Button pauseButton;
    Button setupButton;
    Button layoutButton;
    Button s_holdModeButton;
    Button s_triggerButton;
    Button s_loopModeButton;
    Button s_setupButton;
    Button s_toggleButton;
    Button s_pauseButton;
    Button transformButton;
    Button consoleButton;
    Button extraButton;
    Button timingButton;
    Button scenesButton;
    Button transitionsButton;

    // Layer and scene navigation, scene editing
    Label numberDisplay;
    NSwitch singleControlSwitch { { "layer", "scene" } };
    Button s_layerSwitchButton;
    Button layerStartButton;
    Button layerMinusButton;
    Button layerPlusButton;
    Button sceneMoveLeftButton;
    Button sceneMoveRightButton;
    Button sceneRemoveButton;
    Button sceneDuplicateButton;
    Button sceneInsertButton;
    Button retriggerButton;
    Button overrideTransportButton;
    Slider overrideTimeSlider;
    Button sceneStartButton;
    Button sceneMinusButton;
    Button scenePlusButton;
    Button overrideTransitionButton;
    Slider transitionSlider;
    NSwitch sceneEnableSwitch { { "active", "prev", "first" } };
    Button jumpButton;
    Button cancelButton;
    Slider gotoSlider;
    Button gotoButton;

    // Timing panel
    Button minInitButton;
    Slider minSlider;
    Button minMotionButton;
    Button speedOneButton;
    Slider speedSlider;
    Button speedMotionButton;
    Button maxInitButton;
    Slider maxSlider;
    Button maxMotionButton;
    Button timingReverseButton;
    Button timingPingButton;
    Button timingTriggerButton;
    Button useSceneButton;
    Button tapButton;
    Slider tempoSlider;
    Button tempoValueButton;
    Button timeBaseTempoButton;
    Button hostTempoButton;
    Button snapActionsButton;
    Label snapActionsLabel;
    NSwitch snapActionsStepSwitch { { "-", "+" } };
    Label snapLoopLabel;
    Button snapLoopButton;
    NSwitch snapLoopStepSwitch { { "-", "+" } };
    Label startLabel;
    NSwitch startStepSwitch { { "<", ">" } };
    Label endLabel;
    NSwitch endStepSwitch { { "<", ">" } };

    // Transform panel
    NSwitch transformModeSwitch { { "off", "move", "rotate & scale", "flip" } };
    Button centerButton;
    Button applyButton;
    Button motionMoveButton;
    Button motionRotateButton;
    Button motionScaleButton;
    Button motionFlipButton;
    Label transformLabel;

    // Monitor panel ("console"): X, Y and hit each with "send" and "mute", the filter (every
    // layer or the current one; "loops" on shows what loops play), then the latest messages,
    // newest first
    // As many as fit beside the pad at 932 x 430 (under it they take four rows of two)
    static constexpr size_t monitorLines = 7;
    Button monitorClearButton;
    Button monitorPauseButton;
    NSwitch monitorLayerSwitch { { "all", "layer" } };
    Button monitorLoopsButton;
    Label monitorDroppedLabel;
    std::array<Label, 3> monitorOutputLabels;
    std::array<Button, 3> monitorSendButtons;
    std::array<Button, 3> monitorMuteButtons;
    std::array<Label, monitorLines> monitorMessageLines;

    // "undo" and "redo", in the full arrangement's control row; the key commands press them
    Button undoButton;
    Button redoButton;

    AbstractUI::AtomicBoolValue displayLayers;
    AbstractUI::AtomicBoolValue displayScenes;
    AbstractUI::AtomicSizeTValue layoutSelection;  // a copy of the session's main view layout

private:
    void initTransportAndPages();
    void initNavigationAndScenes();
    void initTimingPanel();
    void initTransformPanel();
    void initMonitorPanel();
    void finishConstruction();
};

} // namespace morvane::ViewModel
