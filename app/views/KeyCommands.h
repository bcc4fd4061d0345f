#pragma once

#include "app/views/RootViewModel.h"

#include <string>

namespace morvane::ViewModel
{

/** Performs the command of a key pressed while the editor has the keyboard focus, as a click of
    its button does: "ctrl+z" undoes, "ctrl+shift+z" and "ctrl+y" redo, "escape" closes the
    setup page (on the main page it is no command). Names are lower case,
    modifiers first ("ctrl+", then "shift+"). False for a key that is no command or whose
    button is disabled. Message thread.
*/
bool performKeyCommand (ViewModel& viewModel, const std::string& key);

/** Whether performKeyCommand knows the key. */
bool isKeyCommand (const std::string& key);

} // namespace morvane::ViewModel
