#include "app/controllers/Controller.h"

#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace morvane::test
{
namespace
{

/** The process's property file, emptied before and after each test, read back from the disk
    as the next start would read it.
*/
struct ProjectAutosaveTest : public ::testing::Test
{
    ProjectAutosaveTest() { loader().forget(); }
    ~ProjectAutosaveTest() override { loader().forget(); }

    static AExtras::DataModelLoader& loader() { return AExtras::DataModelLoader::instance(); }

    static std::string storedOnDisk()
    {
        return AExtras::DataModelLoader (loader().getFile().getParentDirectory()).getData();
    }

    /** Runs the message loop until the file holds the project, for at most about a second. */
    static bool reachesTheFileWithinASecond (const DataModel& model)
    {
        const auto expected = ProjectDocument::toText (model);
        const auto until = juce::Time::getMillisecondCounter() + 1000;

        while (storedOnDisk() != expected && juce::Time::getMillisecondCounter() < until)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        return storedOnDisk() == expected;
    }

    static ino_t fileNumber (const juce::File& file)
    {
        struct stat info {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F (ProjectAutosaveTest, EveryKindOfChangeReachesThePropertyFile)
{
    Controller controller (true);
    auto& data = controller.data;
    auto& main = data.dataModel.main;

    const std::pair<const char*, std::function<void()>> changes[] {
        { "a take", [&] { main.getCurrentScenePtr()->automationData.automation_X.set ({ 0.1f, 0.5f, 0.9f }); } },
        { "a scene insert", [&] { data.viewModel.mainView.sceneInsertButton.released.perform(); } },
        { "a setup edit", [&] { data.dataModel.setup.controlFrequency.set (100); } },
        { "a panel opened", [&] { data.viewModel.mainView.timingButton.released.perform(); } },
        { "a name that nothing watches", [&] { main.session.sessionID.set ("renamed"); } },
    };

    for (const auto& [what, change] : changes)
    {
        const auto before = ProjectDocument::toText (data.dataModel);
        change();
        ASSERT_NE (ProjectDocument::toText (data.dataModel), before) << what << " changes the project";
        EXPECT_TRUE (reachesTheFileWithinASecond (data.dataModel)) << what;
    }
}

TEST_F (ProjectAutosaveTest, TheLastChangeIsStoredWhenTheControllerGoes)
{
    auto controller = std::make_unique<Controller> (true);
    controller->data.dataModel.main.session.sessionID.value = "changed before closing";
    controller.reset();

    EXPECT_NE (storedOnDisk().find ("changed before closing"), std::string::npos);
}

TEST_F (ProjectAutosaveTest, AWriteReplacesTheFileWholeAndRepeatsOnlyWhatChanged)
{
    const auto folder = makeTemporaryFolder ("morvane-autosave");
    {
        AExtras::DataModelLoader own (folder);
        DataModel model;
        ProjectAutosave autosave (model, own, 60 * 1000);
        autosave.storeIfChanged();

        // A file written in place would change under every name it has; a replaced one keeps the
        // old text under the other name.
        const auto file = own.getFile();
        const auto otherName = folder.getChildFile ("other-name");
        ASSERT_EQ (::link (file.getFullPathName().toRawUTF8(), otherName.getFullPathName().toRawUTF8()), 0);
        const auto first = file.loadFileAsString();

        autosave.storeIfChanged();
        EXPECT_EQ (fileNumber (file), fileNumber (otherName)) << "nothing changed: no write";

        model.main.session.sessionID.value = "second";
        autosave.storeIfChanged();
        EXPECT_EQ (otherName.loadFileAsString(), first);
        EXPECT_TRUE (file.loadFileAsString().contains ("second"));
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 2) << "no temporary file stays";
    }
    folder.deleteRecursively();
}

} // namespace
} // namespace morvane::test
