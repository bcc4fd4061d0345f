#pragma once

#include "abstract_ui/AutomationVisualisationData.h"
#include "aextras/Timer.h"
#include "app/controllers/ControllerData.h"
#include "app/controllers/MessageThreadRelay.h"

#include <array>
#include <atomic>
#include <memory>
#include <utility>

namespace morvane
{

/** Fills the pad's view model with what it draws besides the touch: every scene's shape, each
    layer's output marker, the transform previews and the live shape of the current layer. It
    also decides from the current scene's hold mode whether a touch records or plays the motion.
    A member of the scene editor, for its scene and layer.

    Reactions to values that change on other threads (the performance values, the transform)
    are relayed to the message thread; the live shape and the markers are refreshed by a 33 ms
    poll on a timer thread of its own.
*/
class VisualisationController
{
public:
    using Shape = AbstractUI::AutomationVisualisationData;
    using Points = std::array<std::pair<float, float>, 128>;

    VisualisationController (ControllerData& data, std::shared_ptr<Scene> scene, std::shared_ptr<Layer> layer);
    ~VisualisationController();

    VisualisationController (const VisualisationController&) = delete;
    VisualisationController& operator= (const VisualisationController&) = delete;

    /** Rebuilds the shapes of every scene of every layer and the transform previews. Takes the pad's locks. */
    void updateVisualisation_All_TS();
    /** Redraws one scene's shape; the caller holds the pad's layersLock and the group's lock.
        Throws std::out_of_range for a layer beyond the list; skips a scene beyond the layer's.
    */
    void updateVisualisation_ForScene_U (const size_t& layerIndex, const size_t& sceneIndex);
    /** Rebuilds the transform previews; the caller holds the pad's transformsLock. */
    void updateVisualisation_Transform_U();
    /** 128 points of a motion, mapped by the transform when applyTransform is set. */
    void updateView_SceneVisualisationData (Shape& shape, const AbstractUI::FloatVectorValue& xs,
                                            const AbstractUI::FloatVectorValue& ys, const bool& applyTransform);
    /** 128 points of a transform motion whose values run from minX (minY) to 1, normalised to 0..1. */
    void updateView_TransformVisualisationData (Shape& shape, const AbstractUI::FloatVectorValue& xs,
                                                const AbstractUI::FloatVectorValue& ys, int minX, int minY);
    /** The live shape: the weighted mix of the layer's active scenes' motions. */
    void updateView_CurrentVisualisationData (Shape& shape, const Layer& layer);
    /** One 33 ms step of the poll; the timer calls it, tests may too. */
    void poll();

    ControllerData& data;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Layer> layer;
    AExtras::Timer timer;
    std::atomic<bool> wasActive { true };  // raised by reactions on any thread, taken by the poll
    std::array<float, 3> polledOutputs {};  // the layer's X, Y and hit at the last poll; the poll's own
    MessageThreadRelay relay_touch;
    MessageThreadRelay relay_fullRebuild;
    MessageThreadRelay relay_transform;
    /** The touch as the record decision last saw it: a take starts on a press. */
    std::atomic<bool> lastHit { false };
    std::atomic<bool> decided { false };  // the first call decides whatever the touch does
    AbstractUI::ActionFunction update_transformChanged;
    AbstractUI::SubscribeActionFunction temp_update_touchHit;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_contentsRewritten;
    AbstractUI::SubscribeActionFunction update_touchX;
    AbstractUI::SubscribeActionFunction update_touchY;
    AbstractUI::SubscribeActionFunction update_touchHit;
    AbstractUI::ActionFunction update_transform;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_resetLoop;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_touchX;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_touchY;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_touchHitX;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update2_doubleTap;

    /** Draws the current scene's shape and asks the pad to redraw it. Message thread. */
    void updateCurrentSceneShape();
    /** Redraws the live shape. */
    void updateLiveShape();

private:
    void _updateOnTouchChanged();
    void _updateAutomationPlayRecordValues (bool always = false);
    void touchChanged();
    void transformChanged();
    void resetLoop();
    bool anyActiveSceneInTransition();
    /** Whether the layer's outputs moved since the last poll. */
    bool outputsMoved();
    void copyOutputs();
    void storePoints (Shape& shape, Points& points, bool applyTransform);
    std::array<AbstractUI::Action*, 6> transformControls();
};

} // namespace morvane
