#include "app/controllers/HostSceneController.h"

#include <algorithm>
#include <mutex>

namespace morvane
{

HostSceneController::HostSceneController (ControllerData& d)
    : data (d),
      relay_parameter (d.relays, [this] { parameterChanged(); }),
      relay_programChange (d.relays, [this] { request ({ program.load(), false }); }),
      relay_waiting (d.relays, [this] { applyWaiting(); }),
      // Performed on the host's thread for a host change: only the relay is raised there.
      action_parameter (parameter.action, [this] { relay_parameter.post(); }),
      update_currentScene (d.dataModel.main.performer.currentScene.action, [this] { showCurrentScene(); })
{
}

void HostSceneController::programChange (std::uint8_t programNumber) noexcept
{
    program.store (std::min<std::uint64_t> (programNumber, highestScene));
    relay_programChange.post();
}

void HostSceneController::showRestoredScene (std::uint64_t scene)
{
    parameter.value.store (std::min (scene, highestScene));

    if (sendToHost)
        sendToHost();
}

/** A host value that is the scene last shown to it asks for nothing. */
void HostSceneController::parameterChanged()
{
    const auto value = parameter.value.load();

    if (value == parameterSeen)
        return;

    parameterSeen = value;
    request ({ value, true });
}

void HostSceneController::request (Request r)
{
    waiting = r;
    applyWaiting();
}

/** A change while scenes fade would leave the scene fading in playing beside the new one:
    the request waits, looking again at every dispatch until the fade has ended.
*/
void HostSceneController::applyWaiting()
{
    if (! waiting.has_value())
        return;

    if (transitionRunning())
    {
        relay_waiting.post();
        return;
    }

    const auto r = *waiting;
    waiting.reset();
    select (r);
}

void HostSceneController::select (const Request& r)
{
    const auto count = sceneCount();

    if (count == 0)
        return;

    auto& current = data.dataModel.main.performer.currentScene;
    const auto target = std::min (r.scene, count - 1);

    if (target == current.value.load())
    {
        // A Program Change for the scene that plays still brings the parameter to it.
        if (! r.fromParameter)
            showCurrentScene();

        return;
    }

    selectingForParameter = r.fromParameter;
    current.set (target);
    selectingForParameter = false;
}

/** Message thread: every writer of the current scene is a controller or a load. */
void HostSceneController::showCurrentScene()
{
    if (selectingForParameter)
        return;

    // Any other change is the latest word: a request still waiting gives way to it.
    waiting.reset();

    // Sent also when unchanged: a host that moved the parameter just before a state restore
    // must hear the restored scene.
    const auto shown = std::min (data.dataModel.main.performer.currentScene.value.load(), highestScene);
    parameterSeen = shown;
    parameter.value.store (shown);

    if (sendToHost)
        sendToHost();
}

bool HostSceneController::transitionRunning()
{
    const auto layer = data.dataModel.main.getCurrentLayerPtr();

    if (layer == nullptr)
        return false;

    const std::lock_guard<std::mutex> guard (layer->activeScenesLock);

    return std::any_of (layer->activeScenes.begin(), layer->activeScenes.end(), [] (const auto& scene)
                        {
                            const auto state = scene != nullptr ? scene->transitionState.value.load() : transitionOff;
                            return state == transitionFadeIn || state == transitionFadeOut;
                        });
}

std::uint64_t HostSceneController::sceneCount()
{
    const auto layer = data.dataModel.main.getCurrentLayerPtr();

    if (layer == nullptr)
        return 0;

    const std::lock_guard<std::mutex> guard (layer->scenesLock);
    return layer->scenes.size();
}

} // namespace morvane
