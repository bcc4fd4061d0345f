#pragma once

#include "abstract_ui/Bindings.h"
#include "abstract_ui/SliderBindings.h"
#include "app/controllers/ControllerData.h"
#include "app/controllers/MessageThreadRelay.h"

#include <cstdint>

namespace morvane
{

/** The main page's control of scene transitions: "jump" finishes every running transition,
    "cancel" returns to the scene that was current before the last change, "!" and the override
    slider give every transition one common time. While a transition runs "jump" and "cancel"
    are enabled and the scene-changing controls and the pad are not.
    Built once by the controller; its widgets change on the message thread only.
*/
class TransitionsController
{
public:
    explicit TransitionsController (ControllerData& data);

    TransitionsController (const TransitionsController&) = delete;
    TransitionsController& operator= (const TransitionsController&) = delete;

    /** Every fading-in scene is on at once, every fading-out scene off. Message thread. */
    void jump();

    /** Fades back: the fading-in scenes are off, the fading-out ones on, and the previous
        scene is current again. Message thread.
    */
    void cancel();

    ControllerData& data;
    AbstractUI::Bind_ToggleButtonAtomic bind_overrideSwitch;
    AbstractUI::ViewModel::Bind_SliderAtomic bind_overrideSlider;
    AbstractUI::SubscribeActionFunction update_overrideTimeSlider;
    std::uint64_t previousScene = 0;
    std::uint64_t lastScene = 0;
    AbstractUI::SubscribeActionFunction update_previousScene;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_jump;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_cancel;
    MessageThreadRelay relay_controls;
    AbstractUI::ActionFunction update_controls;

private:
    void enableControls();
};

} // namespace morvane
