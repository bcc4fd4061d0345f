#include "abstract_ui/DisplayDialog.h"

#include "abstract_ui/RootComponent.h"

namespace AbstractUI
{

std::unique_ptr<juce::FileChooser> _fileChooser;

namespace DisplayDialog
{
    namespace
    {
        /** The window the chooser in _fileChooser belongs to. */
        juce::Component* chooserParent = nullptr;

        template <typename Dialog>
        juce::FileChooser& replaceChooser (const Dialog& dialog, juce::Component* parent)
        {
            chooserParent = parent != nullptr ? parent : _rootComponent.getComponent();
            _fileChooser = std::make_unique<juce::FileChooser> (juce::String (dialog.title),
                                                                juce::File(),
                                                                "*." + juce::String (dialog.extension),
                                                                true,
                                                                false,
                                                                chooserParent);
            return *_fileChooser;
        }
    } // namespace

    void closeDialogOf (juce::Component& window)
    {
        if (chooserParent != &window)
            return;

        _fileChooser.reset();
        chooserParent = nullptr;
    }

    void AsyncFileOpen (ViewModel::DialogFileOpenAsync& dialog, juce::Component* parent)
    {
        replaceChooser (dialog, parent)
            .launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [&dialog] (const juce::FileChooser& chooser)
                          { finishFileOpen (dialog, chooser.getResult().getFullPathName()); });
    }

    void AsyncFileSave (ViewModel::DialogFileSaveAsync& dialog, juce::Component* parent)
    {
        replaceChooser (dialog, parent)
            .launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                          [&dialog] (const juce::FileChooser& chooser)
                          { finishFileSave (dialog, chooser.getResult().getFullPathName()); });
    }

    void finishFileOpen (ViewModel::DialogFileOpenAsync& dialog, const juce::String& fullPath)
    {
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
