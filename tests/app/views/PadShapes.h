#pragma once

#include "app/views/XYViewModel.h"

#include <initializer_list>
#include <memory>

namespace morvane::test
{

/** A shape running across the pad from left to right at height y. */
inline void fillHorizontalLine (AbstractUI::AutomationVisualisationData& shape, float y)
{
    const std::lock_guard<std::mutex> guard (shape.lock);

    for (size_t k = 0; k < shape.points.size(); ++k)
        shape.points[k] = { static_cast<float> (k) / 127.0f, y };
}

/** Appends a layer with one horizontal line per scene, at the given heights. */
inline ViewModel::XYView::LayerData& addLayer (ViewModel::XYView& pad, std::initializer_list<float> sceneHeights)
{
    auto layer = std::make_unique<ViewModel::XYView::LayerData>();

    for (const auto y : sceneHeights)
    {
        layer->scenes.push_back (std::make_unique<AbstractUI::AutomationVisualisationData>());
        fillHorizontalLine (*layer->scenes.back(), y);
    }

    const std::lock_guard<std::mutex> guard (pad.layersLock);
    pad.layers.push_back (std::move (layer));
    return *pad.layers.back();
}

} // namespace morvane::test
