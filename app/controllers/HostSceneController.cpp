#include "app/controllers/HostSceneController.h"

#include <algorithm>

namespace morvane
{

HostSceneController::HostSceneController (ControllerData& d)
    : data (d),
      // Performed on the host's thread for a host change.
      action_parameter (parameter.action, [this] { parameterChanged(); }),
      update_currentScene (d.dataModel.main.performer.currentScene.action, [this] { showCurrentScene(); }),
      // A Program Change for the scene that plays still brings the parameter to it.
      update_currentSceneAsked (d.snappedActions.currentSceneAsked, [this] { showCurrentScene(); })
{
}

void HostSceneController::showRestoredScene (std::uint64_t scene)
{
    parameter.value.store (std::min (scene, highestScene));

    if (sendToHost)
        sendToHost();
}

/** A host value that is the scene last shown to it asks for nothing. */
void HostSceneController::parameterChanged() noexcept
{
    const auto value = parameter.value.load();

    if (parameterSeen.exchange (value) != value)
        data.snappedActions.request (SnappedActions::scene, (std::int64_t) value, 0, true);
}

/** Message thread: every writer of the current scene is a controller, a load or the engine's
    landing of a host's request, which the parameter asked for or a Program Change did.
*/
void HostSceneController::showCurrentScene()
{
    if (data.snappedActions.takeSceneFromParameter())
        return;

    // Sent also when unchanged: a host that moved the parameter just before a state restore
    // must hear the restored scene.
    const auto shown = std::min (data.dataModel.main.performer.currentScene.value.load(), highestScene);
    parameterSeen = shown;
    parameter.value.store (shown);

    if (sendToHost)
        sendToHost();
}

} // namespace morvane
