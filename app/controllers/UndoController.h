#pragma once

#include "app/controllers/ControllerData.h"

#include <memory>
#include <string>
#include <vector>

namespace morvane
{

/** Turns the user's commands into the history's named steps, and undoes and redoes them with
    the "undo" and "redo" buttons of the main and setup pages, which are enabled only when there
    is a step to take back or put again and name it.

    Each command widget is bracketed: its first input opens a step named after the command
    before any reaction runs, and the step ends after every reaction to its last input: a
    click at its release, a switch at the hit's end, a slider drag when it is let go, a touch
    of the pad that records (a take, a transform) at the release. Whatever the reactions
    change becomes the step, so a setting stored by a command's reactions is undone with it.
    Widgets that select, show, or play (scene and layer choice, page toggles, the transport)
    are not bracketed. Built once by the controller. Message thread.
*/
class UndoController
{
public:
    explicit UndoController (ControllerData& data);

    UndoController (const UndoController&) = delete;
    UndoController& operator= (const UndoController&) = delete;

    /** The name of the value that the setup page's slider and its steps edit. */
    std::string editedValueName() const;

    ControllerData& data;
    AbstractUI::ActionFunction action_undo;
    AbstractUI::ActionFunction action_redo;
    AbstractUI::SubscribeActionFunction update_history;

private:
    using Button = AbstractUI::ViewModel::Button;
    using NSwitch = AbstractUI::ViewModel::NSwitch;
    using Slider = AbstractUI::ViewModel::Slider;
    using Name = std::function<std::string()>;

    void bracket (Button& button, const Name& name);
    void bracket (NSwitch& modeSwitch, const Name& name);
    void bracket (Slider& slider, const Name& name);
    void bracketPad();
    void showHistory();
    /** A new function kept as long as the controller. */
    AbstractUI::ActionFunction& reaction (AbstractUI::ActionFunction::Function fn);

    std::vector<std::unique_ptr<AbstractUI::ActionFunction>> reactions;
};

} // namespace morvane
