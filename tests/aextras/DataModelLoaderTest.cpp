/*
 * Tests DataModelLoader, which keeps the serialised project document in a property file. The tests
 * cover where the file lives and that Save stores the text at once but writes the file later. They
 * also check that saveImmediately writes the file, and that an unreadable file is copied aside
 * before being replaced. Each test uses a LoaderFolder, and round trips go through
 * ProjectDocument::toText and readText.
 */
#include "LoaderFolder.h"
#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace AExtras::test
{
namespace
{

/** Sets an environment variable for a scope and puts the old value back. */
struct ScopedEnvironment
{
    // getenv's result is copied into previous before setenv or unsetenv can change it; a null
    // value unsets the variable.
    ScopedEnvironment (const char* nameToUse, const char* value) : name (nameToUse)
    {
        if (const auto* old = std::getenv (name))
            previous = old;

        value != nullptr ? ::setenv (name, value, 1) : ::unsetenv (name);
    }

    // previous holds the value seen at construction; when it is empty, the variable is unset on
    // exit.
    ~ScopedEnvironment() { previous.empty() ? ::unsetenv (name) : ::setenv (name, previous.c_str(), 1); }

    const char* name;
    std::string previous;
};

TEST (DataModelLoader, ThePropertyFileLiesInTheUsersConfigurationFolder)
{
    // The expected paths come from the same environment the loader sees.
    const juce::File configHome (std::getenv ("XDG_CONFIG_HOME"));
    const juce::File home (std::getenv ("HOME"));
    const auto fileName = "morvane-ff/morvane-ff.morvane-ff";

    EXPECT_EQ (DataModelLoader::instance().getFile(), configHome.getChildFile (fileName));
    EXPECT_EQ (DataModelLoader().getFile(), configHome.getChildFile (fileName));

    // Unset, empty and relative values all fall back to .config/morvane-ff under HOME, so a
    // relative path is not used as the folder.
    for (const auto* value : { static_cast<const char*> (nullptr), "", "relative/config" })
    {
        const ScopedEnvironment environment ("XDG_CONFIG_HOME", value);
        EXPECT_EQ (DataModelLoader::defaultFolder(), home.getChildFile (".config/morvane-ff"))
            << (value != nullptr ? value : "unset");
    }
}

TEST (DataModelLoader, TheDocumentMakesTheRoundTripThroughTheFile)
{
    LoaderFolder temporary;
    morvane::DataModel model;
    model.setup.midiOutput.value = "A";
    // Save receives alive as a lifetime token for the model; holding it here keeps the save valid.
    const auto alive = std::make_shared<bool>();
    {
        DataModelLoader loader (temporary.folder);
        EXPECT_EQ (loader.getData(), "{}") << "nothing stored yet";

        // Save stores the text in memory at once on the message thread and defers the disk write,
        // as the next two checks show.
        loader.Save (model, alive);
        EXPECT_EQ (loader.getData(), morvane::ProjectDocument::toText (model))
            << "stored at once on the message thread";
        EXPECT_FALSE (loader.getFile().exists()) << "written later, not at once";

        model.setup.midiOutput.value = "B";
        // Writes the file before the loader closes, so a new loader on the same folder reads back
        // "B".
        loader.saveImmediately (model);
        EXPECT_TRUE (loader.getFile().existsAsFile());
    }

    morvane::DataModel restored;
    morvane::ProjectDocument::readText (DataModelLoader (temporary.folder).getData(), restored);
    EXPECT_EQ (restored.setup.midiOutput.value, "B");
}

TEST (DataModelLoader, AStoredChangeReachesTheFileWithoutClosing)
{
    LoaderFolder temporary;
    morvane::DataModel model;
    const auto alive = std::make_shared<bool>();
    DataModelLoader loader (temporary.folder);
    loader.Save (model, alive);

    // Runs the message loop in 50 ms steps, up to 100 times, until the deferred write creates the
    // file.
    for (int i = 0; i < 100 && ! loader.getFile().exists(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    morvane::DataModel restored;
    restored.setup.midiOutput.value = "other";
    // Opening the file directly with the loader's own options reads what was written to disk, not
    // the loader's memory. restored starts as "other", so getting the default back proves the file
    // was parsed.
    juce::PropertiesFile written (loader.getFile(), loader.impl->options);
    morvane::ProjectDocument::readText (written.getValue ("data").toStdString(), restored);
    EXPECT_EQ (restored.setup.midiOutput.value, "morvane-ff");
}

TEST (DataModelLoader, AnUnreadablePropertyFileIsCopiedAsideBeforeItIsReplaced)
{
    LoaderFolder temporary;
    // An XML property file cut off in the middle of a value, so it cannot be read.
    const juce::String truncated = "<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"data\" val=\"{&quot;main";
    const auto file = temporary.folder.getChildFile ("morvane-ff.morvane-ff");
    ASSERT_TRUE (temporary.folder.createDirectory().wasOk() && file.replaceWithData (truncated.toRawUTF8(), truncated.getNumBytesAsUTF8()));

    // stderr is captured to check the message that names where the bad file was kept.
    testing::internal::CaptureStderr();
    {
        DataModelLoader loader (temporary.folder);
        EXPECT_EQ (loader.getData(), "{}");
        // Before writing, the loader must copy the unreadable file, unchanged, to
        // unreadable-settings.xml.
        loader.saveImmediately (morvane::DataModel {});
    }
    const auto said = testing::internal::GetCapturedStderr();

    const auto kept = temporary.folder.getChildFile ("unreadable-settings.xml");
    EXPECT_EQ (kept.loadFileAsString(), truncated);
    EXPECT_NE (said.find ("could not be read; it is kept in " + kept.getFullPathName().toStdString()), std::string::npos) << said;
    EXPECT_TRUE (DataModelLoader (temporary.folder).impl->properties->isValidFile()) << "replaced by a readable file";
}

} // namespace
} // namespace AExtras::test
