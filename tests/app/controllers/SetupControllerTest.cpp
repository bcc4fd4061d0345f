/*
 * Tests the setup page of the controller: project export and import, the two-press clear button,
 * the display switches, the browser buttons and the MIDI output list. SetupFixture replaces the
 * desktop hooks of the controller's setup controller. Dialogs answer with `answer`, message boxes
 * and opened URLs are recorded, and delayed callbacks are queued in `timers` for a test to fire by
 * hand. Tests drive the view model through button clicks and compare the project's JSON before and
 * after. StandaloneSetup builds on the fixture with a fake MIDI device provider behind the
 * controller's port.
 */
#include "app/controllers/Controller.h"

#include "abstract_ui/DisplayDialog.h"
#include "support/TemporaryFolder.h"
#include "app/model/ProjectDocument.h"
#include "tests/aextras/FakeMIDIDevices.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace morvane::test
{
namespace
{

using testing::ElementsAre;
using testing::StartsWith;

/** A controller whose desktop answers dialogs with a file of the test's choice, keeps its
    message boxes, opened addresses and pending timers, and never opens a window.
*/
struct SetupFixture : public ::testing::Test
{
    // standalone defaults to false; StandaloneSetup passes true, and ThePluginHasNoOutputList
    // relies on the false case having no output list.
    explicit SetupFixture (bool standalone = false) : controller (standalone)
    {
        auto& desktop = controller.setupController->desktop;
        desktop.showMessage = [this] (const std::string& m) { messages.push_back (m); };
        desktop.openURL = [this] (const std::string& url) { urls.push_back (url); };
        // Both dialog hooks finish at once with `answer`, so a test sets `answer` before the
        // click; an empty answer stands for a cancelled dialog, as CancelledDialogsDoNothing
        // expects.
        desktop.showOpenDialog = [this] (AbstractUI::ViewModel::DialogFileOpenAsync& d)
        { AbstractUI::DisplayDialog::finishFileOpen (d, answer); };
        desktop.showSaveDialog = [this] (AbstractUI::ViewModel::DialogFileSaveAsync& d)
        { AbstractUI::DisplayDialog::finishFileSave (d, answer); };
        // Every delay the controller asks for must be 2000 ms; the callback is queued, not run, so
        // timers[n] is the n-th arming in order and fires only when a test calls it.
        desktop.afterDelay = [this] (int ms, std::function<void()> fn)
        {
            EXPECT_EQ (ms, 2000);
            timers.push_back (std::move (fn));
        };
    }

    // The folder goes with each test; a test that makes it read-only must make it writable again
    // before it ends.
    ~SetupFixture() override { folder.deleteRecursively(); }

    DataModel& model() { return controller.data.dataModel; }
    ViewModel::SetupView& page() { return controller.data.viewModel.setupView; }
    nlohmann::json document() { return ProjectDocument::toJSON (model()); }

    // Performs pressed, then released, so a handler on either action runs, as with a real press.
    static void click (AbstractUI::ViewModel::Button& button)
    {
        button.pressed.perform();
        button.released.perform();
    }

    // The path is set first because the save hook reads `answer` during the click.
    void exportTo (const juce::File& file)
    {
        answer = file.getFullPathName();
        click (page().exportButton);
    }

    void importFrom (const juce::File& file)
    {
        answer = file.getFullPathName();
        click (page().importButton);
    }

    // Writes the text into the fixture's folder and returns the file, replacing any earlier file
    // of that name.
    juce::File write (const std::string& name, const std::string& text)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    /** A project that differs from a new one in many stored fields. */
    void loadFourLayers()
    {
        const auto text = juce::File (MORVANE_TEST_DATA_DIR "/four-layers-project.json").loadFileAsString();
        ProjectDocument::readText (text.toStdString(), model());
        model().main.session.sessionID.set ("before");
    }

    Controller controller;
    juce::File folder = test::makeTemporaryFolder ("morvane-setup");
    // Creates the folder during construction; this works only because `folder` is declared, and so
    // initialised, before `made`.
    bool made = folder.createDirectory().wasOk();
    juce::String answer;
    std::vector<std::string> messages;
    std::vector<std::string> urls;
    std::vector<std::function<void()>> timers;
};

TEST_F (SetupFixture, ExportThenImportRestoresEveryStoredField)
{
    // An export of the untouched model must match the text of a default DataModel exactly.
    const auto fresh = folder.getChildFile ("new.morvane.project.json");
    exportTo (fresh);
    EXPECT_EQ (fresh.loadFileAsString().toStdString(), ProjectDocument::toText (DataModel {}));

    loadFourLayers();
    model().setup.midiOutput.set ("synth");
    const auto exported = document();
    const auto file = folder.getChildFile ("four.morvane.project.json");
    exportTo (file);

    // Resets to a default model before importing, so the final equality shows the import restored
    // every stored field, the setup's MIDI output included.
    ProjectDocument::readText (ProjectDocument::toText (DataModel {}), model());
    importFrom (file);

    EXPECT_EQ (document(), exported);
    EXPECT_TRUE (messages.empty());
    // Only the two exported files remain: no temporary or partial files are left beside them.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST_F (SetupFixture, AFileThatCannotBeImportedShowsTheMessageAndChangesNothing)
{
    auto secondLayerWithoutHue = nlohmann::json::parse (juce::File (MORVANE_TEST_DATA_DIR "/four-layers-project.json")
                                                            .loadFileAsString()
                                                            .toStdString());
    // Layer index 1 loses its hue while the sessionID changes, so an import that applied part of
    // the file before failing would show up as a changed document.
    secondLayerWithoutHue["main"]["session"]["group"]["layers"][1].erase ("hue");
    secondLayerWithoutHue["main"]["session"]["sessionID"] = "from the file";

    struct Case
    {
        const char* name;
        juce::File file;
        const char* reason;
    };

    // Each case pairs a file with a substring its error message must contain, e.g. "{}" must name
    // the missing 'main'.
    const std::vector<Case> cases {
        { "empty object", write ("empty.json", "{}"), "'main'" },
        { "second layer without hue", write ("hue.json", secondLayerWithoutHue.dump()), "'hue'" },
        { "not JSON", write ("text.json", "project"), "parse error" },
        { "a folder", folder, "is a folder" },
    };

    loadFourLayers();
    const auto before = document();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        messages.clear();
        importFrom (c.file);
        EXPECT_THAT (messages, ElementsAre (testing::AllOf (StartsWith ("File error: "), testing::HasSubstr (c.reason))));
        EXPECT_EQ (document(), before);
    }

    // Chosen, then gone before it could be read.
    messages.clear();
    // Goes straight to the import dialog's fileChosen with a path that does not exist, skipping
    // the desktop hook, to cover a file removed between choice and read.
    auto& dialog = controller.setupController->importDialog;
    dialog.path = folder.getChildFile ("gone.json").getFullPathName().toStdString();
    dialog.fileChosen.perform();
    EXPECT_THAT (messages, ElementsAre (StartsWith ("File error: ")));
    EXPECT_EQ (document(), before);
}

TEST_F (SetupFixture, AnExportThatCannotBeWrittenShowsTheMessageAndLeavesWhatWasThere)
{
    // /proc/self takes no new files, not even from root; its files stay as they are.
    const juce::File readOnly ("/proc/self/status");
    // An existing directory is the second target an export must refuse.
    const auto subFolder = folder.getChildFile ("sub");
    ASSERT_TRUE (subFolder.createDirectory().wasOk());

    // Targets: a read-only system file, a directory, and a file whose parent folder does not
    // exist; each message starts with "File error: " and the full path.
    for (const auto& target : { readOnly, subFolder, folder.getChildFile ("missing/x.morvane.project.json") })
    {
        SCOPED_TRACE (target.getFullPathName());
        messages.clear();
        exportTo (target);
        EXPECT_THAT (messages, ElementsAre (StartsWith ("File error: " + target.getFullPathName().toStdString())));
    }

    EXPECT_TRUE (readOnly.loadFileAsString().startsWith ("Name:"));
    EXPECT_TRUE (subFolder.isDirectory());
    // Only "sub" remains: no failed export left a file behind.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Skipped as root, since root may write into a folder without write permission and the export
    // would succeed.
    if (::geteuid() != 0)
    {
        const auto old = write ("old.morvane.project.json", "old");
        folder.setReadOnly (true, false);
        messages.clear();
        exportTo (old);
        // Write permission is restored right after the export, before the expectations, so the
        // fixture's destructor can still delete the folder.
        folder.setReadOnly (false, false);
        EXPECT_THAT (messages, ElementsAre (StartsWith ("File error: ")));
        // The failed export must leave the old file's text as it was.
        EXPECT_EQ (old.loadFileAsString(), "old");
    }
}

TEST_F (SetupFixture, CancelledDialogsDoNothing)
{
    const auto before = document();
    // An empty answer cancels both dialogs: no message, no change, no file.
    answer = {};
    click (page().importButton);
    click (page().exportButton);
    EXPECT_TRUE (messages.empty());
    EXPECT_EQ (document(), before);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (SetupFixture, ClearArmsForTwoSecondsOfItsOwnAndASecondPressClears)
{
    auto& clear = page().clearButton;
    loadFourLayers();
    const auto before = document();

    // The first press only arms: the title gains " ?" and the button turns on; timers[0] then
    // disarms without clearing.
    click (clear);
    EXPECT_EQ (clear.title, "clear ?");
    EXPECT_TRUE (clear.on.value);
    timers.at (0)();
    EXPECT_EQ (clear.title, "clear");
    EXPECT_FALSE (clear.on.value);
    EXPECT_EQ (document(), before);

    // Armed, cleared, armed again: the first arming's timer leaves the new arming alone.
    click (clear);
    // A second press while armed clears the project; the next press arms again with its own timer,
    // timers[2].
    click (clear);
    EXPECT_EQ (clear.title, "clear");
    click (clear);
    // timers[1] belongs to the arming cleared by the second press, so firing it must leave the new
    // arming on; only timers[2] turns it off.
    timers.at (1)();
    EXPECT_TRUE (clear.on.value);
    timers.at (2)();
    EXPECT_FALSE (clear.on.value);

    // After clearing, the project equals a default one: MIDI output "morvane-ff", control
    // frequency 200, one layer with one scene, channel 1 and CCs 21, 22, 23.
    EXPECT_EQ (document(), ProjectDocument::toJSON (DataModel {}));
    EXPECT_EQ (model().setup.midiOutput.value, "morvane-ff");
    EXPECT_EQ (model().setup.controlFrequency.value.load(), 200u);
    const auto layer = model().main.getCurrentLayerPtr();
    ASSERT_EQ (model().main.session.group.layers.size(), 1u);
    EXPECT_EQ (layer->scenes.size(), 1u);
    EXPECT_EQ (layer->x.channel.load(), 1);
    EXPECT_EQ (std::vector<int> ({ layer->x.cc, layer->y.cc, layer->hit.cc }), (std::vector<int> { 21, 22, 23 }));
}

TEST_F (SetupFixture, ATimerThatFiresAfterTheControllerIsGoneDoesNothing)
{
    std::vector<std::function<void()>> kept;
    {
        Controller other (false);
        // This controller keeps its callback outside its own lifetime, in `kept`.
        other.setupController->desktop.afterDelay = [&kept] (int, std::function<void()> fn) { kept.push_back (std::move (fn)); };
        click (other.data.viewModel.setupView.clearButton);
    }

    ASSERT_EQ (kept.size(), 1u);
    // Fired after the controller was destroyed; the test passes if this call changes nothing and
    // does not crash.
    kept.front()();
}

TEST_F (SetupFixture, TheDisplaySwitchesMirrorIntoThePadAndTheMainPage)
{
    auto& session = model().main.session;
    auto& mainView = controller.data.viewModel.mainView;

    // Three scene/layer combinations; each must show on both the pad and the main page at once.
    for (const auto& [scenes, layers] : { std::pair { true, false }, std::pair { false, true }, std::pair { false, false } })
    {
        session.enableScenes.set (scenes);
        session.enableLayers.set (layers);
        EXPECT_EQ (mainView.xyView.showScenes.value, scenes);
        EXPECT_EQ (mainView.displayScenes.value, scenes);
        EXPECT_EQ (mainView.xyView.showLayers.value, layers);
        EXPECT_EQ (mainView.displayLayers.value, layers);
    }
}

TEST_F (SetupFixture, TheEnableButtonsFlipTheSessionsSwitchesAndFollowALoadedProject)
{
    auto& session = model().main.session;
    auto& pad = controller.data.viewModel.mainView.xyView;
    // Each row holds the button, the session flag it flips and the pad's mirror of that flag, all
    // as references so the loop reads live values.
    const std::tuple<AbstractUI::ViewModel::Button&, AbstractUI::AtomicBoolValue&, AbstractUI::AtomicBoolValue&> switches[] = {
        { page().enableScenesButton, session.enableScenes, pad.showScenes },
        { page().enableLayersButton, session.enableLayers, pad.showLayers },
    };

    for (const auto& [button, flag, padShows] : switches)
    {
        SCOPED_TRACE (button.title);
        const bool before = flag.value.load();

        click (button);
        EXPECT_EQ (flag.value.load(), ! before);
        EXPECT_EQ (button.on.value, ! before);
        EXPECT_EQ (padShows.value.load(), ! before);

        // Sets the flag directly, as loading a project does; the button's on state must follow it
        // back.
        flag.set (before);  // as a loaded project sets it
        EXPECT_EQ (button.on.value, before);
    }
}

TEST_F (SetupFixture, TheBrowserButtonsOpenTheHomePageAndTheInstalledGuide)
{
    click (page().appsButton);
    EXPECT_THAT (urls, ElementsAre (homePage));

    // Beside the LV2 library or the standalone app, and in a VST3 bundle's Resources.
    const auto lv2 = folder.getChildFile ("morvane-ff.lv2/morvane-ff.so");
    // For a VST3 bundle the guide is looked up in Contents/Resources, two levels above the
    // library's folder.
    const auto vst3 = folder.getChildFile ("morvane-ff.vst3/Contents/x86_64-linux/morvane-ff.so");
    ASSERT_TRUE (lv2.getSiblingFile ("user-guide.html").create().wasOk());
    ASSERT_TRUE (folder.getChildFile ("morvane-ff.vst3/Contents/Resources/user-guide.html").create().wasOk());

    EXPECT_EQ (installedUserGuide (lv2), lv2.getSiblingFile ("user-guide.html").getFullPathName().toStdString());
    EXPECT_THAT (installedUserGuide (vst3), testing::EndsWith ("morvane-ff.vst3/Contents/Resources/user-guide.html"));
    // With no guide beside the app or in a bundle, the result is an empty string.
    EXPECT_EQ (installedUserGuide (folder.getChildFile ("elsewhere/app")), "");
}

TEST_F (SetupFixture, ThePluginHasNoOutputList)
{
    // Opening the setup page of a controller built with false leaves the output list empty and
    // hides the MIDI section.
    click (controller.data.viewModel.mainView.setupButton);
    EXPECT_TRUE (controller.data.viewModel.display.showSetup.value);
    EXPECT_TRUE (page().outputPortList.options.empty());
    EXPECT_FALSE (page().displayMIDI.value);
}

/** The standalone app's controller with two system destinations behind its port. */
struct StandaloneSetup : SetupFixture
{
    // Replaces the controller's ports with one named "morvane-ff" over the fake devices, and
    // points port 0 at that name.
    StandaloneSetup() : SetupFixture (true)
    {
        controller.data.midiPorts = AExtras::MIDIOutput ({ "morvane-ff" }, devices);
        controller.data.midiPorts.setPortByName (0, "morvane-ff");
    }

    // The derived member is initialised after the base constructor, before the body above uses it.
    std::shared_ptr<AExtras::test::FakeMIDIDeviceProvider> devices = std::make_shared<AExtras::test::FakeMIDIDeviceProvider> (
        std::vector<AExtras::MIDIDeviceInfo> { { "synth A", "a" }, { "synth B", "b" } });
};

TEST_F (StandaloneSetup, TheOutputListSelectsThePortsDevice)
{
    auto& list = page().outputPortList;
    click (controller.data.viewModel.mainView.setupButton);
    // The own source heads the list, followed by the system devices; index 0 is selected because
    // the port is set to "morvane-ff".
    EXPECT_THAT (list.options, ElementsAre ("morvane-ff", "synth A", "synth B"));
    EXPECT_EQ (list.selected, 0u);
    EXPECT_TRUE (page().displayMIDI.value);

    // Choosing index 2 stores "synth B" as the project's output and opens that device exactly
    // once.
    list.selected = 2;
    list.selectionChanged.perform();
    EXPECT_EQ (model().setup.midiOutput.value, "synth B");
    EXPECT_EQ (devices->log->open.count ("synth B"), 1u);
    EXPECT_EQ (list.selected, 2u);

    // A click beside the rows leaves the selection as it was, or none at all.
    for (const auto selected : { std::uint64_t (2), AbstractUI::ViewModel::IndexedOptionValue::none })
    {
        // Re-choosing the current row, or no row at all, neither changes the output nor opens the
        // device again.
        list.selected = selected;
        list.selectionChanged.perform();
        EXPECT_EQ (model().setup.midiOutput.value, "synth B");
        EXPECT_EQ (devices->log->open.count ("synth B"), 1u);
    }
}

TEST_F (StandaloneSetup, TheOutputListShowsTheOwnSourceOnlyWhenItExistsAndSaysWhenThereIsNoMIDISystem)
{
    struct Case
    {
        bool midiSystem, virtualSource;
        std::vector<std::string> options;
    };

    // With a working virtual source the own name comes first; without one only system devices are
    // listed; with no MIDI system a single placeholder row stands alone.
    const Case cases[] {
        { true, true, { "morvane-ff", "synth A" } },
        { true, false, { "synth A" } },
        { false, false, { "no MIDI system" } },
    };

    for (const auto& c : cases)
    {
        auto system = std::make_shared<AExtras::test::FakeMIDIDeviceProvider> (
            std::vector<AExtras::MIDIDeviceInfo> { { "synth A", "a" } });
        system->midiSystem = c.midiSystem;
        system->virtualDevicesWork = c.virtualSource;
        // A new provider per case, then the setup page is opened so the list is rebuilt from it.
        controller.data.midiPorts = AExtras::MIDIOutput ({ "morvane-ff" }, system);
        click (controller.data.viewModel.mainView.setupButton);

        auto& list = page().outputPortList;
        EXPECT_EQ (list.options, c.options) << c.midiSystem << c.virtualSource;

        if (! c.midiSystem)
        {
            // The row is no output: clicking it keeps the project's output.
            const auto before = model().setup.midiOutput.value;
            // The placeholder row starts unselected, and selecting it must leave the project's
            // output untouched.
            EXPECT_EQ (list.selected, AbstractUI::ViewModel::IndexedOptionValue::none);
            list.selected = 0;
            list.selectionChanged.perform();
            EXPECT_EQ (model().setup.midiOutput.value, before);
        }
    }
}

} // namespace
} // namespace morvane::test
