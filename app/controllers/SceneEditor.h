#pragma once

#include "abstract_ui/Bindings.h"
#include "abstract_ui/SliderBindings.h"
#include "aextras/Timer.h"
#include "app/controllers/ControllerData.h"
#include "app/controllers/MessageThreadRelay.h"
#include "app/controllers/PerformanceParameters.h"
#include "app/controllers/SnapController.h"
#include "app/controllers/TimingController.h"
#include "app/controllers/VisualisationController.h"

#include <memory>

namespace morvane
{

/** Connects the main page's playback controls with the current scene of the current layer:
    hold mode, loop settings, toggle and trigger, retrigger, transition time and the scene-enable
    option; mirrors the performance values into the scene and clears its motion on request.
    Holds the scene's timing and visualisation controllers. The controller replaces it whenever
    the current scene, the current layer or the layers list changes.

    Reactions to the scene's values run on whichever thread changed them (the host's, the
    engine's); those that write widgets are relayed to the message thread.
*/
class SceneEditor
{
public:
    SceneEditor (ControllerData& data, std::shared_ptr<Scene> scene, std::shared_ptr<Layer> layer);
    ~SceneEditor();

    SceneEditor (const SceneEditor&) = delete;
    SceneEditor& operator= (const SceneEditor&) = delete;

    static constexpr int flashMs = 100;

    ControllerData& data;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Layer> layer;
    MessageThreadRelay relay_holdMode;
    MessageThreadRelay relay_loopToggle;
    MessageThreadRelay relay_loopMode;
    MessageThreadRelay relay_flashOn;
    MessageThreadRelay relay_flashOff;
    PerformanceParameters performanceParameters;
    TimingController timingController;
    SnapController snapController;
    VisualisationController visualisationController;
    AbstractUI::ActionFunction action_holdModeTouch;
    AbstractUI::ActionFunction update_holdModeTouch;
    AbstractUI::ActionFunction action_reverseMode;
    AbstractUI::ActionFunction action_pingMode;
    AbstractUI::ActionFunction action_loopTrigger;
    AbstractUI::ActionFunction action_loopToggleDown;
    AbstractUI::ActionFunction action_loopToggleWithPauseDown;
    AbstractUI::ActionFunction action_loopToggleUp;
    AbstractUI::ActionFunction update_loopToggle;
    AbstractUI::ActionFunction update_reverseMode;
    AbstractUI::ActionFunction update_pingMode;
    AExtras::Timer triggerFlashTimer;
    AbstractUI::ActionFunction update_loopTrigger;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_resetLoop;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_s_holdMode;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_s_loopMode;
    AbstractUI::Bind_ToggleButtonAtomic bind_retrigger;
    AbstractUI::Bind_ToggleButtonAtomic bind_overrideTransition;
    AbstractUI::ViewModel::Bind_SliderAtomic bind_transitionTime;
    AbstractUI::SubscribeActionFunction update_sliderTransition;
    AbstractUI::SubscribeActionFunction update_overrideTime;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_switchSceneActive;
    AbstractUI::SubscribeActionFunction update_switchSceneActive;

private:
    void subscribeReactions();
    void enableSceneButtons();
    void holdModeChanged();
    void showHoldMode();
    void showLoopToggle();
    void showLoopMode();
    void flashOn();
    void flashOff();
    void cycleLoopMode();
    void act (SnappedActions::Kind kind, std::int64_t value);
    void flip (SnappedActions::Kind kind, const AbstractUI::AtomicBoolValue& state);
    bool comingState (SnappedActions::Kind kind, const AbstractUI::AtomicBoolValue& state) const;
    void toggleUp();
    void resetLoop();
    void _update_sliderTransition();
    void overrideTimeChanged();
};

} // namespace morvane
