#pragma once

#include "abstract_ui/AutomationVisualisationData.h"
#include "abstract_ui/Values.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace morvane::ViewModel
{

/** What the XY pad shows and what the user's contact does to it.

    Coordinates are normalised: x from 0 (left) to 1 (right), y from 0 (bottom) to 1 (top),
    except touchStartY, which keeps the pointer's own downward direction.
    The atomic values may be written and read on any thread; the lists only under their locks.
*/
struct XYView
{
    /** The user's contact with the pad. */
    struct Touch
    {
        AbstractUI::AtomicFloatValue x;  // clamped to 0..1
        AbstractUI::AtomicFloatValue y;  // clamped to 0..1, upward
        AbstractUI::AtomicBoolValue hit; // the pad is pressed
    };

    /** One layer's outputs as last copied, and the shapes of its scenes' motions. */
    struct LayerData
    {
        AbstractUI::AtomicFloatValue x;
        AbstractUI::AtomicFloatValue y;
        AbstractUI::AtomicBoolValue hit;  // the layer's hit output is not 0
        AbstractUI::AtomicFloatValue hue;  // the layer's hue 0..1, as hue is the current layer's
        std::vector<std::unique_ptr<AbstractUI::AutomationVisualisationData>> scenes;  // in scene order
    };

    /** A named shape: the current layer's live motion or a transform preview. */
    struct CurrentLayerData
    {
        std::string name;  // drawn at the shape's first point
        AbstractUI::AutomationVisualisationData data;
    };

    XYView()
    {
        touchEnabled.value = true;
        showLayers.value = true;
        showScenes.value = true;
    }

    Touch touch;
    std::vector<std::unique_ptr<LayerData>> layers;             // guarded by layersLock, in layer order
    std::vector<std::unique_ptr<CurrentLayerData>> transforms;  // guarded by transformsLock: "move", "rotate & scale", "flip"
    CurrentLayerData current;                                   // its name is never drawn
    std::mutex layersLock;      // also guards every LayerData's scenes list
    std::mutex transformsLock;
    std::uint64_t currentLayer = 0;  // indices at the last full visualisation update
    std::uint64_t currentScene = 0;
    AbstractUI::AtomicFloatValue touchStartX;  // the last press as the pointer reported it: 0 left
    AbstractUI::AtomicFloatValue touchStartY;  // 0 top, 1 bottom
    AbstractUI::AtomicFloatValue deltaX;       // step of the last drag event, -1..1
    AbstractUI::AtomicFloatValue deltaY;       // -1..1, upward
    AbstractUI::StringValue displayText;       // text block at the top left
    AbstractUI::BoolValue holdActive;          // the current scene's hold mode is not "off"
    AbstractUI::AtomicBoolValue transformMode;
    AbstractUI::AtomicFloatValue hue;          // the current layer's hue 0..1, added to the accent's
    AbstractUI::Action doubleTap;
    AbstractUI::AtomicBoolValue touchEnabled;  // false while a scene transition runs
    AbstractUI::AtomicBoolValue showLayers;    // layer names are drawn
    AbstractUI::AtomicBoolValue showScenes;    // scene names are drawn
    AbstractUI::Action updateCurrent;          // current, and possibly the previews, changed
    std::string tooltip;                       // what the pad does: its tooltip and accessible name
};

} // namespace morvane::ViewModel
