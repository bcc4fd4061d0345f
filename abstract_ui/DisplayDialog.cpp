/*
 * Opens platform file choosers asynchronously and turns their results into a view model's outcome.
 * Each launch first replaces the chooser held in the caller's slot, which destroys any earlier one
 * there. The completion callback passes the result's full path to finishFileOpen or
 * finishFileSave. These check the path, then either store it in dialog.path and perform
 * fileChosen, or perform cancelled.
 */
#include "abstract_ui/DisplayDialog.h"

#include "abstract_ui/RootComponent.h"

namespace AbstractUI
{

namespace DisplayDialog
{
    namespace
    {
        template <typename Dialog>
        juce::FileChooser& replaceChooser (const Dialog& dialog, ChooserSlot& slot, juce::Component* parent)
        {
            // Assigning the slot destroys the chooser it held. The chooser has no initial file,
            // uses the native dialog and does not treat files as folders; with no parent given,
            // the root component is used.
            slot = std::make_unique<juce::FileChooser> (juce::String (dialog.title),
                                                        juce::File(),
                                                        "*." + juce::String (dialog.extension),
                                                        true,
                                                        false,
                                                        parent != nullptr ? parent : _rootComponent.getComponent());
            return *slot;
        }
    } // namespace

    void AsyncFileOpen (ViewModel::DialogFileOpenAsync& dialog, ChooserSlot& slot, juce::Component* parent)
    {
        replaceChooser (dialog, slot, parent)
            .launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [&dialog] (const juce::FileChooser& chooser)
                          { finishFileOpen (dialog, chooser.getResult().getFullPathName()); });
    }

    void AsyncFileSave (ViewModel::DialogFileSaveAsync& dialog, ChooserSlot& slot, juce::Component* parent)
    {
        replaceChooser (dialog, slot, parent)
            .launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                          [&dialog] (const juce::FileChooser& chooser)
                          { finishFileSave (dialog, chooser.getResult().getFullPathName()); });
    }

    void finishFileOpen (ViewModel::DialogFileOpenAsync& dialog, const juce::String& fullPath)
    {
        // A cancelled chooser yields an empty path, which is not absolute and so cancels here; the
        // existence check also rejects a file removed since it was chosen.
        if (! juce::File::isAbsolutePath (fullPath) || ! juce::File (fullPath).exists())
        {
            dialog.cancelled.perform();
            return;
        }

        dialog.path = fullPath.toStdString();
        dialog.fileChosen.perform();
    }

    void finishFileSave (ViewModel::DialogFileSaveAsync& dialog, const juce::String& fullPath)
    {
        // Existence is not required here, since saving may create the file.
        if (! juce::File::isAbsolutePath (fullPath))
        {
            dialog.cancelled.perform();
            return;
        }

        dialog.path = fullPath.toStdString();
        dialog.fileChosen.perform();
    }
} // namespace DisplayDialog

} // namespace AbstractUI
