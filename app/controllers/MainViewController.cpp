/*
 * Wires the main page to the data model through action subscriptions made in the constructor. Pad
 * touches set the X, Y and hit values unless transform mode holds the pad, the step buttons and
 * the go-to slider change the current layer or scene, and the page toggles bind to session flags.
 * Scene changes go through SnappedActions, which may defer them to a grid line instead of setting
 * the current scene at once. The pad's value text is rebuilt when a control value, the engine's
 * sent report or a mute changes, but only through a relay, so it is written on the message thread.
 * Layer and scene lists are read under the group lock and each layer's scenes lock.
 */
#include "app/controllers/MainViewController.h"

#include "app/engine/LayerMIDIOutput.h"
#include "app/model/OutputSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace morvane
{

namespace
{
/** What the output sends now, at its type's resolution ("-" before it sent anything), and
    "muted" while it is.
*/
std::string sentText (const std::atomic<std::uint32_t>& sent, bool muted)
{
    // The packed word holds both the value and whether anything was sent, so one relaxed load
    // reads them together.
    const auto value = LayerMIDIOutput::SentValue::unpack (sent.load (std::memory_order_relaxed));
    return (value.any ? std::to_string (value.value) : std::string ("-")) + (muted ? " muted" : "");
}

// Indexed like sentSettings, sentNow and the monitor mutes in displayText: 0 is x, 1 is y, 2 is
// hit.
const char* const outputLabels[] = { "x: ", "y: ", "hit: " };

/** What the output sends, as its setting names it: "cc 21", "cc 1 14-bit", "nrpn 1000",
    "pitch bend", "channel pressure", "note 60".
*/
std::string messageName (const OutputSettings& settings)
{
    const auto number = std::to_string (settings.address.controller);

    // Pitch bend and channel pressure carry no number, so their type name alone is shown; cc
    // leaves the switch and takes the plain form below.
    switch (settings.type)
    {
        case OutputType::cc14: return "cc " + std::to_string (settings.address.controller) + " 14-bit";
        case OutputType::nrpn: return "nrpn " + std::to_string (settings.parameter);
        case OutputType::note: return "note " + number;
        case OutputType::pitchBend:
        case OutputType::channelPressure: return outputTypeName (settings.type);
        case OutputType::cc: break;
    }

    return "cc " + number;
}

std::string line (const char* name, const std::string& value, unsigned channel, const std::string& message)
{
    return std::string (name) + value + " @ channel " + std::to_string (channel) + ", " + message + "\n";
}
} // namespace

// relay_displayValue is declared, and so built, before update_displayValue, whose reaction posts
// it.
MainViewController::MainViewController (ControllerData& d)
    : data (d),
      relay_displayValue (d.relays, [this] { showDisplayValue(); }),
      bind_setup (d.viewModel.mainView.setupButton.released, d.viewModel.display.showSetup, d.viewModel.display.showSetup),
      bind_close (d.viewModel.setupView.closeButton.released, d.viewModel.display.showSetup, d.viewModel.display.showSetup),
      bind_s_setup (d.viewModel.mainView.s_setupButton.released, d.viewModel.display.showSetup, d.viewModel.display.showSetup),
      action_touchX (d.viewModel.mainView.xyView.touch.x.action,
                     [this] { touchToValue (data.dataModel.main.controls.valueX, data.viewModel.mainView.xyView.touch.x.value); }),
      action_touchY (d.viewModel.mainView.xyView.touch.y.action,
                     [this] { touchToValue (data.dataModel.main.controls.valueY, data.viewModel.mainView.xyView.touch.y.value); }),
      action_touchHit (d.viewModel.mainView.xyView.touch.hit.action, [this] { touchHit(); }),
      update_overrideButtons (d.dataModel.main.performer.currentLayer.action, [this] { overrideButtonsEnabled(); }),
      bind_timing (d.viewModel.mainView.timingButton.released, d.dataModel.main.session.displayTiming, d.viewModel.mainView.timingButton.on),
      bind_scenes (d.viewModel.mainView.scenesButton.released, d.dataModel.main.session.displayScenes, d.viewModel.mainView.scenesButton.on),
      bind_transitions (d.viewModel.mainView.transitionsButton.released, d.dataModel.main.session.displayTransitions,
                        d.viewModel.mainView.transitionsButton.on),
      bind_transform (d.viewModel.mainView.transformButton.released, d.dataModel.main.session.displayTransform,
                      d.viewModel.mainView.transformButton.on),
      action_singleControlSwitch (d.viewModel.mainView.singleControlSwitch.hitUp, [this] {
          // hitIndex 1 is the scenes side of the switch; any other index selects layers.
          data.dataModel.main.session.singleControlSwitchScenes.set (data.viewModel.mainView.singleControlSwitch.hitIndex == 1);
      }),
      action_s_singleControlSwitch (d.viewModel.mainView.s_layerSwitchButton.released, [this] {
          auto& scenes = data.dataModel.main.session.singleControlSwitchScenes;
          // Flips between stepping scenes and stepping layers; update_singleControlSwitch then
          // brings both switch views into line.
          scenes.set (! scenes.value.load());
      }),
      update_singleControlSwitch (d.dataModel.main.session.singleControlSwitchScenes.action, [this] { singleControlSwitchChanged(); }),
      action_scenePlus ([this] { stepScene (1); }),
      action_sceneMinus ([this] { stepScene (-1); }),
      action_sceneStart ([this] { stepScene (0); }),
      action_gotoSlider (d.viewModel.mainView.gotoSlider.valueSet, [this] { gotoSliderMoved(); }),
      update_gotoSlider (d.dataModel.main.session.gotoScene.action, [this] { showGotoScene(); }),
      update_sliderSelectSceneRange (d.dataModel.main.session.group.action, [this] { sceneRangeChanged(); }),
      update_sliderSelectSceneText (d.dataModel.main.session.gotoScene.action, [this] { sceneTextChanged(); }),
      action_goto (d.viewModel.mainView.gotoButton.pressed, [this] { gotoScene(); }),
      action_layerPlus ([this] { stepLayer (1); }),
      action_layerMinus ([this] { stepLayer (-1); }),
      action_layerStart ([this] { stepLayer (0); }),
      action_smallView (d.viewModel.display.smallView.action, [this] { smallViewChanged(); }),
      update_displayValue ([this] { relay_displayValue.post(); }),
      action_layoutsButton (d.viewModel.mainView.layoutButton.pressed, [this] {
          auto& layout = data.dataModel.main.session.mainViewLayout;
          // Two layouts only: any value other than 0 goes to 0, and 0 goes to 1.
          layout.set (layout.value.load() == 0 ? 1 : 0);
      }),
      update_layoutsButton (d.dataModel.main.session.mainViewLayout.action, [this] { layoutChanged(); }),
      update_hue (d.dataModel.main.performer.currentLayer.action, [this] { hueChanged(); })
{
    auto& controls = data.dataModel.main.controls;

    // The three performance values post the pad text without running it now.
    for (auto* value : { &controls.valueX, &controls.valueY, &controls.valueHit })
        update_displayValue.subscribeWithoutUpdateTo (value->action);

    // What goes out changes in the engine too (a loop, a glide), as it reports, and the mutes here.
    update_displayValue.subscribeWithoutUpdateTo (data.dataModel.outputsSent);

    for (auto& mute : data.viewModel.mainView.monitorMuteButtons)
        update_displayValue.subscribeWithoutUpdateTo (mute.on.action);

    // Every load (a restored state, an import, "clear", the stored project) ends with the
    // current scene, whose list it may have replaced without the list's action.
    update_sliderSelectSceneRange.subscribeWithoutUpdateTo (data.dataModel.main.performer.currentScene.action);

    // The step actions get no source in the initializers, so the page's buttons are attached here;
    // without these the plus, minus and start buttons would do nothing.
    auto& view = data.viewModel.mainView;
    action_scenePlus.subscribeWithoutUpdateTo (view.scenePlusButton.pressed);
    action_sceneMinus.subscribeWithoutUpdateTo (view.sceneMinusButton.pressed);
    action_sceneStart.subscribeWithoutUpdateTo (view.sceneStartButton.pressed);
    action_layerPlus.subscribeWithoutUpdateTo (view.layerPlusButton.pressed);
    action_layerMinus.subscribeWithoutUpdateTo (view.layerMinusButton.pressed);
    action_layerStart.subscribeWithoutUpdateTo (view.layerStartButton.pressed);
}

bool MainViewController::transformOwnsThePad() const
{
    // Any non-zero transform mode takes the pad, so touches, hits and the value text stand back
    // while it is on.
    return data.dataModel.main.session.transform.mode.value.load() != 0;
}

void MainViewController::touchToValue (AbstractUI::AtomicFloatValue& value, float position)
{
    if (transformOwnsThePad())
        return;

    // Marks the value as coming from the pad, not the host, before set() runs the value's
    // reactions.
    data.dataModel.touchFromHost = false;
    value.set (position);
}

/** In "loop" every press and every release restarts the current scene's motion. */
void MainViewController::touchHit()
{
    if (transformOwnsThePad())
        return;

    // The hit acts as a button: a held touch gives 1, a release gives 0.
    data.dataModel.main.controls.valueHit.set (data.viewModel.mainView.xyView.touch.hit.value ? 1.0f : 0.0f);

    // If getCurrentScenePtr throws out_of_range there is no scene to restart; the hit value set
    // above still stands.
    try
    {
        const auto scene = data.dataModel.main.getCurrentScenePtr();

        if (scene->holdMode.value == 2)
            scene->automationData.settings.trigger.action.perform();
    }
    catch (const std::out_of_range&)
    {
    }
}

/** step 0 goes to the main layer; +1 and -1 stop at the ends and still rebuild the editors. */
void MainViewController::stepLayer (int step)
{
    auto& performer = data.dataModel.main.performer;
    auto& current = performer.currentLayer;

    if (step == 0)
    {
        // set() runs the layer's action; unlike the ±1 path, the scene action is not performed
        // here.
        current.set (0);
        _update_s_LayerSwitchButton();
        return;
    }

    // The count is read under the group lock, which is released before the actions below run.
    std::uint64_t count = 0;
    {
        const std::lock_guard<std::mutex> guard (data.dataModel.main.session.group.lock);
        count = data.dataModel.main.session.group.layers.size();
    }

    // From the layer that is current: an index past the end stands for the last one.
    auto index = count > 0 ? std::min<std::uint64_t> (current.value, count - 1) : 0;

    // Example: with 3 layers and current 5, index starts at 2; -1 gives 1, +1 stays at 2. With no
    // layers index stays 0.
    if (step < 0 && index != 0)
        --index;
    else if (step > 0 && index + 1 < count)
        ++index;

    // Written directly and both actions performed even when the index did not move, so the editors
    // rebuild at the ends too; the scene action also reaches update_sliderSelectSceneRange, which
    // recomputes the go-to range.
    current.value = index;

    current.action.perform();
    performer.currentScene.action.perform();
    _update_s_LayerSwitchButton();
}

/** "<<", "-" and "+": from the scene waiting for the grid, if any, else from the current one.
    A Program Change past the last scene waits as it came, so the step starts from within the list. */
void MainViewController::stepScene (int step)
{
    std::uint64_t count = 0;

    // Counted under the layer's own scenes lock; with no current layer, or no scenes, nothing
    // steps.
    if (const auto layer = data.dataModel.main.getCurrentLayerPtr())
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);
        count = layer->scenes.size();
    }

    if (count == 0)
        return;

    // A scene request waiting for the grid wins over the current scene, so a second press before
    // the grid line steps from the first press's target.
    const auto waiting = data.snappedActions.waiting (SnappedActions::scene);
    const auto from = waiting != SnappedActions::none ? (std::uint64_t) waiting : data.dataModel.main.performer.currentScene.value.load();
    // Example: 4 scenes, from 6 and step -1: from clamps to 3, minus 1 gives 2. From 3 and step
    // +1: 4 clamps to 3. From 0 and step -1: -1, raised to 0 below.
    const auto target = std::min<std::int64_t> ((std::int64_t) std::min (from, count - 1) + step, (std::int64_t) count - 1);

    // Step 0 goes to scene 0 whatever the arithmetic gave.
    changeScene (step == 0 ? 0 : (std::uint64_t) std::max<std::int64_t> (target, 0));
}

/** At once, or with "snap actions" on at the next grid line, where the engine lands it. */
void MainViewController::changeScene (std::uint64_t target)
{
    auto& current = data.dataModel.main.performer.currentScene;
    std::shared_ptr<Scene> scene;

    // On out_of_range the pointer stays null, and requestIfSnapped receives it so.
    try
    {
        scene = data.dataModel.main.getCurrentScenePtr();
    }
    catch (const std::out_of_range&)
    {
    }

    // A false return means no deferral: the value is written and the action performed now.
    // stepScene and the go-to selector clamp the target before it arrives.
    if (! data.snappedActions.requestIfSnapped (SnappedActions::scene, (std::int64_t) target, scene.get(), data.songClock))
    {
        current.value = target;
        current.action.perform();
    }

    // Refreshed either way, so while a change is deferred the button still shows the current
    // scene, not the pending one.
    _update_s_LayerSwitchButton();
}

/** Layer 0 holds the common values: it has nothing to override. */
void MainViewController::overrideButtonsEnabled()
{
    auto& setup = data.viewModel.setupView;
    const bool enabled = data.dataModel.main.performer.currentLayer.value != 0;

    for (auto* button : { &setup.overrideChannelButton, &setup.overrideCommonChannelButton, &setup.overrideCcButton,
                          &setup.overrideTypeButton, &setup.overrideCurveButton, &setup.overrideSmoothButton })
    {
        button->enabled = enabled;
        // enabledChanged follows each write so the view reads the new state.
        button->enabledChanged.perform();
    }
}

void MainViewController::singleControlSwitchChanged()
{
    auto& view = data.viewModel.mainView;
    const bool scenes = data.dataModel.main.session.singleControlSwitchScenes.value;
    // The two switch views show the state inversely: selected 1 means scenes, while
    // s_layerSwitchButton is on for layers.
    view.singleControlSwitch.selected = scenes ? 1 : 0;
    view.singleControlSwitch.selectedChanged.perform();
    view.s_layerSwitchButton.on.set (! scenes);
    _update_s_LayerSwitchButton();
}

void MainViewController::_update_s_LayerSwitchButton()
{
    const auto& main = data.dataModel.main;
    // Shows whichever index the switch steps; index 0 is titled M for main.
    const auto index = main.session.singleControlSwitchScenes.value ? main.performer.currentScene.value.load()
                                                                     : main.performer.currentLayer.value.load();
    auto& button = data.viewModel.mainView.s_layerSwitchButton;
    button.title = index == 0 ? "M" : std::to_string (index);
    button.titleChanged.perform();
}

std::uint64_t MainViewController::sceneCount()
{
    auto& group = data.dataModel.main.session.group;
    // Scenes are counted on the first layer, since scene i of every layer is scene i of the
    // project; the group lock is taken before the layer's scenes lock.
    const std::lock_guard<std::mutex> guard (group.lock);

    if (group.layers.empty())
        return 0;

    const std::lock_guard<std::mutex> scenesGuard (group.layers.front()->scenesLock);
    return group.layers.front()->scenes.size();
}

/** Each scene owns an equal stretch of the travel; the very end belongs to the last scene. */
void MainViewController::gotoSliderMoved()
{
    const auto& slider = data.viewModel.mainView.gotoSlider;
    // Example: 4 scenes give min 0 and max 4; position 0.6 gives 2.4, scene 2; position 1 gives 4,
    // clamped to the last scene 3.
    const float range = slider.max - slider.min;
    const float offset = range * slider.position;
    const float value = slider.min + offset;
    const auto last = std::max<std::uint64_t> (sceneCount(), 1) - 1;
    // Zero, negative and NaN values give 0; the 1e9 cap keeps the float-to-integer conversion in
    // range before the clamp to last.
    const auto index = value > 0.0f ? std::min ((std::uint64_t) std::min (value, 1.0e9f), last) : 0;

    data.dataModel.main.session.gotoScene.set (index);
}

void MainViewController::showGotoScene()
{
    auto& slider = data.viewModel.mainView.gotoSlider;
    const float range = slider.max - slider.min;

    // With no scenes max equals min, and the division would be by zero, so the slider keeps its
    // position.
    if (range == 0.0f)
        return;

    // Example: scene 2 of 4 gives position 0.5, the start of its stretch.
    slider.position = ((float) data.dataModel.main.session.gotoScene.value.load() - slider.min) / range;
    slider.valueUpdate.perform();
}

/** The travel spans as many stretches as there are scenes; a chosen scene that is gone gives
    way to the last one.
*/
void MainViewController::sceneRangeChanged()
{
    const auto count = sceneCount();
    auto& slider = data.viewModel.mainView.gotoSlider;
    slider.min = 0.0f;
    slider.max = (float) count;

    auto& chosen = data.dataModel.main.session.gotoScene;

    // Setting the chosen scene runs its action, which reaches showGotoScene through
    // update_gotoSlider; otherwise the slider is placed on the new range directly.
    if (count > 0 && chosen.value.load() >= count)
        chosen.set (count - 1);
    else
        showGotoScene();
}

void MainViewController::sceneTextChanged()
{
    const auto scene = data.dataModel.main.session.gotoScene.value.load();
    // Scene 0 is the main scene and is titled so.
    data.viewModel.mainView.gotoSlider.title = scene == 0 ? "scene: main" : "scene: " + std::to_string (scene);
}

void MainViewController::gotoScene()
{
    changeScene (data.dataModel.main.session.gotoScene.value.load());
}

/** Entering or leaving the small arrangement ends transform mode; a repeat of the same
    arrangement (an editor opening, a resize within it) keeps it.
*/
void MainViewController::smallViewChanged()
{
    const bool small = data.viewModel.display.smallView.value;

    // shownSmall starts false, so a first report of the normal arrangement changes nothing.
    if (small == shownSmall)
        return;

    shownSmall = small;

    if (transformOwnsThePad())
        data.dataModel.main.session.transform.mode.set (0);
}

void MainViewController::layoutChanged()
{
    auto& view = data.viewModel.mainView;
    const auto layout = data.dataModel.main.session.mainViewLayout.value.load();
    // layoutSelection takes the layout index itself; the button reads L1 for 0 and L2 otherwise,
    // lit on L2.
    view.layoutSelection.set (layout);
    view.layoutButton.title = layout != 0 ? "L2" : "L1";
    view.layoutButton.on.set (layout != 0);
}

void MainViewController::hueChanged()
{
    // The hue is held in degrees and the pad takes 0 to 1, so 180 becomes 0.5. With no current
    // layer the pad keeps its hue.
    if (const auto layer = data.dataModel.main.getCurrentLayerPtr())
        data.viewModel.mainView.xyView.hue.set (layer->hue.value / 360.0f);
}

std::string MainViewController::displayText()
{
    auto& main = data.dataModel.main;
    std::shared_ptr<Layer> layer, common;
    {
        // Both layers are taken under the group lock and held as shared_ptr, so the text is built
        // after the lock is released.
        const std::lock_guard<std::mutex> guard (main.session.group.lock);
        const auto index = main.performer.currentLayer.value.load();

        // A current index past the list gives empty text, which showDisplayValue does not show.
        if (index >= main.session.group.layers.size())
            return {};

        layer = main.session.group.layers[index];
        // Layer 0 holds the common values; sentSettings takes it alongside the current layer.
        common = main.session.group.layers.front();
    }

    const auto settings = sentSettings (*common, *layer);
    const auto& muted = data.monitor.muted;
    std::string text;

    // One line per setting, such as "x: 64 @ channel 1, cc 21"; settings, sentNow, mutes and
    // labels share the index k.
    for (size_t k = 0; k < settings.size(); ++k)
        text += line (outputLabels[k], sentText (layer->sentNow[k], muted[k]), settings[k].address.channel,
                      messageName (settings[k]));

    return text;
}

/** Message thread: the values may have changed on the host's or the audio thread. */
void MainViewController::showDisplayValue()
{
    auto& pad = data.viewModel.mainView.xyView;

    // While transform holds the pad, only the text's action is performed again; the text itself is
    // not rebuilt.
    if (transformOwnsThePad())
    {
        pad.displayText.action.perform();
        return;
    }

    auto text = displayText();

    // Empty text leaves the last text on the pad.
    if (! text.empty())
        pad.displayText.set (std::move (text));
}

} // namespace morvane
