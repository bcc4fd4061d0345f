#include "app/controllers/TransitionsController.h"

#include "aextras/TextFormatters.h"

#include <cstdio>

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
      update_previousScene (d.dataModel.main.performer.currentScene.action, [this] {
          previousScene = lastScene;
          lastScene = data.dataModel.main.performer.currentScene.value;
      }),
      action_jump (d.viewModel.mainView.jumpButton.released, [this] { jump(); }),
      action_cancel (d.viewModel.mainView.cancelButton.released, [this] { cancel(); }),
      relay_hasActiveTransition (d.relays, [this] { enableControls(); }),
      // The engine performs this on the audio thread: only the relay's flag is raised there.
      update_hasActiveTransition (d.dataModel.main.performer.hasActiveTransition.action,
                                  [this] { relay_hasActiveTransition.post(); })
{
}

void TransitionsController::moveStates (const StateChange (&changes)[2], const char* nullLine)
{
    auto& group = data.dataModel.main.session.group;
    const std::lock_guard<std::mutex> groupGuard (group.lock);

    for (const auto& layer : group.layers)
    {
        const std::lock_guard<std::mutex> activeGuard (layer->activeScenesLock);

        for (const auto& scene : layer->activeScenes)
        {
            if (scene == nullptr)
            {
                std::printf ("%s\n", nullLine);
                continue;
            }

            for (const auto& change : changes)
            {
                if (scene->transitionState.value == change.from)
                {
                    scene->transitionState.value = change.to;
                    scene->transitionPosition.set (0.0f);
                    break;
                }
            }
        }
    }
}

void TransitionsController::jump()
{
    moveStates ({ { transitionFadeIn, transitionOn }, { transitionFadeOut, transitionOff } }, "nullptr: _jumpForLayer()");
}

void TransitionsController::cancel()
{
    moveStates ({ { transitionFadeIn, transitionOff }, { transitionFadeOut, transitionOn } }, "nullptr: _cancelForLayer()");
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
