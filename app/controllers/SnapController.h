#pragma once

#include "abstract_ui/Bindings.h"
#include "app/controllers/ControllerData.h"

#include <memory>

namespace morvane
{

/** The timing panel's snapping: "snap actions" and "snap loop" with their grid steps (the
    labels show the step, "-" and "+" move through the grid), and "start" and "end", whose
    "<" and ">" move the loop's playback range by one loop step, never past each other.
    A member of the scene editor, for its scene. Message thread.
*/
class SnapController
{
public:
    SnapController (ControllerData& data, std::shared_ptr<Scene> scene);

    SnapController (const SnapController&) = delete;
    SnapController& operator= (const SnapController&) = delete;

    ControllerData& data;
    std::shared_ptr<Scene> scene;
    AbstractUI::Bind_ToggleButtonAtomic bind_snapActions;
    AbstractUI::Bind_ToggleButtonAtomic bind_snapLoop;
    AbstractUI::SubscribeActionFunction update_actionsStep;
    AbstractUI::SubscribeActionFunction update_loopStep;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_actionsStep;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_loopStep;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_startStep;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_endStep;

private:
    /** "-" (segment 0) or "+" (segment 1) of a step switch moves the step through the grid. */
    static void stepThroughGrid (const AbstractUI::ViewModel::NSwitch& stepSwitch, AbstractUI::AtomicFloatValue& step);
    static void showStep (AbstractUI::ViewModel::Label& label, const AbstractUI::AtomicFloatValue& step);
    /** "<" (segment 0) or ">" (segment 1) moves the range's start or end by one loop step. */
    void moveRange (const AbstractUI::ViewModel::NSwitch& stepSwitch, bool end);
};

} // namespace morvane
