/*
 * Fills in the main page's widget models once: the constructor runs one init function per group
 * (transport and pages, navigation and scenes, timing, transform, monitor), giving titles and
 * setting up labels and sliders, then finishConstruction applies font sizes, colours, corner
 * styles and step switches across the groups. Only starting values are set here; the controllers
 * change them later.
 */
#include "app/views/MainViewModel.h"

#include "app/views/WidgetSettings.h"

namespace morvane::ViewModel
{

using namespace WidgetSettings;

MainView::MainView()
{
    // finishConstruction must stay last: it adjusts widgets the init functions have set up, such
    // as the transition and go-to sliders made by initSlider.
    initTransportAndPages();
    initNavigationAndScenes();
    initTimingPanel();
    initTransformPanel();
    initMonitorPanel();
    finishConstruction();
}

void MainView::initTransportAndPages()
{
    reverseButton.title = "reverse";
    pingButton.title = "ping";
    triggerButton.title = "trigger";
    toggleButton.title = "toggle";
    pauseButton.title = "+ pause";
    setupButton.title = "setup";
    layoutButton.title = "L1";
    s_holdModeButton.title = "O";
    s_triggerButton.title = "T";
    s_loopModeButton.title = "F";
    s_setupButton.title = "S";
    s_toggleButton.title = "Tg";
    s_pauseButton.title = "+p";
    transformButton.title = "transform";
    undoButton.title = "undo";
    redoButton.title = "redo";
    consoleButton.title = "console";
    extraButton.title = "extra";
    timingButton.title = "timing";
    scenesButton.title = "scenes";
    transitionsButton.title = "transitions";
}

void MainView::initNavigationAndScenes()
{
    initLabel (numberDisplay, "scene: 0\nlayer: 0", 14.0f);
    s_layerSwitchButton.title = "M";
    layerStartButton.title = "<<";
    layerMinusButton.title = "-";
    layerPlusButton.title = "+";
    sceneMoveLeftButton.title = "<";
    sceneMoveRightButton.title = ">";
    sceneRemoveButton.title = "X";
    sceneDuplicateButton.title = "D";
    sceneInsertButton.title = "++";
    retriggerButton.title = "retrigger";
    overrideTransportButton.title = "!";
    initSlider (overrideTimeSlider, 0.0f, 10.0f, 0.0f, "override: 0s");
    sceneStartButton.title = "<<";
    sceneMinusButton.title = "-";
    scenePlusButton.title = "+";
    overrideTransitionButton.title = "!";
    initSlider (transitionSlider, 0.0f, 10.0f, 1.0f, "transition: 1s");
    jumpButton.title = "jump";
    cancelButton.title = "cancel";
    initSlider (gotoSlider, 0.0f, 1.0f, 0.0f, "scene: 1");
    gotoButton.title = "go to";
}

void MainView::initTimingPanel()
{
    minInitButton.title = "init";
    initSlider (minSlider, 0.0f, 1.0f, 0.0f, "min");
    minMotionButton.title = ">";
    speedOneButton.title = "1x";
    initSlider (speedSlider, 0.0f, 4.0f, 1.0f, "speed");
    speedMotionButton.title = ">";
    maxInitButton.title = "init";
    initSlider (maxSlider, 0.0f, 1.0f, 1.0f, "max");
    maxMotionButton.title = ">";
    timingReverseButton.title = "reverse";
    timingPingButton.title = "ping";
    timingTriggerButton.title = "trigger";
    useSceneButton.title = "use scene";
    tapButton.title = "tap";
    initSlider (tempoSlider, 40.0f, 320.0f, 120.0f, "120 BPM");
    tempoValueButton.title = "value";
    timeBaseTempoButton.title = "tempo";
    hostTempoButton.title = "host";
    snapActionsButton.title = "snap actions";
    initLabel (snapActionsLabel, "1/4", 18.0f);
    initLabel (snapLoopLabel, "1/4", 18.0f);
    snapLoopButton.title = "snap loop";
    initLabel (startLabel, "start", 18.0f);
    initLabel (endLabel, "end", 18.0f);
}

void MainView::initTransformPanel()
{
    centerButton.title = "center";
    applyButton.title = "apply";
    motionMoveButton.title = "move >";
    motionRotateButton.title = "rotate >";
    motionScaleButton.title = "scale >";
    motionFlipButton.title = "flip >";
    initLabel (transformLabel, "", 14.0f);
}

void MainView::initMonitorPanel()
{
    monitorClearButton.title = "clear";
    monitorPauseButton.title = "pause";
    monitorLoopsButton.title = "loops";
    // The loops filter is the only monitor button that starts on.
    monitorLoopsButton.on.value = true;
    initLabel (monitorDroppedLabel, "", 14.0f);

    // Output 0 is labelled X, 1 is Y and every later one "hit", so with three outputs index 2 is
    // hit. The loop bound comes from the labels' array and also indexes the send and mute arrays,
    // which have 3 entries too.
    for (size_t output = 0; output < monitorOutputLabels.size(); ++output)
    {
        initLabel (monitorOutputLabels[output], output == 0 ? "X" : (output == 1 ? "Y" : "hit"), 18.0f);
        monitorSendButtons[output].title = "send";
        monitorMuteButtons[output].title = "mute";
    }

    // Every message line starts empty; the controllers fill them.
    for (auto& line : monitorMessageLines)
    {
        initLabel (line, "", 14.0f);
        line.horizontalAlignment = 0;
    }
}

void MainView::finishConstruction()
{
    overrideTimeSlider.fontSize = 18;
    // The transition and go-to sliders get showValue after initSlider made them, and font size 18
    // like the override slider.
    showValue (transitionSlider, 1.0f);
    transitionSlider.fontSize = 18;
    showValue (gotoSlider, 1.0f);
    gotoSlider.fontSize = 18;

    // The mode switches get font 18 here; the four step switches go through makeStepSwitch below
    // instead.
    for (auto* modeSwitch : { &singleControlSwitch, &holdModeSwitch, &sceneEnableSwitch, &transformModeSwitch, &monitorLayerSwitch })
        modeSwitch->fontSize = 18.0f;

    // The full setup button and the strip's "S" share one custom colour, so setup looks alike in
    // every arrangement.
    setCustomColours (setupButton, "0xff85c3c9");
    setCustomColours (s_setupButton, "0xff85c3c9");

    for (auto* slider : { &minSlider, &maxSlider, &speedSlider, &tempoSlider })
        slider->fontSize = 18;

    for (auto* stepSwitch : { &snapActionsStepSwitch, &snapLoopStepSwitch, &startStepSwitch, &endStepSwitch })
        makeStepSwitch (*stepSwitch);

    // Neighbours in a row read as one segmented control.
    reverseButton.cornerStyle = 1;
    // In each pair the first button gets style 1 and the second style 3: reverse and ping, toggle
    // and pause, the timing panel's reverse and ping.
    pingButton.cornerStyle = 3;
    toggleButton.cornerStyle = 1;
    pauseButton.cornerStyle = 3;
    timingReverseButton.cornerStyle = 1;
    timingPingButton.cornerStyle = 3;

    // Used only while the scene editor turns customColours on for these two.
    s_holdModeButton.colour = "0xff909090";
    s_loopModeButton.colour = "0xff909090";

    // Only the three layer navigation buttons get their own off text colour, with customColours
    // on; the scene navigation buttons keep the default colours.
    for (auto* layerButton : { &layerStartButton, &layerMinusButton, &layerPlusButton })
    {
        layerButton->offTextColour = "0xff358389";
        layerButton->customColours = true;
    }
}

} // namespace morvane::ViewModel
