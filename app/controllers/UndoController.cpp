/*
 * Turns button presses, switch hits, slider drags and pad touches that record or transform into
 * named steps of the shared history, and lets the undo and redo buttons of both pages step back
 * and forth through it. Each control gets two reactions, held in the reactions list. One is
 * subscribed first and begins a step named after the control and keyed by its address. The other
 * is subscribed last and ends that control's step. A step's name is a function called at begin
 * time. When the history reports a change, showHistory refreshes the tooltips and enabled states
 * of the four undo and redo buttons.
 */
#include "app/controllers/UndoController.h"

#include "app/controllers/LayerEditor.h"

#include <tuple>
#include <utility>

namespace morvane
{

namespace
{
    // The captured pointer refers to a string literal from the tables below, which lives for the
    // whole program; a fresh string is built at each begin.
    std::function<std::string()> named (const char* name)
    {
        return [name] { return std::string (name); };
    }
} // namespace

UndoController::UndoController (ControllerData& d)
    : data (d),
      action_undo ([this] { data.history.undo(); }),
      action_redo ([this] { data.history.redo(); }),
      update_history (d.history.changed, [this] { showHistory(); })
{
    auto& m = data.viewModel.mainView;
    auto& s = data.viewModel.setupView;
    // Asked at each begin, so a step on the setup page is named after the value selected at that
    // moment, e.g. "controller" while cc is selected.
    const Name edited = [this] { return editedValueName(); };

    // Labels may repeat (both hold-mode buttons say "hold mode"); the steps still stay apart,
    // because each is ended by its own control's address.
    const std::pair<Button*, const char*> buttons[] {
        { &m.s_holdModeButton, "hold mode" },      { &m.s_loopModeButton, "hold mode" },
        { &m.sceneMoveLeftButton, "move scene" },  { &m.sceneMoveRightButton, "move scene" },
        { &m.sceneRemoveButton, "remove scene" },  { &m.sceneDuplicateButton, "duplicate scene" },
        { &m.sceneInsertButton, "insert scene" },  { &m.retriggerButton, "retrigger" },
        { &m.overrideTransportButton, "override transition" }, { &m.overrideTransitionButton, "override transition" },
        { &m.minInitButton, "min" },               { &m.minMotionButton, "min >" },
        { &m.speedOneButton, "speed" },            { &m.speedMotionButton, "speed >" },
        { &m.maxInitButton, "max" },               { &m.maxMotionButton, "max >" },
        { &m.timingReverseButton, "reverse" },     { &m.timingPingButton, "ping" },
        { &m.timingTriggerButton, "trigger" },     { &m.useSceneButton, "use scene" },
        { &m.timeBaseTempoButton, "tempo" },       { &m.snapActionsButton, "snap actions" },
        { &m.snapLoopButton, "snap loop" },        { &m.centerButton, "center" },
        { &m.applyButton, "apply" },               { &m.motionMoveButton, "move >" },
        { &m.motionRotateButton, "rotate >" },     { &m.motionScaleButton, "scale >" },
        { &m.motionFlipButton, "flip >" },
        { &s.useOneButton, "use one" },            { &s.clearButton, "clear" },
        { &s.layerMoveLeftButton, "move layer" },  { &s.layerMoveRightButton, "move layer" },
        { &s.layerRemoveButton, "remove layer" },  { &s.layerDuplicateButton, "duplicate layer" },
        { &s.layerInsertButton, "insert layer" },
        { &s.overrideChannelButton, "override channel" }, { &s.overrideCommonChannelButton, "override use one" },
        { &s.overrideCcButton, "override controller" },   { &s.overrideTypeButton, "override type" },
        { &s.overrideCurveButton, "override curve" }, { &s.overrideSmoothButton, "override smoothing" },
        { &s.overrideExtraButton, "override" },
    };

    const std::pair<NSwitch*, const char*> switches[] {
        { &m.holdModeSwitch, "hold mode" },           { &m.sceneEnableSwitch, "scene enable" },
        { &m.snapActionsStepSwitch, "snap actions" }, { &m.snapLoopStepSwitch, "snap loop" },
        { &m.startStepSwitch, "min" },                { &m.endStepSwitch, "max" },
    };

    const std::pair<Slider*, const char*> sliders[] {
        { &m.minSlider, "min" },
        { &m.maxSlider, "max" },
        { &m.speedSlider, "speed" },
        { &m.transitionSlider, "transition time" },
        { &m.overrideTimeSlider, "transition time" },
    };

    for (const auto& [button, name] : buttons)
        bracket (*button, named (name));

    for (const auto& [modeSwitch, name] : switches)
        bracket (*modeSwitch, named (name));

    for (const auto& [slider, name] : sliders)
        bracket (*slider, named (name));

    // The same reaction serves both pages, and only a release undoes or redoes.
    for (auto* page : { &m.undoButton, &s.undoButton })
        action_undo.subscribeWithoutUpdateTo (page->released);

    for (auto* page : { &m.redoButton, &s.redoButton })
        action_redo.subscribeWithoutUpdateTo (page->released);

    // These two controls edit whichever value is selected, so they take the edited name rather
    // than a fixed label.
    bracket (s.stepSwitch, edited);
    bracket (s.parameterSlider, edited);
    bracketPad();
}

void UndoController::showHistory()
{
    auto& history = data.history;
    auto& m = data.viewModel.mainView;
    auto& s = data.viewModel.setupView;
    // Both pages show the same history, so each pair of buttons gets identical entries.
    const std::tuple<Button*, bool, std::string> buttons[] {
        { &m.undoButton, history.canUndo(), "undo " + history.undoName() },
        { &s.undoButton, history.canUndo(), "undo " + history.undoName() },
        { &m.redoButton, history.canRedo(), "redo " + history.redoName() },
        { &s.redoButton, history.canRedo(), "redo " + history.redoName() },
    };

    // The tooltip names the step ("undo take"); a disabled button says why it does nothing.
    for (const auto& [button, enabled, tooltip] : buttons)
    {
        button->tooltip = tooltip;

        // Only a real change of enabled state performs enabledChanged. The tooltip is set every
        // time, since the step name can change while the enabled state stays the same.
        if (button->enabled == enabled)
            continue;

        button->enabled = enabled;
        button->enabledChanged.perform();
    }
}

std::string UndoController::editedValueName() const
{
    // Any selection not listed falls back to the general name "setting".
    switch (data.dataModel.setup.layerEditSliderSelection.value.load())
    {
        case LayerEditor::channel: return "channel";
        case LayerEditor::cc:      return "controller";
        case LayerEditor::min:     return "min";
        case LayerEditor::max:     return "max";
        case LayerEditor::hue:     return "hue";
        case LayerEditor::type:    return "type";
        case LayerEditor::curve:   return "curve";
        case LayerEditor::smoothing: return "smoothing";
        default:                   return "setting";
    }
}

AbstractUI::ActionFunction& UndoController::reaction (AbstractUI::ActionFunction::Function fn)
{
    // Each reaction is a separate heap object, so the reference returned stays valid as the vector
    // grows, and its subscriptions last as long as this controller.
    reactions.push_back (std::make_unique<AbstractUI::ActionFunction> (std::move (fn)));
    return *reactions.back();
}

void UndoController::bracket (Button& button, const Name& name)
{
    auto& history = data.history;
    // Begin runs first on both the press and the release, so the step is open before any other
    // reaction changes a value; the end runs last on the release, after every change it caused.
    reaction ([&history, &button, name] { history.begin (name(), &button); }).subscribeFirstTo (button.pressed)->subscribeFirstTo (button.released);
    reaction ([&history, &button] { history.endFor (&button); }).subscribeLastTo (button.released);
}

void UndoController::bracket (NSwitch& modeSwitch, const Name& name)
{
    auto& history = data.history;
    // Same pattern as a button: hitDown and hitUp open the step first, and hitUp closes it last.
    reaction ([&history, &modeSwitch, name] { history.begin (name(), &modeSwitch); })
        .subscribeFirstTo (modeSwitch.hitDown)
        ->subscribeFirstTo (modeSwitch.hitUp);
    reaction ([&history, &modeSwitch] { history.endFor (&modeSwitch); }).subscribeLastTo (modeSwitch.hitUp);
}

/** A drag is one step: it goes on while the slider is touched and ends when it is let go. */
void UndoController::bracket (Slider& slider, const Name& name)
{
    auto& history = data.history;
    // Both valueChanged and valueSet open the step before other reactions run; the touched flag
    // goes along with the step.
    reaction ([&history, &slider, name] { history.begin (name(), &slider, &slider.touched); })
        .subscribeFirstTo (slider.valueChanged)
        ->subscribeFirstTo (slider.valueSet);
    reaction ([&history, &slider] {
        // The touch change at the press leaves the slider touched and ends nothing; only letting
        // go closes the step.
        if (! slider.touched)
            history.endFor (&slider);
    }).subscribeLastTo (slider.touchChanged);
}

/** A touch that records (a take in "loop" or "once") or moves the transform is a step from the
    press, before anything reacts to it, to the release, after everything has.
*/
void UndoController::bracketPad()
{
    auto& pad = data.viewModel.mainView.xyView;

    // At a press the hit is down before the position's first action; a drag goes on in the step.
    reaction ([this, &pad] {
        // Position changes while the pad is not hit open no step.
        if (! pad.touch.hit.value)
            return;

        auto& main = data.dataModel.main;

        // In any mode other than off, the touch moves the transform instead of playing a layer.
        if (main.session.transform.mode.value != 0)
        {
            data.history.begin ("transform", &pad, &pad.touch.hit.value);
            return;
        }

        try
        {
            // With no current scene the lookup throws out_of_range and the touch makes no step;
            // otherwise only hold modes 2 and 3 open a "take".
            const auto mode = main.getCurrentScenePtr()->holdMode.value.load();

            if (mode == 2 || mode == 3)
                data.history.begin ("take", &pad, &pad.touch.hit.value);
        }
        catch (const std::out_of_range&)
        {
        }
    }).subscribeFirstTo (pad.touch.x.action);

    reaction ([this, &pad] {
        // Subscribed last, so the step closes only after every other reaction to the release has
        // run.
        if (! pad.touch.hit.value)
            data.history.endFor (&pad);
    }).subscribeLastTo (pad.touch.hit.action);
}

} // namespace morvane
