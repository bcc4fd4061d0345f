/*
 * Resolves the performer's current layer and scene indices to shared records, reading each list
 * under its own mutex and reading an index past the end as the last entry.
 */
#include "app/model/Main.h"

#include <algorithm>
#include <stdexcept>

namespace morvane
{

namespace
{
    /** The item at index, or the last one when index is past the end; null when there is none. */
    template <typename Item>
    std::shared_ptr<Item> atOrLast (const std::vector<std::shared_ptr<Item>>& list, std::uint64_t index)
    {
        if (list.empty())
            return {};

        // With 3 layers and an index of 7, min(7, 2) picks layer 2; the empty check above keeps
        // size() - 1 from wrapping to a huge index.
        return list[std::min<std::uint64_t> (index, list.size() - 1)];
    }
} // namespace

std::shared_ptr<Scene> Main::getCurrentScenePtr() const
{
    auto& group = session.group;
    std::shared_ptr<Scene> scene;
    {
        // The group lock is taken before the layer's scene lock and held while it is taken.
        const std::lock_guard<std::mutex> groupGuard (group.lock);
        const auto layer = atOrLast (group.layers, performer.currentLayer.value.load());

        if (layer != nullptr)
        {
            const std::lock_guard<std::mutex> scenesGuard (layer->scenesLock);
            scene = atOrLast (layer->scenes, performer.currentScene.value.load());
        }
    }

    // The throw comes after both guards are released and covers both a missing layer and an empty
    // scene list.
    if (scene == nullptr)
        throw std::out_of_range ("no current scene");

    return scene;
}

std::shared_ptr<Layer> Main::getCurrentLayerPtr() const
{
    auto& group = session.group;
    const std::lock_guard<std::mutex> guard (group.lock);
    return atOrLast (group.layers, performer.currentLayer.value.load());
}

} // namespace morvane
