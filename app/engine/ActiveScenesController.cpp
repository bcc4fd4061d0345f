#include "app/engine/ActiveScenesController.h"

#include <algorithm>
#include <mutex>

namespace morvane
{

namespace
{
    bool inTransition (const Scene& scene)
    {
        const auto state = scene.transitionState.value.load();
        return state == transitionFadeIn || state == transitionFadeOut;
    }

    /** Moves a fading scene on by step; a scene whose position reaches 1 (or any scene when
        finishNow) ends its transition: fading in becomes on, fading out becomes off. The end
        is the tick nearest to 1, so that rounding of the steps cannot add a whole tick.
    */
    void advance (Scene& scene, float step, bool finishNow)
    {
        if (! finishNow)
        {
            scene.transitionPosition.value = scene.transitionPosition.value + step;

            if (! (scene.transitionPosition.value > 1.0f - 0.5f * step))
                return;
        }

        scene.transitionState.value = scene.transitionState.value == transitionFadeIn ? transitionOn : transitionOff;
        scene.transitionPosition.value = 0.0f;
    }
} // namespace

ActiveScenesController::ActiveScenesController (EngineContext& sharedData, std::shared_ptr<Layer> playedLayer,
                                                float secondsPerTick)
    : data (sharedData), layer (std::move (playedLayer)), tickPeriod (secondsPerTick)
{
    updateScenesForLayer();
}

void ActiveScenesController::updateScenesForLayer()
{
    reserveActiveScenes();
    activate (data.dataModel.main.performer.currentScene.value.load());
    layer->activeScenesAction.perform();
}

void ActiveScenesController::reserveActiveScenes()
{
    std::size_t count = 0;
    {
        const std::lock_guard<std::mutex> scenesGuard (layer->scenesLock);
        count = layer->scenes.size();
    }

    // Scenes that left the project may still be fading out beside them.
    const std::lock_guard<std::mutex> activeGuard (layer->activeScenesLock);
    layer->activeScenes.reserve (std::max (count, layer->activeScenes.size()) + 1);
}

void ActiveScenesController::activate (std::uint64_t index)
{
    // The scenes lock is released before the active-scenes lock is taken: the scene players'
    // rebuild takes them the other way round.
    std::shared_ptr<Scene> current;

    {
        const std::lock_guard<std::mutex> scenesGuard (layer->scenesLock);

        if (index < layer->scenes.size())
            current = layer->scenes[index];
    }

    currentScene = current;
    const std::lock_guard<std::mutex> activeGuard (layer->activeScenesLock);

    // Each scene's weight goes on from where it is: the current one turns to fading in (a
    // fading-out one from its present weight), every other one to fading out (a fading-in one,
    // a scene that has left the project too, from its present weight). So exactly one scene
    // is on when the fades end.
    const auto mirrored = [] (const Scene& scene)
    { return 1.0f - std::clamp (scene.transitionPosition.value.load(), 0.0f, 1.0f); };

    if (current != nullptr)
    {
        // A motion of its own ("loop", "once") starts; "off" and "hold" leave the stored flag.
        if (current->holdMode.value >= 2)
            current->automationData.settings.play.value = true;

        const auto state = current->transitionState.value.load();

        if (state == transitionOff || state == transitionInitialized)
        {
            current->transitionState.value = transitionFadeIn;
            current->transitionPosition.value = 0.0f;
        }
        else if (state == transitionFadeOut)
        {
            current->transitionPosition.value = mirrored (*current);
            current->transitionState.value = transitionFadeIn;
        }
    }

    auto& active = layer->activeScenes;

    for (auto& scene : active)
    {
        if (scene == nullptr || scene == current)
            continue;

        const auto state = scene->transitionState.value.load();

        if (state == transitionOn)
        {
            scene->transitionPosition.value = 0.0f;
            scene->transitionState.value = transitionFadeOut;
        }
        else if (state == transitionFadeIn)
        {
            scene->transitionPosition.value = mirrored (*scene);
            scene->transitionState.value = transitionFadeOut;
        }
    }

    active.erase (std::remove (active.begin(), active.end(), nullptr), active.end());

    if (current != nullptr && std::find (active.begin(), active.end(), current) == active.end() && active.size() < active.capacity())
        active.push_back (current);
}

void ActiveScenesController::jump()
{
    const std::lock_guard<std::mutex> guard (layer->activeScenesLock);

    for (const auto& scene : layer->activeScenes)
        if (scene != nullptr && inTransition (*scene))
            advance (*scene, 0.0f, true);
}

void ActiveScenesController::cancel (std::uint64_t index)
{
    std::shared_ptr<Scene> before;
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);

        if (index < layer->scenes.size())
            before = layer->scenes[index];
    }

    const std::lock_guard<std::mutex> guard (layer->activeScenesLock);
    auto& active = layer->activeScenes;

    // A layer whose scene before the fade no longer plays fades into it anew as it becomes current.
    if (before == nullptr || std::find (active.begin(), active.end(), before) == active.end())
        return;

    for (const auto& scene : active)
    {
        if (scene != nullptr)
        {
            scene->transitionState.value = scene == before ? transitionOn : transitionOff;
            scene->transitionPosition.value = 0.0f;
        }
    }
}

float ActiveScenesController::firstSceneTransitionTime()
{
    const std::lock_guard<std::mutex> guard (layer->scenesLock);
    const auto& scenes = layer->scenes;
    return scenes.empty() || scenes.front() == nullptr ? 0.0f : scenes.front()->transitionTime.value.load();
}

float ActiveScenesController::transitionTime (float firstSceneTime)
{
    // Called with activeScenesLock held. The first scene's time is the common one; the last
    // scene fading in that overrides it sets its own.
    auto t = firstSceneTime;

    for (const auto& scene : layer->activeScenes)
        if (scene != nullptr && scene->transitionState.value == transitionFadeIn && scene->override_transitionTime.value)
            t = scene->transitionTime.value;

    const auto& session = data.dataModel.main.session;

    if (session.overrideTransportTransition.value)
        t = session.overrideTransportTransitionTime.value;

    return std::clamp (t, 0.0f, 60.0f);
}

void ActiveScenesController::transitionTick()
{
    // The scenes lock is never held together with the active-scenes lock here.
    const auto firstSceneTime = firstSceneTransitionTime();

    {
        const std::lock_guard<std::mutex> guard (layer->activeScenesLock);
        auto& active = layer->activeScenes;

        if (! active.empty())
        {
            const auto t = transitionTime (firstSceneTime);
            const bool finishNow = ! (t > 0.0f);
            const auto step = finishNow ? 0.0f : tickPeriod / t;

            for (const auto& scene : active)
                if (scene != nullptr && inTransition (*scene))
                    advance (*scene, step, finishNow);

            active.erase (std::remove_if (active.begin(), active.end(),
                                          [] (const auto& scene)
                                          { return scene == nullptr || scene->transitionState.value == transitionOff; }),
                          active.end());
        }
    }

    publishActiveTransition();
}

void ActiveScenesController::publishActiveTransition()
{
    const auto current = data.dataModel.main.getCurrentLayerPtr();

    if (current == nullptr)
        return;

    bool anyInTransition = false;
    {
        const std::lock_guard<std::mutex> guard (current->activeScenesLock);

        for (const auto& scene : current->activeScenes)
            anyInTransition = anyInTransition || (scene != nullptr && inTransition (*scene));
    }

    if (data.events.transitionActive.exchange (anyInTransition) != anyInTransition)
        data.events.raise (EngineEvents::Signal::transition);
}

} // namespace morvane
