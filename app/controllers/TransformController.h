#pragma once

#include "abstract_ui/Bindings.h"
#include "app/controllers/ControllerData.h"
#include "app/engine/TransformMotions.h"

namespace morvane
{

/** Lets the pad drive the motion transform: in a mode other than "off" a drag changes the
    mode's two controls instead of playing a layer. Arms the transform's motions ("move >",
    "rotate >", "scale >", "flip >" record while the pad is touched in their mode and play while
    it is not), resets on double taps, fixes the centre with "center", bakes the transform into
    the current scene with "apply" and restarts the motions with "trigger" and "T".
    Built once by the controller; reacts on the message thread.
*/
class TransformController
{
public:
    TransformController (ControllerData& data, TransformMotions& motions);

    TransformController (const TransformController&) = delete;
    TransformController& operator= (const TransformController&) = delete;

    /** Neutral controls and empty curves for one mode: 1 move, 2 rotate and scale, 3 flip. */
    void resetMode (std::uint64_t mode);

    /** Maps the current scene's motion through the transform, then leaves the transform
        neutral and off. The audio thread may play the motion meanwhile: each point changes
        under its curve's lock, with the matrix read once before.
    */
    void applyTransform();

    ControllerData& data;
    TransformMotions& motions;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_switchTransformMode;
    AbstractUI::SubscribeActionFunction update_switchTransformMode;
    AbstractUI::Bind_ToggleButtonAtomic bind_center;
    AbstractUI::SubscribeActionFunction update_displayTransform;
    AbstractUI::Bind_ToggleButtonAtomic bind_motionMove;
    AbstractUI::Bind_ToggleButtonAtomic bind_motionRotate;
    AbstractUI::Bind_ToggleButtonAtomic bind_motionScale;
    AbstractUI::Bind_ToggleButtonAtomic bind_motionFlip;
    AbstractUI::SubscribeWithoutUpdateToActionFunction bind_touchX;
    AbstractUI::SubscribeWithoutUpdateToActionFunction bind_touchY;
    AbstractUI::SubscribeWithoutUpdateToActionFunction bind_touchHitFix;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_resetOnDoubleTap;
    AbstractUI::ActionFunction bind_tMotions;  // the shown states of the four motion toggles
    AbstractUI::SubscribeWithoutUpdateToActionFunction bind_reset;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_applyTransform;
    AbstractUI::ActionFunction action_triggerAutomations;  // "trigger" and the small layout's "T"

private:
    Transform& transform() { return data.dataModel.main.session.transform; }
    std::uint64_t mode() const { return data.dataModel.main.session.transform.mode.value.load(); }
    bool touched() const { return data.viewModel.mainView.xyView.touch.hit.value.load(); }

    void chooseMode();
    void showMode();
    void drag (bool horizontal);
    void touchChanged();
    void updateRecordFlags();
    void updatePlayFlags();
    void resetCurrentMode (bool allWhenOff);
};

} // namespace morvane
