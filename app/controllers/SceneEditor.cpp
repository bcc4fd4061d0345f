/*
 * Connects one edited scene of a layer to the main view's widgets. The constructor builds the
 * helper controllers and the reaction objects, and subscribeReactions attaches them to buttons and
 * scene values. Presses go through act, which hands a loop action to SnappedActions for the next
 * grid line when snapping applies and performs it at once otherwise. Scene values that may change
 * on any thread post a relay, and the relay's callback updates the widgets on the message thread.
 */
#include "app/controllers/SceneEditor.h"

#include "aextras/TextFormatters.h"

namespace morvane
{

namespace
{
// The switch's four modes, one letter each for the small button; an index of 4 or more is rejected
// on touch and shown as O.
constexpr std::uint64_t holdModeCount = 4;
const char* const holdModeLetters[] = { "O", "H", "L", "1" };
} // namespace

SceneEditor::SceneEditor (ControllerData& d, std::shared_ptr<Scene> editedScene, std::shared_ptr<Layer> editedLayer)
    : data (d),
      scene (std::move (editedScene)),
      layer (std::move (editedLayer)),
      relay_holdMode (d.relays, [this] { showHoldMode(); }),
      relay_loopToggle (d.relays, [this] { showLoopToggle(); }),
      relay_loopMode (d.relays, [this] { showLoopMode(); }),
      relay_flashOn (d.relays, [this] { flashOn(); }),
      relay_flashOff (d.relays, [this] { flashOff(); }),
      performanceParameters (*scene, d.dataModel.main.controls, d.relays),
      timingController (d, scene, layer),
      snapController (d, scene),
      visualisationController (d, scene, layer),
      action_holdModeTouch ([this] {
          const auto index = data.viewModel.mainView.holdModeSwitch.hitIndex;

          // A release beside the switch names no mode.
          if (index < holdModeCount)
              scene->holdMode.set (index);
      }),
      update_holdModeTouch ([this] { holdModeChanged(); }),
      action_reverseMode ([this] { flip (SnappedActions::reverse, scene->automationData.settings.reverse); }),
      action_pingMode ([this] { flip (SnappedActions::ping, scene->automationData.settings.ping); }),
      action_loopTrigger ([this] { act (SnappedActions::trigger, 1); }),
      action_loopToggleDown ([this] { act (SnappedActions::toggle, SnappedActions::pressed); }),
      action_loopToggleWithPauseDown ([this] { act (SnappedActions::pause, SnappedActions::pressed); }),
      action_loopToggleUp ([this] { toggleUp(); }),
      update_loopToggle ([this] { relay_loopToggle.post(); }),
      update_reverseMode ([this] { relay_loopMode.post(); }),
      update_pingMode ([this] { relay_loopMode.post(); }),
      update_loopTrigger ([this] { relay_flashOn.post(); }),
      update_resetLoop (d.viewModel.mainView.holdModeSwitch.doubleHit, [this] { resetLoop(); }),
      action_s_holdMode (d.viewModel.mainView.s_holdModeButton.released, [this] {
          // Cycles 0, 1, 2, 3 and back to 0; a value already out of range also lands on 0.
          const auto next = scene->holdMode.value + 1;
          scene->holdMode.set (next < holdModeCount ? next : 0);
      }),
      action_s_loopMode (d.viewModel.mainView.s_loopModeButton.released, [this] { cycleLoopMode(); }),
      bind_retrigger (d.viewModel.mainView.retriggerButton.pressed, scene->retrigger, d.viewModel.mainView.retriggerButton.on),
      bind_overrideTransition (d.viewModel.mainView.overrideTransitionButton.released, scene->override_transitionTime,
                               d.viewModel.mainView.overrideTransitionButton.on),
      bind_transitionTime (scene->transitionTime, d.viewModel.mainView.transitionSlider),
      update_sliderTransition (scene->transitionTime.action, [this] { _update_sliderTransition(); }),
      update_overrideTime (scene->override_transitionTime.action, [this] { overrideTimeChanged(); }),
      action_switchSceneActive (d.viewModel.mainView.sceneEnableSwitch.hitDown, [this] {
          const auto index = data.viewModel.mainView.sceneEnableSwitch.hitIndex;

          // An index past the options is ignored.
          if (index < data.viewModel.mainView.sceneEnableSwitch.options.size())
              scene->sceneEnableSelection.set (index);
      }),
      update_switchSceneActive (scene->sceneEnableSelection.action, [this] {
          auto& enableSwitch = data.viewModel.mainView.sceneEnableSwitch;
          enableSwitch.selected = scene->sceneEnableSelection.value;
          enableSwitch.selectedChanged.perform();
      })
{
    subscribeReactions();
    enableSceneButtons();

    // The widgets follow on the message thread: a host may build the processor on another.
    relay_holdMode.post();

    // The main scene holds the common time: it has nothing to override.
    data.viewModel.mainView.overrideTransitionButton.enabled = data.dataModel.main.performer.currentScene.value != 0;
    visualisationController.updateVisualisation_All_TS();
}

SceneEditor::~SceneEditor()
{
    // The timeout's callback captures this, so the timer stops before the editor goes away.
    triggerFlashTimer.stop();
}

void SceneEditor::subscribeReactions()
{
    auto& view = data.viewModel.mainView;
    auto& settings = scene->automationData.settings;
    action_holdModeTouch.subscribeWithoutUpdateTo (view.holdModeSwitch.hitUp);
    action_reverseMode.subscribeWithoutUpdateTo (view.reverseButton.released);
    action_pingMode.subscribeWithoutUpdateTo (view.pingButton.released);
    // Each reaction listens to the big button and its small s_ twin; toggleUp ends both toggle
    // presses and pause presses.
    const std::pair<AbstractUI::ActionFunction*, std::vector<AbstractUI::Action*>> presses[] {
        { &action_loopTrigger, { &view.triggerButton.pressed, &view.s_triggerButton.pressed } },
        { &action_loopToggleDown, { &view.toggleButton.pressed, &view.s_toggleButton.pressed } },
        { &action_loopToggleWithPauseDown, { &view.pauseButton.pressed, &view.s_pauseButton.pressed } },
        { &action_loopToggleUp,
          { &view.toggleButton.released, &view.s_toggleButton.released, &view.pauseButton.released, &view.s_pauseButton.released } },
    };

    for (const auto& [reaction, actions] : presses)
        for (auto* action : actions)
            reaction->subscribeWithoutUpdateTo (*action);

    update_loopTrigger.subscribeWithoutUpdateTo (settings.trigger.action);
    // A flash follows a change of the trigger value and also a snapped trigger landing on the grid
    // line.
    update_loopTrigger.subscribeWithoutUpdateTo (data.snappedActions.triggerLanded);
    update_holdModeTouch.subscribeTo (scene->holdMode.action);
    update_reverseMode.subscribeTo (settings.reverse.action);
    update_pingMode.subscribeTo (settings.ping.action);
    update_loopToggle.subscribeTo (scene->toggle.action);
}

/** The scene row's buttons for the current scene k of s scenes. */
void SceneEditor::enableSceneButtons()
{
    auto& view = data.viewModel.mainView;
    // The scene count is read under scenesLock, the lock the layer's scenes are guarded by.
    const auto k = data.dataModel.main.performer.currentScene.value.load();
    std::uint64_t s = 0;
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);
        s = layer->scenes.size();
    }

    // With k = 0 and s = 1 the only scene cannot be removed; k = 2 and s = 3 disables moving
    // right; scene 0 never moves left.
    view.sceneRemoveButton.enabled = k != 0 || s >= 2;
    view.sceneMoveLeftButton.enabled = k != 0;
    view.sceneMoveRightButton.enabled = k + 1 < s;

    // enabledChanged fires for all six, including the three whose enabled state is not set here.
    for (auto* button : { &view.sceneStartButton, &view.scenePlusButton, &view.sceneMinusButton, &view.sceneRemoveButton,
                          &view.sceneMoveLeftButton, &view.sceneMoveRightButton })
        button->enabledChanged.perform();
}

/** Any thread: "once" plays neither reversed nor ping-pong; the widgets follow on the message thread. */
void SceneEditor::holdModeChanged()
{
    if (scene->holdMode.value == 3)
    {
        scene->automationData.settings.ping.value = false;
        scene->automationData.settings.reverse.value = false;
    }

    relay_holdMode.post();
}

void SceneEditor::showHoldMode()
{
    auto& view = data.viewModel.mainView;
    const auto mode = scene->holdMode.value.load();
    view.holdModeSwitch.selected = mode;
    view.holdModeSwitch.selectedChanged.perform();
    // Every mode but 0 marks the XY view's hold as active.
    view.xyView.holdActive.set (mode != 0);

    auto& small = view.s_holdModeButton;
    // A mode past the letters shows O; modes 0 and 1 take the custom colours.
    small.title = holdModeLetters[mode < holdModeCount ? mode : 0];
    small.highlight = true;
    small.customColours = mode <= 1;
    small.titleChanged.perform();
}

void SceneEditor::showLoopToggle()
{
    auto& view = data.viewModel.mainView;
    const bool on = scene->toggle.value;
    // Toggle and pause both show the same scene toggle value.
    view.toggleButton.on.set (on);
    view.pauseButton.on.set (on);
}

/** "reverse", "ping" and the small "F"/"R"/"P" button. */
void SceneEditor::showLoopMode()
{
    auto& view = data.viewModel.mainView;
    const auto& settings = scene->automationData.settings;
    const bool reverse = settings.reverse.value;
    const bool ping = settings.ping.value;
    view.reverseButton.on.set (reverse);
    view.pingButton.on.set (ping);

    auto& small = view.s_loopModeButton;
    // Ping outranks reverse: with both on, the title is P and the colours are custom.
    small.title = ping ? "P" : reverse ? "R" : "F";
    small.highlight = ping || reverse;
    small.customColours = ping;
    small.titleChanged.perform();
}

/** forward → reverse → ping → forward, from the mode waiting for the grid line, if any */
void SceneEditor::cycleLoopMode()
{
    const auto& settings = scene->automationData.settings;
    const bool reverse = comingState (SnappedActions::reverse, settings.reverse);
    const bool ping = comingState (SnappedActions::ping, settings.ping);
    // Traced on the coming states: forward (off, off) goes to reverse, reverse (on, off) goes to
    // ping, and ping (off, on) or both on go to forward.
    const bool nowReverse = ! reverse && ! ping;
    act (SnappedActions::reverse, nowReverse ? 1 : 0);
    act (SnappedActions::ping, ! nowReverse && ! ping ? 1 : 0);
}

/** Every trigger lights "trigger" and "T" for 100 ms; a new one restarts the flash. */
void SceneEditor::flashOn()
{
    auto& view = data.viewModel.mainView;
    view.triggerButton.on.set (true);
    view.s_triggerButton.on.set (true);
    // setTimeout restarts the 100 ms; cancel drops an off already posted by an earlier timeout,
    // which would otherwise cut the new flash short.
    triggerFlashTimer.setTimeout ([this] { relay_flashOff.post(); }, flashMs);
    relay_flashOff.cancel();
}

void SceneEditor::flashOff()
{
    auto& view = data.viewModel.mainView;
    view.triggerButton.on.set (false);
    view.s_triggerButton.on.set (false);
}

/** A loop action at once, or with "snap actions" on at the next grid line. */
void SceneEditor::act (SnappedActions::Kind kind, std::int64_t value)
{
    // When requestIfSnapped returns false, the action is performed on the scene right away.
    if (! data.snappedActions.requestIfSnapped (kind, value, scene.get(), data.songClock))
        SnappedActions::perform (kind, value, *scene);
}

/** "reverse" and "ping" turn over the state they will have: a second press before the grid
    line takes the first one back.
*/
void SceneEditor::flip (SnappedActions::Kind kind, const AbstractUI::AtomicBoolValue& state)
{
    // With reverse off, a first press requests 1; a second press before the grid line sees 1
    // waiting and requests 0.
    act (kind, comingState (kind, state) ? 0 : 1);
}

/** The state waiting for the grid line, or the present one. */
bool SceneEditor::comingState (SnappedActions::Kind kind, const AbstractUI::AtomicBoolValue& state) const
{
    const auto waiting = data.snappedActions.waiting (kind);
    // none means nothing waits; any other waiting value counts as on when it is nonzero.
    return waiting != SnappedActions::none ? waiting != 0 : state.value.load();
}

/** A release whose press still waits for the grid line lands with it. */
void SceneEditor::toggleUp()
{
    auto& actions = data.snappedActions;

    // If the toggle press is waiting, its release is taken and pause is not checked; the scene's
    // release runs at once only when neither press waits.
    if (! actions.releaseWaitingPress (SnappedActions::toggle) && ! actions.releaseWaitingPress (SnappedActions::pause))
        SnappedActions::release (*scene);
}

/** Double click on the hold-mode switch: the current scene's motion and its shape are emptied. */
void SceneEditor::resetLoop()
{
    std::shared_ptr<Scene> current;

    try
    {
        // The current scene, which need not be the edited one; if looking it up throws
        // out_of_range, nothing is reset.
        current = data.dataModel.main.getCurrentScenePtr();
    }
    catch (const std::out_of_range&)
    {
        return;
    }

    auto& motion = current->automationData;
    {
        // Both curves are emptied under their locks, taken X then Y; the actions and redraws run
        // only after the locks are released.
        const std::lock_guard<std::mutex> xGuard (motion.automation_X.lock);
        const std::lock_guard<std::mutex> yGuard (motion.automation_Y.lock);
        motion.automation_X.values.clear();
        motion.automation_Y.values.clear();
    }

    motion.automation_X.action.perform();
    motion.automation_Y.action.perform();
    visualisationController.updateVisualisation_All_TS();
    visualisationController.updateCurrentSceneShape();
    visualisationController.wasActive = true;
}

/** Scene 0 holds the common transition time; another scene shows its own only while it overrides it. */
void SceneEditor::_update_sliderTransition()
{
    float time = scene->transitionTime.value;

    // Without an override, the slider shows the first scene's common time: a scene holding 1.0
    // while the first holds 4.0 shows the text for 4.0.
    if (! scene->override_transitionTime.value)
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);

        if (! layer->scenes.empty())
            time = layer->scenes.front()->transitionTime.value;
    }

    data.viewModel.mainView.transitionSlider.title = "transition: " + AExtras::getTimeString (time);
}

void SceneEditor::overrideTimeChanged()
{
    _update_sliderTransition();
    auto& slider = data.viewModel.mainView.transitionSlider;
    // The slider is editable only while overriding, or while the current scene is 0, which holds
    // the common time.
    slider.enabled = scene->override_transitionTime.value || data.dataModel.main.performer.currentScene.value == 0;
    slider.appearanceChanged.perform();
}

} // namespace morvane
