/*
 * Wires the setup page to the data model and to the desktop. The display switches mirror the
 * session's scene and layer flags, and a standalone instance's MIDI output list follows the output
 * named in the project. Import, export and clear read or write the project document. Every desktop
 * effect goes through the Desktop built by platformDesktop. File errors come back as runtime
 * errors carrying the path and the reason, and importChosen and exportChosen show them as one
 * message.
 */
#include "app/controllers/SetupController.h"

#include "abstract_ui/DisplayDialog.h"
#include "app/model/ProjectDocument.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

namespace morvane
{

namespace
{
// Button titles for the idle and armed states of clear, and how long a first press stays armed
// before a timer restores the idle title.
constexpr const char* clearText = "clear";
constexpr const char* armedClearText = "clear ?";
constexpr int clearArmedMilliseconds = 2000;

std::runtime_error fileProblem (const juce::File& file, const juce::String& reason)
{
    return std::runtime_error ((file.getFullPathName() + ": " + reason).toStdString());
}

// Returns the whole file as a string, or throws with the path and a reason when it is a folder or
// cannot be opened.
std::string readWholeFile (const juce::File& file)
{
    if (file.isDirectory())
        throw fileProblem (file, "is a folder");

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        throw fileProblem (file, in.getStatus().getErrorMessage());

    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes);
    return bytes.toString().toStdString();
}
} // namespace

// Each member captures the view model by reference, so the Desktop must not outlive it. Message
// boxes and file dialogs are parented to the view model's dialog parent component, and afterDelay
// hands the function to JUCE's one-shot timer.
Desktop platformDesktop (ViewModel::ViewModel& viewModel)
{
    Desktop desktop;
    desktop.openURL = [] (const std::string& url) { juce::URL (url).launchInDefaultBrowser(); };
    desktop.showMessage = [&viewModel] (const std::string& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, "morvane-ff", message, "ok",
                                                viewModel.dialogParent.getComponent());
    };
    desktop.showOpenDialog = [&viewModel] (AbstractUI::ViewModel::DialogFileOpenAsync& dialog)
    { AbstractUI::DisplayDialog::AsyncFileOpen (dialog, viewModel.fileChooser, viewModel.dialogParent.getComponent()); };
    desktop.showSaveDialog = [&viewModel] (AbstractUI::ViewModel::DialogFileSaveAsync& dialog)
    { AbstractUI::DisplayDialog::AsyncFileSave (dialog, viewModel.fileChooser, viewModel.dialogParent.getComponent()); };
    desktop.afterDelay = [] (int milliseconds, std::function<void()> function)
    { juce::Timer::callAfterDelay (milliseconds, std::move (function)); };
    return desktop;
}

// Tries the folder holding the program file first, then a Resources folder beside that folder; the
// first existing file wins, and an empty string means neither exists.
std::string installedUserGuide (const juce::File& programFile)
{
    const auto folder = programFile.getParentDirectory();

    for (const auto& candidate : { folder.getChildFile ("user-guide.html"),
                                   folder.getSiblingFile ("Resources").getChildFile ("user-guide.html") })
        if (candidate.existsAsFile())
            return candidate.getFullPathName().toStdString();

    return {};
}

// The manual and apps actions are subscribed in the body without an initial run, so building the
// controller launches no browser.
SetupController::SetupController (ControllerData& d)
    : data (d),
      desktop (platformDesktop (d.viewModel)),
      update_standalone (d.dataModel.standalone.action, [this] { standaloneChanged(); }),
      update_showScenesSwitches (d.dataModel.main.session.enableScenes.action, [this]
                                 { data.viewModel.mainView.displayScenes.set (data.dataModel.main.session.enableScenes.value); }),
      update_showLayersSwitches (d.dataModel.main.session.enableLayers.action, [this]
                                 { data.viewModel.mainView.displayLayers.set (data.dataModel.main.session.enableLayers.value); }),
      update_enableScenes (d.dataModel.main.session.enableScenes.action, [this]
                           { data.viewModel.mainView.xyView.showScenes.set (data.dataModel.main.session.enableScenes.value); }),
      update_enableLayers (d.dataModel.main.session.enableLayers.action, [this]
                           { data.viewModel.mainView.xyView.showLayers.set (data.dataModel.main.session.enableLayers.value); }),
      bind_enableScenes (d.viewModel.setupView.enableScenesButton.released, d.dataModel.main.session.enableScenes,
                         d.viewModel.setupView.enableScenesButton.on),
      bind_enableLayers (d.viewModel.setupView.enableLayersButton.released, d.dataModel.main.session.enableLayers,
                         d.viewModel.setupView.enableLayersButton.on),
      action_fileImport (d.viewModel.setupView.importButton.released, [this]
                         {
                             // Import asks for the plain json extension and export for the full
                             // project extension; each path is cleared before the dialog is shown,
                             // so a path from an earlier choice is not reused.
                             importDialog.extension = "json";
                             importDialog.path.clear();
                             importDialog.title = "open project";
                             desktop.showOpenDialog (importDialog);
                         }),
      action_fileExport (d.viewModel.setupView.exportButton.released, [this]
                         {
                             exportDialog.extension = "morvane.project.json";
                             exportDialog.path.clear();
                             exportDialog.title = "save project";
                             desktop.showSaveDialog (exportDialog);
                         }),
      action_fileClear (d.viewModel.setupView.clearButton.released, [this] { clearPressed(); }),
      action_importChosen (importDialog.fileChosen, [this] { importChosen(); }),
      action_exportChosen (exportDialog.fileChosen, [this] { exportChosen(); }),
      action_loadListBoxes ([this] { loadListBoxes(); }),
      action_outputChanged ([this] { outputChosen(); }),
      update_outputChanged ([this] { outputChanged(); }),
      action_openManual ([this]
                         {
                             // Opens the guide as a file URL built from its path; when
                             // installedUserGuide finds nothing, the button does nothing.
                             const auto guide = installedUserGuide();

                             if (! guide.empty())
                                 desktop.openURL (juce::URL (juce::File (guide)).toString (false).toStdString());
                         }),
      action_openTRNW ([this] { desktop.openURL (homePage); })
{
    action_openManual.subscribeWithoutUpdateTo (data.viewModel.setupView.manualButton.released);
    action_openTRNW.subscribeWithoutUpdateTo (data.viewModel.setupView.appsButton.released);
}

SetupController::~SetupController()
{
    // A dialog still open would answer into the dialogs destroyed with this controller.
    data.viewModel.fileChooser.reset();
}

/** Standalone operation only: the list of outputs follows the port, and the port the project. */
void SetupController::standaloneChanged()
{
    // Only a standalone instance with at least one port gets the output wiring; otherwise the
    // output list is never loaded.
    if (! data.dataModel.standalone.value || data.midiPorts.getNumPorts() == 0)
        return;

    auto& mainView = data.viewModel.mainView;
    // Both setup buttons reload the list when pressed, so it shows the ports as they are when the
    // page opens.
    action_loadListBoxes.subscribeWithoutUpdateTo (mainView.setupButton.released);
    action_loadListBoxes.subscribeWithoutUpdateTo (mainView.s_setupButton.released);
    action_outputChanged.subscribeWithoutUpdateTo (data.viewModel.setupView.outputPortList.selectionChanged);
    // At once as well: the port sends on the device that the project names from the start.
    update_outputChanged.subscribeTo (data.dataModel.setup.midiOutput.action);
}

// Without a MIDI system the list holds only the noMIDISystem row and nothing is selected;
// otherwise it lists the ports and selects port 0's index.
void SetupController::loadListBoxes()
{
    auto& list = data.viewModel.setupView.outputPortList;
    const auto system = data.midiPorts.hasMIDISystem();
    list.options = system ? data.midiPorts.getPortOptions() : std::vector<std::string> { noMIDISystem };
    list.selected = system ? data.midiPorts.getPortIndex (0) : AbstractUI::ViewModel::IndexedOptionValue::none;
    list.optionsChanged.perform();
}

/** A click beside the rows leaves the selection as it was: that chooses nothing new. */
void SetupController::outputChosen()
{
    const auto& list = data.viewModel.setupView.outputPortList;

    // An index with no row behind it, or a list that stands for no MIDI system, chooses nothing.
    if (list.selected >= list.options.size() || ! data.midiPorts.hasMIDISystem())
        return;

    const auto& name = list.options[list.selected];

    // Only a different name is written, so picking the row already in use leaves the port and the
    // list untouched.
    if (name != data.dataModel.setup.midiOutput.value)
        data.dataModel.setup.midiOutput.set (name);
}

void SetupController::outputChanged()
{
    // Applies the project's named output to port 0, then reloads the list so its selection shows
    // the port actually in use.
    data.midiPorts.setPortByName (0, data.dataModel.setup.midiOutput.value);
    loadListBoxes();
}

void SetupController::showFileError (const std::exception& error)
{
    desktop.showMessage (std::string ("File error: ") + error.what());
}

void SetupController::importFrom (const std::string& path)
{
    // A read failure throws before rewrite is called, so the project is left as it was.
    data.project.rewrite (readWholeFile (juce::File (path)));
}

/** Written beside the target first and moved over it: a failed write leaves the old file. */
void SetupController::exportTo (const std::string& path)
{
    const juce::File target (path);

    if (target.isDirectory())
        throw fileProblem (target, "is a folder");

    // The document text is built before any file is touched; the temporary file is created beside
    // the target, and the target is only replaced once the whole text is written.
    const auto text = ProjectDocument::toText (data.dataModel);
    juce::TemporaryFile scratch (target);
    {
        juce::FileOutputStream out (scratch.getFile());

        if (out.failedToOpen())
            throw fileProblem (target, out.getStatus().getErrorMessage());

        // Catches both a failed write and a failure that only shows at flush; the stream closes at
        // the end of the block, before the temporary replaces the target.
        if (! out.write (text.data(), text.size()) || (out.flush(), out.getStatus().failed()))
            throw fileProblem (target, out.getStatus().getErrorMessage());
    }

    if (! scratch.overwriteTargetFileWithTemporary())
        throw fileProblem (target, "cannot be replaced");
}

void SetupController::importChosen()
{
    // The undo step is scoped to this call, so the rewrite done by the import is grouped under the
    // name "import".
    const UndoHistory::Step step (data.history, "import");

    try
    {
        importFrom (importDialog.path);
    }
    catch (const std::exception& e)
    {
        showFileError (e);
    }
}

void SetupController::exportChosen()
{
    try
    {
        exportTo (exportDialog.path);
    }
    catch (const std::exception& e)
    {
        showFileError (e);
    }
}

/** The first press arms "clear" for two seconds of its own; a press while armed clears. */
void SetupController::clearPressed()
{
    auto& button = data.viewModel.setupView.clearButton;

    // First press: show the armed title, turn the button on and schedule a disarm; the count taken
    // here identifies this arming.
    if (! button.on.value)
    {
        button.title = armedClearText;
        button.titleChanged.perform();
        button.on.set (true);
        const auto arming = ++clearArming;
        desktop.afterDelay (clearArmedMilliseconds,
                            [this, arming, weak = std::weak_ptr<const int> (alive)]
                            {
                                // The token no longer locks once the controller is gone, and a
                                // changed count means a clear or a later arming has already moved
                                // on, so only a still-current arming is disarmed by its own timer.
                                if (weak.lock() != nullptr && arming == clearArming)
                                    disarmClear();
                            });
        return;
    }

    // Second press while armed: the project is rewritten from the document of a
    // default-constructed data model.
    data.project.rewrite (ProjectDocument::toText (DataModel {}));
    disarmClear();
}

void SetupController::disarmClear()
{
    // Bumping the count turns any timer still queued from the last arming into a no-op.
    ++clearArming;
    auto& button = data.viewModel.setupView.clearButton;
    button.title = clearText;
    button.titleChanged.perform();
    button.on.set (false);
}

} // namespace morvane
