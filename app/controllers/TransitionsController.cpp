#include "app/controllers/TransitionsController.h"

#include "aextras/TextFormatters.h"

#include <algorithm>

namespace morvane
{

TransitionsController::TransitionsController (ControllerData& d)
    : data (d),
      bind_overrideSwitch (d.viewModel.mainView.overrideTransportButton.released,
                           d.dataModel.main.session.overrideTransportTransition, d.viewModel.mainView.overrideTransportButton.on),
      bind_overrideSlider (d.dataModel.main.session.overrideTransportTransitionTime, d.viewModel.mainView.overrideTimeSlider),
      update_overrideTimeSlider (d.dataModel.main.session.overrideTransportTransitionTime.action, [this] {
          const auto seconds = data.dataModel.main.session.overrideTransportTransitionTime.value.load();
          data.viewModel.mainView.overrideTimeSlider.title = "override: " + AExtras::getTimeString (seconds);
      }),
      // Only a change of scene counts: an action that leaves the scene as it was (a layer step,
      // a rebuild) must not make "cancel" lose the scene before the fade.
      update_previousScene (d.dataModel.main.performer.currentScene.action, [this] {
          const auto scene = data.dataModel.main.performer.currentScene.value.load();

          if (scene != lastScene)
          {
              previousScene = lastScene;
              lastScene = scene;
          }
      }),
      action_jump (d.viewModel.mainView.jumpButton.released, [this] { jump(); }),
      action_cancel (d.viewModel.mainView.cancelButton.released, [this] { cancel(); }),
      relay_controls (d.relays, [this] { enableControls(); }),
      update_controls ([this] { relay_controls.post(); })
{
    // Whether a scene fades comes from the engine's reports; a load ends with the current
    // scene's action, and may bring another number of scenes. Either may be performed off the
    // message thread (a host builds the plug-in on a thread of its own): the widgets follow in
    // a relay.
    auto& performer = d.dataModel.main.performer;

    update_controls.subscribeTo ({ &performer.hasActiveTransition.action, &performer.currentScene.action });
}

/** The engine ends the fades at its next block. */
void TransitionsController::jump()
{
    data.engine.commands.push ({ EngineCommand::Kind::jump, 0 });
}

/** The engine turns each layer's scene before the fade on again and every other active scene
    off at its next block; the scene before the fade is current again now.
*/
void TransitionsController::cancel()
{
    data.engine.commands.push ({ EngineCommand::Kind::cancel, previousScene });
    data.dataModel.main.performer.currentScene.set (previousScene);
}

/** Message thread: the state read now, the latest the engine reported. */
void TransitionsController::enableControls()
{
    auto& view = data.viewModel.mainView;
    const bool active = data.dataModel.main.performer.hasActiveTransition.value;

    for (auto* button : { &view.jumpButton, &view.cancelButton })
    {
        button->enabled = active;
        button->enabledChanged.perform();
    }

    view.gotoButton.enabled = ! active;
    view.gotoButton.enabledChanged.perform();
    view.gotoSlider.enabled = ! active;
    view.gotoSlider.appearanceChanged.perform();

    // Stepping needs somewhere to go as well.
    std::uint64_t scenes = 0;

    if (const auto layer = data.dataModel.main.getCurrentLayerPtr())
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);
        scenes = layer->scenes.size();
    }

    for (auto* button : { &view.sceneStartButton, &view.sceneMinusButton, &view.scenePlusButton })
    {
        button->enabled = ! active && scenes > 1;
        button->enabledChanged.perform();
    }

    view.xyView.touchEnabled.set (! active);
}

} // namespace morvane
