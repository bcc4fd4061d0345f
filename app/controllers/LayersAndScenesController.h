#pragma once

#include "app/controllers/ControllerData.h"
#include "app/controllers/MessageThreadRelay.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morvane
{

/** Edits the structure of the project: inserts, duplicates, removes and moves layers (the setup
    page's layer row) and scenes (the main page's scene row), selects the current layer with the
    setup page's layer slider and writes the scene and layer numbers. Scene i of every layer is
    scene i of the project: insert, duplicate and remove act on every layer, a move on the
    current layer only. A project keeps at least one layer and every layer at least one scene.

    Changes only lists and indices; everything else follows through the actions it performs.
    The lists change only here and in a project load, both on the message thread, under their
    locks, because the engine reads them on the audio thread. The buttons' states and the number
    display follow on the message thread (a host may build the processor on another).
*/
class LayersAndScenesController
{
public:
    explicit LayersAndScenesController (ControllerData& data);

    LayersAndScenesController (const LayersAndScenesController&) = delete;
    LayersAndScenesController& operator= (const LayersAndScenesController&) = delete;

    ControllerData& data;
    MessageThreadRelay relay_display;
    AbstractUI::ActionFunction action_sceneMoveLeft;
    AbstractUI::ActionFunction action_sceneMoveRight;
    AbstractUI::ActionFunction action_sceneRemove;
    AbstractUI::ActionFunction action_sceneDuplicate;
    AbstractUI::ActionFunction action_sceneInsert;
    AbstractUI::ActionFunction action_layerMoveLeft;
    AbstractUI::ActionFunction action_layerMoveRight;
    AbstractUI::ActionFunction action_layerRemove;
    AbstractUI::ActionFunction action_layerDuplicate;
    AbstractUI::ActionFunction action_layerInsert;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_layerSelectionSlider;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_layerSelectionSliderLayers;
    AbstractUI::SubscribeActionFunction action_layerSelectionSlider;
    AbstractUI::SubscribeActionFunction action_layerSelectionSliderHit;
    AbstractUI::ActionFunction update_NumberDisplay;

private:
    Group& group() { return data.dataModel.main.session.group; }
    std::vector<std::shared_ptr<Layer>> layers();
    std::uint64_t layerCount();
    std::uint64_t sceneCount();

    void insertLayer (std::shared_ptr<Layer> layer);
    void layerInsert();
    void layerDuplicate();
    void layerRemove();
    void layerMove (int direction);
    void updateLayerButtons();

    /** Adds a scene after the current one in every layer that has it. */
    template <typename MakeScene>
    void sceneAdd (MakeScene&& makeScene);
    void sceneRemove();
    void sceneMove (int direction);
    void _updateSceneControlButtons();

    void _updateLayerSelectionSlider();
    void _sliderLayerAction();
    void _update_layerSceneNumberDisplay();
};

} // namespace morvane
