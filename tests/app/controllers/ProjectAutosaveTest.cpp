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
    controller->data.dataModel.main.session.sessionID.set ("changed before closing");
    controller.reset();

    EXPECT_NE (storedOnDisk().find ("changed before closing"), std::string::npos);
}

/** A project with its own property file, its autosave never ticking by itself: the test calls it. */
struct OwnFile
{
    explicit OwnFile (const juce::File& folder) : loader (folder) {}

    DataModel model;
    DocumentRevision revision { model };
    MessageThreadRelays relays;
    DocumentCapture capture { model, revision, relays };
    AExtras::DataModelLoader loader;
    ProjectAutosave autosave { capture, loader, 60 * 60 * 1000 };

    /** One interval: hands over what changed and waits for the worker to write it. */
    void tick()
    {
        autosave.storeIfChanged();
        autosave.waitForTheWorker();
    }
};

TEST_F (ProjectAutosaveTest, AWriteReplacesTheFileWholeAndRepeatsOnlyWhatChanged)
{
    const auto folder = makeTemporaryFolder ("morvane-autosave");
    {
        OwnFile own (folder);
        own.tick();

        // A file written in place would change under every name it has; a replaced one keeps the
        // old text under the other name.
        const auto file = own.loader.getFile();
        const auto otherName = folder.getChildFile ("other-name");
        ASSERT_EQ (::link (file.getFullPathName().toRawUTF8(), otherName.getFullPathName().toRawUTF8()), 0);
        const auto first = file.loadFileAsString();

        own.tick();
        EXPECT_EQ (fileNumber (file), fileNumber (otherName)) << "nothing changed: no write";

        own.model.main.session.sessionID.set ("second");
        own.tick();
        EXPECT_EQ (otherName.loadFileAsString(), first);
        EXPECT_TRUE (file.loadFileAsString().contains ("second"));
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 2) << "no temporary file stays";
    }
    folder.deleteRecursively();
}

// Each edit is written once, however many intervals pass; an edit made while the worker
// writes is written next; the final save writes what the intervals have not, and nothing is
// written after it.
TEST_F (ProjectAutosaveTest, EveryEditIsWrittenOnceAndTheFinalSaveIsTheLastWrite)
{
    const auto folder = makeTemporaryFolder ("morvane-autosave");
    {
        OwnFile own (folder);
        own.tick();
        const auto start = own.autosave.writes();
        auto& tempo = own.model.main.getCurrentScenePtr()->initialTempo;

        for (int edit = 1; edit <= 3; ++edit)
        {
            tempo.set (100.0f + (float) edit);

            for (int interval = 0; interval < 3; ++interval)
                own.tick();

            EXPECT_EQ (own.autosave.writes(), start + (std::uint64_t) edit) << "edit " << edit;
        }

        // Handed over, then changed again before the worker is waited for.
        own.model.main.session.sessionID.set ("during the write");
        own.autosave.storeIfChanged();
        tempo.set (150.0f);
        own.tick();
        EXPECT_TRUE (own.loader.getData().find ("150") != std::string::npos) << "the later edit is written next";

        own.model.main.session.sessionID.set ("at quit");
        own.autosave.finish();
        const auto afterFinish = own.autosave.writes();
        EXPECT_NE (own.loader.getData().find ("at quit"), std::string::npos);

        own.model.main.session.sessionID.set ("after quit");
        own.autosave.storeIfChanged();
        EXPECT_EQ (own.autosave.writes(), afterFinish);
        EXPECT_EQ (own.loader.getData().find ("after quit"), std::string::npos);
    }
    folder.deleteRecursively();
}

// Three loops play for seconds of audio while the intervals run: playing changes only the
// layers' last sent values, which are no edit.
TEST_F (ProjectAutosaveTest, NothingIsWrittenWhileThreeLoopsPlayAndNobodyEdits)
{
    Controller controller (true);
    controller.data.project.rewrite (
        juce::File (MORVANE_TEST_DATA_DIR "/three-loops-project.json").loadFileAsString().toStdString());
    controller.prepare (44100, 512);
    auto& autosave = *controller.autosave;
    const auto play = [&] (int blocks)
    {
        AExtras::BusReference none;

        for (int i = 0; i < blocks; ++i)
        {
            controller.process (none, none, 512);
            controller.data.relays.dispatch();
            autosave.storeIfChanged();
        }

        autosave.waitForTheWorker();
    };

    play (20);
    const auto writes = autosave.writes();
    const auto revision = controller.data.revision.current();
    const auto& layer = *controller.data.dataModel.main.session.group.layers.front();
    const auto x = layer.outputX.value.load();

    play (44100 * 3 / 512);
    EXPECT_NE (layer.outputX.value.load(), x) << "the loops play";
    EXPECT_EQ (autosave.writes(), writes);
    EXPECT_EQ (controller.data.revision.current(), revision);
}

} // namespace
} // namespace morvane::test
