/*
 * Checks where a standalone start gets its project: from the property file behind DataModelLoader,
 * never from the window settings' filterState. StandaloneWindow repeats the JUCE window's calls in
 * the order it makes them. The fixture clears the loader's store and any kept-aside files before
 * and after each test. It writes stored text straight to the property file and reads back what the
 * disk holds. openSettings hands StandaloneWindowSettings a callback that makes the loader forget
 * its store.
 */
#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"
#include "plugin/CommonProcessor.h"
#include "plugin/StandaloneWindowSettings.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace morvane::test
{
namespace
{

/** What JUCE's standalone window (StandalonePluginHolder and StandaloneFilterWindow) does with
    the processor and its settings, call for call.
*/
struct StandaloneWindow
{
    explicit StandaloneWindow (juce::PropertySet& settingsToUse) : settings (settingsToUse)
    {
        createPlugin();
        // Creates the processor and then restores its saved state, in the same order as the
        // window.
        reloadPluginState();
    }

    void createPlugin()
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
        processor.reset (dynamic_cast<CommonProcessor*> (createPluginFilter()));
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    }

    void reloadPluginState()
    {
        juce::MemoryBlock data;

        // Skips the restore when filterState is absent, does not decode, or decodes to no bytes.
        if (data.fromBase64Encoding (settings.getValue ("filterState")) && data.getSize() > 0)
            processor->setStateInformation (data.getData(), (int) data.getSize());
    }

    /** When the window closes. */
    void savePluginState()
    {
        juce::MemoryBlock data;
        processor->getStateInformation (data);
        settings.setValue ("filterState", data.toBase64Encoding());
    }

    void resetToDefaultState()
    {
        // The old processor is destroyed before the key is removed and a new processor is made.
        processor = nullptr;
        settings.removeValue ("filterState");
        createPlugin();
    }

    std::string session() const { return processor->controller.data.dataModel.main.session.sessionID.value; }

    juce::PropertySet& settings;
    std::unique_ptr<CommonProcessor> processor;
};

/** The app's property file (the process's loader, in the tests' configuration folder) and the
    window's settings in a folder of their own.
*/
struct StandaloneStoreTest : public ::testing::Test
{
    StandaloneStoreTest() { clearStore(); }

    ~StandaloneStoreTest() override
    {
        clearStore();
        folder.deleteRecursively();
    }

    static AExtras::DataModelLoader& loader() { return AExtras::DataModelLoader::instance(); }

    /** No stored project, and no copies kept aside by earlier tests. */
    static void clearStore()
    {
        loader().forget();

        // Deletes files named unreadable-* beside the property file, so a test never finds copies
        // kept aside by an earlier one.
        for (const auto& kept : loader().getFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "unreadable-*"))
            kept.deleteFile();
    }

    static void store (const std::string& text)
    {
        // Writes the raw text under "data" and saves it without parsing, so even unreadable text
        // reaches the file.
        loader().impl->properties->setValue ("data", juce::String (text));
        loader().impl->properties->save();
    }

    static std::string project (const std::string& session)
    {
        DataModel model;
        model.main.session.sessionID.value = session;
        return ProjectDocument::toText (model);
    }

    /** The property file as the next start reads it from the disk. */
    static std::string storedOnDisk()
    {
        return AExtras::DataModelLoader (loader().getFile().getParentDirectory()).getData();
    }

    std::unique_ptr<StandaloneWindowSettings> openSettings() const
    {
        // The callback clears the loader's stored project. StandaloneWindowSettings decides when
        // to call it.
        return std::make_unique<StandaloneWindowSettings> (settingsFile, juce::PropertiesFile::Options(),
                                                           [] { loader().forget(); });
    }

    template <typename Condition>
    static bool runUntil (Condition done)
    {
        // Polls for up to 200 rounds of 10 ms and reports the final check, so a timeout returns
        // false.
        for (int i = 0; i < 200 && ! done(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return done();
    }

    // A fresh unique folder per test, so parallel test processes never share the window settings
    // file.
    juce::File folder = test::makeTemporaryFolder ("morvane-window");
    juce::File settingsFile = folder.getChildFile ("morvane-ff.settings");
};

TEST_F (StandaloneStoreTest, AStartReadsThePropertyFileAndNeverTheWindowsCopy)
{
    // An earlier window closed on project A; the app's own file has B since then.
    {
        // The PropertiesFile saves on destruction, so filterState holding project A is on the disk
        // before the window opens.
        juce::PropertiesFile earlier (settingsFile, {});
        const auto a = project ("A");
        earlier.setValue ("filterState", juce::MemoryBlock (a.data(), a.size()).toBase64Encoding());
    }
    store (project ("B"));

    auto settings = openSettings();
    StandaloneWindow window (*settings);
    EXPECT_EQ (window.session(), "B");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    // Checked before and after the loop runs, so no queued work replaces B with A later.
    EXPECT_EQ (window.session(), "B");

    // The app ends without closing its window (Ctrl-C): the next start finds what the autosave wrote.
    window.processor->controller.data.dataModel.main.session.sessionID.value = "C";
    window.processor->controller.data.dataModel.main.controls.valueX.set (0.5f);
    // Only valueX goes through set(); the wait is for "C", so the stored project must include the
    // session ID changed by plain assignment.
    EXPECT_TRUE (runUntil ([] { return storedOnDisk().find ("\"C\"") != std::string::npos; }));

    // Nor does a window that closes leave a copy behind for the next start.
    window.savePluginState();
    settings->saveIfNeeded();
    juce::MemoryBlock copy;
    // After the window saves and the settings flush, filterState must not decode, meaning no
    // project copy was left behind.
    EXPECT_FALSE (copy.fromBase64Encoding (juce::PropertiesFile (settingsFile, {}).getValue ("filterState")));
}

TEST_F (StandaloneStoreTest, ResetToDefaultStateGivesANewProject)
{
    store (project ("B"));
    auto settings = openSettings();
    StandaloneWindow window (*settings);
    ASSERT_EQ (window.session(), "B");

    // Run twice to show that a second reset behaves like the first.
    for (int reset = 0; reset < 2; ++reset)
    {
        window.processor->controller.data.dataModel.main.session.sessionID.value = "changed";
        window.resetToDefaultState();

        EXPECT_EQ (window.session(), DataModel().main.session.sessionID.value) << "reset " << reset;
        // The reset must also empty the property file to "{}", so the next start does not bring
        // back "changed" or "B".
        EXPECT_EQ (storedOnDisk(), "{}");
    }
}

TEST_F (StandaloneStoreTest, AnUnreadableStoredDocumentIsKeptAsideAndNamedOnce)
{
    // Valid JSON whose main is a string, so it parses but is not a project this version reads.
    const std::string unreadable = "{\"main\": \"from a later version\"}";
    store (unreadable);
    auto settings = openSettings();

    // Captures stderr only around the construction, where the stored project is read.
    testing::internal::CaptureStderr();
    StandaloneWindow window (*settings);
    const auto said = testing::internal::GetCapturedStderr();

    EXPECT_EQ (window.session(), DataModel().main.session.sessionID.value) << "a new project";
    const auto kept = loader().getFile().getSiblingFile ("unreadable-project.json");
    EXPECT_EQ (kept.loadFileAsString().toStdString(), unreadable);
    const auto line = "morvane-ff: the stored project could not be read; it is kept in " + kept.getFullPathName().toStdString() + "\n";
    EXPECT_NE (said.find (line), std::string::npos) << said;
    // Searches again after the first match: any further "morvane-ff:" line means the message was
    // printed more than once.
    EXPECT_EQ (said.find ("morvane-ff:", said.find (line) + 1), std::string::npos) << "said once: " << said;
}

} // namespace
} // namespace morvane::test
