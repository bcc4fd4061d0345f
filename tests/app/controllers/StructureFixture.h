/*
 * Fills the model's single group with layers and scenes whose values tag them, and reads the tags
 * back, so structure tests can compare order and counts after inserts, moves and removals. The
 * group is read under its lock and each layer's scenes under that layer's lock.
 */
#pragma once

#include "PadFixture.h"

#include <vector>

namespace morvane::test
{

/** A pad whose project has layers x scenes entries that tell themselves apart: layer l has
    hue 10 (l + 1), its scene s transition time 1 + 10 l + s. New layers and scenes show 0.
*/
struct TaggedPad : public Pad
{
    // Example, build (2, 2): the hues are 10 and 20, and the transition times are {1, 2} and {11,
    // 12}. The current layer and scene are set after the group's action runs, and settle then lets
    // the page follow.
    void build (size_t layerCount, size_t sceneCount, std::uint64_t currentLayer = 0, std::uint64_t currentScene = 0)
    {
        auto& group = model().main.session.group;
        std::vector<std::shared_ptr<Layer>> layers;

        for (size_t l = 0; l < layerCount; ++l)
        {
            auto layer = std::make_shared<Layer>();
            layer->hue.value = 10.0f * (float) (l + 1);
            // A new Layer may start with scenes of its own, so it is emptied to hold exactly
            // sceneCount tagged ones.
            layer->scenes.clear();

            for (size_t s = 0; s < sceneCount; ++s)
            {
                layer->scenes.push_back (std::make_shared<Scene>());
                layer->scenes.back()->transitionTime.value = 1.0f + 10.0f * (float) l + (float) s;
            }

            layers.push_back (layer);
        }

        {
            // The whole list is swapped under the group's lock, so no reader sees it half built.
            const std::lock_guard<std::mutex> guard (group.lock);
            group.layers = std::move (layers);
        }

        group.action.perform();
        model().main.performer.currentLayer.set (currentLayer);
        model().main.performer.currentScene.set (currentScene);
        settle();
    }

    // Returns a copy of the pointer list taken under the lock, so callers can iterate it without
    // holding the lock.
    std::vector<std::shared_ptr<Layer>> layers()
    {
        auto& group = model().main.session.group;
        const std::lock_guard<std::mutex> guard (group.lock);
        return group.layers;
    }

    std::vector<float> layerTags()
    {
        std::vector<float> tags;

        for (const auto& layer : layers())
            tags.push_back (layer->hue.value);

        return tags;
    }

    std::vector<std::vector<float>> sceneTags()
    {
        std::vector<std::vector<float>> tags;

        for (const auto& layer : layers())
        {
            tags.emplace_back();
            // Each layer's scene list has its own lock, separate from the group's.
            const std::lock_guard<std::mutex> guard (layer->scenesLock);

            for (const auto& scene : layer->scenes)
                tags.back().push_back (scene->transitionTime.value);
        }

        return tags;
    }
};

} // namespace morvane::test
