#pragma once

#include "abstract_ui/DialogViewModels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace AbstractUI
{

/** Asynchronous platform file dialogs, parented to the given window (an instance's own
    editor) or, when none is given, to _rootComponent. Message thread only.

    The chooser lives in a slot of its owner (one per plug-in instance): a new dialog replaces
    the one in the same slot only, and emptying the slot closes it without an outcome. The
    dialog view model must outlive the chooser.
*/
namespace DisplayDialog
{
    using ChooserSlot = std::unique_ptr<juce::FileChooser>;

    /** Shows an open dialog for files matching the extension. */
    void AsyncFileOpen (ViewModel::DialogFileOpenAsync& dialog, ChooserSlot& slot, juce::Component* parent = nullptr);
    /** Shows a save dialog; no overwrite warning is asked of it. */
    void AsyncFileSave (ViewModel::DialogFileSaveAsync& dialog, ChooserSlot& slot, juce::Component* parent = nullptr);

    /** The open dialog's outcome for the result's full path (empty when cancelled): an
        existing file or folder is chosen; anything else, a relative path included, cancels.
    */
    void finishFileOpen (ViewModel::DialogFileOpenAsync& dialog, const juce::String& fullPath);
    /** The save dialog's outcome: any absolute path is chosen; an empty one cancels. */
    void finishFileSave (ViewModel::DialogFileSaveAsync& dialog, const juce::String& fullPath);
} // namespace DisplayDialog

} // namespace AbstractUI
