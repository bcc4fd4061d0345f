#include "app/model/Main.h"

#include <algorithm>
#include <stdexcept>

namespace morvane
{

std::shared_ptr<Scene> Main::getCurrentScenePtr()
{
    auto& group = session.group;
    std::uint64_t layerCount = 0;
    std::uint64_t sceneCount = 0;

    {
        const std::lock_guard<std::mutex> groupGuard (group.lock);
        layerCount = group.layers.size();

        if (layerCount > 0)
        {
            // Every layer holds the same number of scenes.
            auto& first = *group.layers.front();
            const std::lock_guard<std::mutex> scenesGuard (first.scenesLock);
            sceneCount = first.scenes.size();
        }
    }

    if (layerCount > 0)
    {
        if (sceneCount > 0)
            performer.currentScene.value = std::min<std::uint64_t> (performer.currentScene.value, sceneCount - 1);

        performer.currentLayer.value = std::min<std::uint64_t> (performer.currentLayer.value, layerCount - 1);
    }

    const std::lock_guard<std::mutex> groupGuard (group.lock);
    const auto layerIndex = performer.currentLayer.value.load();

    if (layerIndex >= group.layers.size())
        throw std::out_of_range ("vector");

    auto& layer = *group.layers[layerIndex];
    const std::lock_guard<std::mutex> scenesGuard (layer.scenesLock);
    const auto sceneIndex = performer.currentScene.value.load();

    if (sceneIndex >= layer.scenes.size())
        throw std::out_of_range ("vector");

    return layer.scenes[sceneIndex];
}

std::shared_ptr<Layer> Main::getCurrentLayerPtr()
{
    auto& group = session.group;
    const std::lock_guard<std::mutex> guard (group.lock);

    if (group.layers.empty())
        return {};

    const auto index = std::min<std::uint64_t> (performer.currentLayer.value, group.layers.size() - 1);

    if (index != performer.currentLayer.value)
        performer.currentLayer.value = index;

    return group.layers[index];
}

} // namespace morvane
