/*
 * Tests how DisplayDialog finishes the asynchronous file dialogs once a chooser has returned a
 * path. Each test builds a dialog view model and wraps its fileChosen and cancelled actions in
 * PerformCounters through Outcome. It then calls finishFileOpen or finishFileSave and checks the
 * stored path and which action fired. DialogFixture gives every test a fresh temporary folder
 * holding one real file and one name that is never created, and its destructor removes the folder
 * again.
 */
#include "abstract_ui/DisplayDialog.h"
#include "abstract_ui/PerformCounter.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    /** A temporary folder with one existing file. */
    struct DialogFixture : testing::Test
    {
        // Members are initialised in declaration order, so the folder is already created when the
        // constructor body creates the existing file inside it.
        DialogFixture() { existing.create(); }
        ~DialogFixture() override { folder.deleteRecursively(); }

        juce::File folder = juce::File::createTempFile ("dialogs");
        // This is declared after folder, so the directory is made during member initialisation;
        // OpenChoosesOnlyWhatExists asserts this flag before relying on the folder.
        bool created = folder.createDirectory().wasOk();
        juce::File existing = folder.getChildFile ("project.json");
        juce::File missing = folder.getChildFile ("new.morvane.project.json");
    };

    template <typename Dialog>
    struct Outcome
    {
        // The counters subscribe here, so only performs made after the Outcome exists are counted.
        explicit Outcome (Dialog& d) : dialog (d), chosen (d.fileChosen), cancelled (d.cancelled) {}

        Dialog& dialog;
        PerformCounter chosen;
        PerformCounter cancelled;
    };
} // namespace

TEST_F (DialogFixture, OpenChoosesOnlyWhatExists)
{
    ASSERT_TRUE (created);

    // An existing file and an existing folder both count as a chosen path.
    for (const auto& path : { existing.getFullPathName(), folder.getFullPathName() })
    {
        ViewModel::DialogFileOpenAsync dialog;
        Outcome outcome (dialog);

        DisplayDialog::finishFileOpen (dialog, path);

        EXPECT_EQ (dialog.path, path.toStdString());
        EXPECT_EQ (outcome.chosen.count, 1);
        EXPECT_EQ (outcome.cancelled.count, 0);
    }
}

TEST_F (DialogFixture, OpenCancelsWithoutAUsableFile)
{
    // An empty string, a path to a file that does not exist and a bare relative name all end as a
    // cancellation.
    for (const auto& path : { juce::String(), missing.getFullPathName(), juce::String ("project.json") })
    {
        ViewModel::DialogFileOpenAsync dialog;
        // A known value shows that a cancelled open leaves the path as it was.
        dialog.path = "as the caller set it";
        Outcome outcome (dialog);

        DisplayDialog::finishFileOpen (dialog, path);

        EXPECT_EQ (dialog.path, "as the caller set it") << path;
        EXPECT_EQ (outcome.chosen.count, 0) << path;
        EXPECT_EQ (outcome.cancelled.count, 1) << path;
    }
}

TEST_F (DialogFixture, SaveChoosesANewFile)
{
    ViewModel::DialogFileSaveAsync dialog;
    Outcome outcome (dialog);

    DisplayDialog::finishFileSave (dialog, missing.getFullPathName());

    EXPECT_EQ (dialog.path, missing.getFullPathName().toStdString());
    EXPECT_EQ (outcome.chosen.count, 1);
    // Finishing a save only records the path; the file itself is not created.
    EXPECT_FALSE (missing.exists());
}

TEST_F (DialogFixture, SaveCancelledLeavesThePath)
{
    ViewModel::DialogFileSaveAsync dialog;
    Outcome outcome (dialog);

    // An empty path from the chooser is treated as a cancel.
    DisplayDialog::finishFileSave (dialog, {});

    EXPECT_TRUE (dialog.path.empty());
    EXPECT_EQ (outcome.cancelled.count, 1);
    EXPECT_EQ (outcome.chosen.count, 0);
}

} // namespace AbstractUI
