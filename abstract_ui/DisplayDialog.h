#pragma once

#include "abstract_ui/DialogViewModels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace AbstractUI
{

/** The one file chooser alive at a time; every new dialog replaces it. */
extern std::unique_ptr<juce::FileChooser> _fileChooser;

/** Asynchronous platform file dialogs, parented to the given window (an instance's own
    editor) or, when none is given, to _rootComponent. Message thread only; the dialog view
    model must outlive the dialog.
*/
namespace DisplayDialog
{
    /** Shows an open dialog for files matching the extension. */
    void AsyncFileOpen (ViewModel::DialogFileOpenAsync& dialog, juce::Component* parent = nullptr);
    /** Shows a save dialog; no overwrite warning is asked of it. */
    void AsyncFileSave (ViewModel::DialogFileSaveAsync& dialog, juce::Component* parent = nullptr);

    /** Closes the dialog that belongs to window, if one is open: an editor that closes takes
        its dialog with it, and leaves the dialogs of other editors alone.
    */
    void closeDialogOf (juce::Component& window);

    /** The open dialog's outcome for the result's full path (empty when cancelled): an
        existing file or folder is chosen; anything else, a relative path included, cancels.
    */
    void finishFileOpen (ViewModel::DialogFileOpenAsync& dialog, const juce::String& fullPath);
    /** The save dialog's outcome: any absolute path is chosen; an empty one cancels. */
    void finishFileSave (ViewModel::DialogFileSaveAsync& dialog, const juce::String& fullPath);
} // namespace DisplayDialog

} // namespace AbstractUI
