#pragma once

#include "abstract_ui/Bindings.h"
#include "abstract_ui/DialogViewModels.h"
#include "app/controllers/ControllerData.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <string>

namespace morvane
{

/** The project's home page, opened by the apps button. */
inline constexpr const char* homePage = "https://morvane.org";

/** Everything the setup page asks of the desktop, replaceable as a whole: the tests and the
    offline renderer answer dialogs themselves and never open a window or a browser.
*/
struct Desktop
{
    std::function<void (const std::string& url)> openURL;
    std::function<void (const std::string& message)> showMessage;
    std::function<void (AbstractUI::ViewModel::DialogFileOpenAsync&)> showOpenDialog;
    std::function<void (AbstractUI::ViewModel::DialogFileSaveAsync&)> showSaveDialog;
    std::function<void (int milliseconds, std::function<void()>)> afterDelay;
};

/** The platform's desktop for one instance: a browser, message boxes and file dialogs parented
    to the instance's editor window, and JUCE's one-shot timer.
*/
Desktop platformDesktop (ViewModel::ViewModel& viewModel);

/** The user guide shipped with the program file that contains this code: beside it (the LV2
    bundle, the standalone app's folder) or in the VST3 bundle's Contents/Resources. An empty
    path when it is not there.
*/
std::string installedUserGuide (const juce::File& programFile = juce::File::getSpecialLocation (juce::File::currentExecutableFile));

/** Connects the setup page with the session's display switches, the standalone MIDI output,
    the user guide and home page, and the project files: "import", "export" and "clear".
    Built once by the controller. Message thread.
*/
class SetupController
{
public:
    explicit SetupController (ControllerData& data);
    ~SetupController();

    /** The output list's only row where the system has no MIDI services. */
    static constexpr const char* noMIDISystem = "no MIDI system";

    SetupController (const SetupController&) = delete;
    SetupController& operator= (const SetupController&) = delete;

    /** Writes the project's document into the file at path, or throws with the reason; a file
        that was there stays whole when writing fails.
    */
    void exportTo (const std::string& path);
    /** Reads the project file at path into the project, or throws and changes nothing. */
    void importFrom (const std::string& path);

    ControllerData& data;
    Desktop desktop;
    AbstractUI::ViewModel::DialogFileOpenAsync importDialog;
    AbstractUI::ViewModel::DialogFileSaveAsync exportDialog;
    AbstractUI::SubscribeActionFunction update_standalone;
    AbstractUI::SubscribeActionFunction update_showScenesSwitches;
    AbstractUI::SubscribeActionFunction update_showLayersSwitches;
    AbstractUI::SubscribeActionFunction update_enableScenes;
    AbstractUI::SubscribeActionFunction update_enableLayers;
    /** "enable: " "scenes" and "layers" switch the pad's names and the main page's display flags. */
    AbstractUI::Bind_ToggleButtonAtomic bind_enableScenes;
    AbstractUI::Bind_ToggleButtonAtomic bind_enableLayers;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_fileImport;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_fileExport;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_fileClear;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_importChosen;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_exportChosen;
    AbstractUI::ActionFunction action_loadListBoxes;
    AbstractUI::ActionFunction action_outputChanged;
    AbstractUI::ActionFunction update_outputChanged;
    AbstractUI::ActionFunction action_openManual;
    AbstractUI::ActionFunction action_openTRNW;

private:
    void standaloneChanged();
    void loadListBoxes();
    void outputChosen();
    void outputChanged();
    void showFileError (const std::exception& error);
    void importChosen();
    void exportChosen();
    void clearPressed();
    void disarmClear();

    std::uint64_t clearArming = 0;  // counts armings: a timer disarms only its own
    // Timers still queued hold this weakly and do nothing once the controller is gone.
    std::shared_ptr<const int> alive = std::make_shared<const int> (0);
};

} // namespace morvane
