/*
 * Tests the plug-in's editor against a real processor built by createPluginFilter, checking its
 * size, small-view switching, look, the stored window size, undo history and what it shares with
 * other editors. EditorFixture gives each test a new processor and, from SchemeFixture, the
 * `scheme` colours that the pixel checks compare against. Several tests share process-wide state:
 * the animation controller's running flag, the default LookAndFeel and AbstractUI::_rootComponent.
 * Each of these is expected to follow the open editors and be cleared once the last one closes.
 * After a restore, the tests run the message loop briefly before opening an editor, so they check
 * what the processor applied there.
 */
#include "plugin/CommonProcessorEditor.h"

#include "abstract_ui/AnimationController.h"
#include "abstract_ui/CommonLookAndFeel.h"
#include "abstract_ui/RootComponent.h"
#include "abstract_ui/SchemeFixture.h"
#include "abstract_ui/ViewRendering.h"
#include "app/controllers/UndoHistory.h"
#include "plugin/CommonProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane
{

namespace
{
    std::unique_ptr<CommonProcessor> makeProcessor()
    {
        // The cast reaches CommonProcessor's controller, which the tests inspect directly; the
        // caller owns the result.
        return std::unique_ptr<CommonProcessor> (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    }

    std::unique_ptr<juce::AudioProcessorEditor> openEditor (CommonProcessor& processor)
    {
        // The caller takes ownership of the editor, so resetting the pointer closes the window.
        return std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
    }

    bool animationRunning()
    {
        // This is one controller for the whole process, so the flag reflects every open editor,
        // not just one.
        return AbstractUI::AnimationController::instance()->running;
    }

    /** Editors change the process's look: put the stock one back afterwards. */
    struct EditorFixture : AbstractUI::test::SchemeFixture
    {
        void TearDown() override
        {
            // An open editor makes its look the process default; putting JUCE's stock one back
            // first means the next test starts without it.
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            SchemeFixture::TearDown();
        }

        // This runs at fixture construction, so every test gets a fresh processor with default
        // state.
        std::unique_ptr<CommonProcessor> processor = makeProcessor();
    };
} // namespace

TEST_F (EditorFixture, NewEditorShowsTheWidePageAt932x430InTheProgramsLook)
{
    ASSERT_TRUE (processor->hasEditor());
    auto editor = openEditor (*processor);
    ASSERT_NE (editor, nullptr);

    // 932x430 is the size of a new editor, and it opens in the wide arrangement.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 932, 430));
    EXPECT_FALSE (processor->controller.data.viewModel.display.smallView.value);
    EXPECT_EQ (scheme.accent, juce::Colour (0xff5fb3b9));
    EXPECT_EQ (scheme.highlightedText, scheme.background) << "dark text on the accent";
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), AbstractUI::DefaultCommonLookAndFeel());
    EXPECT_TRUE (animationRunning());

    // Pixels are sampled from a snapshot: (2,2) lies in the margin, and x = 466 is half of 932, so
    // it falls on the pad's centre column.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    EXPECT_TRUE (AbstractUI::test::pixelIs (image, 2, 2, scheme.background));
    EXPECT_TRUE (AbstractUI::test::pixelIs (image, 466, 5, scheme.text)) << "the pad's frame, inside the margin";
    EXPECT_TRUE (AbstractUI::test::pixelIs (image, 466, 200, scheme.background)) << "the empty pad";

    // With its only editor closed, the shared animation must stop.
    editor.reset();
    EXPECT_FALSE (animationRunning());
}

TEST_F (EditorFixture, ResizingSwitchesSmallViewAndMargins)
{
    auto editor = openEditor (*processor);
    auto& display = processor->controller.data.viewModel.display;

    // Together these three sizes put the small view's width limit between 440 and 450 and its
    // height limit between 50 and 160.
    editor->setSize (440, 430);
    EXPECT_TRUE (display.smallView.value);
    editor->setSize (450, 160);
    EXPECT_FALSE (display.smallView.value);
    editor->setSize (932, 50);
    EXPECT_TRUE (display.smallView.value);
}

// The transform mode is part of the project the host saves: opening the window or resizing it
// within one arrangement keeps it; only entering or leaving the small one ends it.
// The size is part of the project: a window closed and opened again, in this session or after
// the host restored the project, opens at the size it had.
TEST_F (EditorFixture, TheEditorReopensAtItsLastSize)
{
    // The editor is a temporary destroyed at the end of the return statement, so each call opens a
    // fresh window, reads the size it opened at and closes it.
    const auto openedSize = [] (CommonProcessor& p) { return openEditor (p)->getBounds(); };

    openEditor (*processor)->setSize (600, 300);
    EXPECT_EQ (openedSize (*processor), juce::Rectangle<int> (600, 300));

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    auto restored = makeProcessor();
    restored->setStateInformation (state.getData(), (int) state.getSize());
    // The restore is applied through the message loop, so the loop runs before the copy's editor
    // is opened.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (openedSize (*restored), juce::Rectangle<int> (600, 300));

    // A stored size beyond the limits opens at the nearest one.
    auto& setup = processor->controller.data.dataModel.setup;
    // Each side is clamped on its own: a width of 10 opens at minimumWidth and a height of 100000
    // opens at maximumSide.
    setup.editorWidth.set (10);
    setup.editorHeight.set (100000);
    EXPECT_EQ (openedSize (*processor), juce::Rectangle<int> (CommonProcessorEditor::minimumWidth, CommonProcessorEditor::maximumSide));
}

// The window's size is kept with the project but is no one's edit: resizing is never a step,
// even while one is open, undo and redo leave the window as it is, and a host restoring the
// project saved before a resize keeps the steps.
TEST_F (EditorFixture, ResizingIsNoStepAndLeavesTheStepsAsTheyAre)
{
    auto& history = processor->controller.data.history;
    auto& frequency = processor->controller.data.dataModel.setup.controlFrequency;
    auto editor = openEditor (*processor);
    // The history is cleared after opening, so anything the opening itself recorded cannot satisfy
    // canUndo below.
    history.clear();

    editor->setSize (600, 300);
    EXPECT_FALSE (history.canUndo()) << "a resize alone";

    {
        // Inside this step's scope the resize happens alongside a real edit; only the frequency
        // change may become part of the step.
        UndoHistory::Step step (history, "frequency");
        frequency.set (frequency.value + 1);
        editor->setSize (700, 400);
    }

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);

    for (const bool forward : { false, true })
    {
        // The first pass undoes the step and the second redoes it; in both, the window and the
        // stored size stay at 700x400.
        ASSERT_TRUE (forward ? history.redo() : history.undo());
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (700, 400));
        const auto& setup = processor->controller.data.dataModel.setup;
        EXPECT_EQ (setup.editorWidth.value.load(), 700u);
        EXPECT_EQ (setup.editorHeight.value.load(), 400u);
    }

    editor->setSize (800, 350);
    // The saved project differs from the current one only in window size, so the restore must keep
    // the undo history.
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (history.canUndo()) << "the same project, saved at another size";
}

TEST_F (EditorFixture, OpeningAndResizingKeepTheTransformModeUntilTheArrangementChanges)
{
    auto& session = processor->controller.data.dataModel.main.session;
    auto& mode = session.transform.mode;
    // With the transform shown in mode 1, the window is opened and resized within the wide
    // arrangement first, then moved into the small one.
    session.displayTransform.set (true);
    mode.set (1);

    auto editor = openEditor (*processor);
    editor->setSize (900, 400);
    EXPECT_EQ (mode.value.load(), 1u);

    editor->setSize (440, 400);
    EXPECT_EQ (mode.value.load(), 0u);

    // Once the window is small, resizing it again stays within the small arrangement, so mode 2
    // survives.
    mode.set (2);
    editor->setSize (400, 300);
    EXPECT_EQ (mode.value.load(), 2u);
}

TEST_F (EditorFixture, TwoEditorsOpenAtOnceShareNothingThatClosingOneTakesAway)
{
    // Both closing orders are run, so neither editor is privileged by having been opened first.
    for (const bool closeFirstOpenedFirst : { true, false })
    {
        SCOPED_TRACE (closeFirstOpenedFirst ? "first opened closes first" : "last opened closes first");
        auto second = makeProcessor();
        auto editorA = openEditor (*processor);
        auto editorB = openEditor (*second);

        // Each processor's dialogParent must point at its own editor, not at whichever editor
        // opened last.
        EXPECT_EQ (processor->controller.data.viewModel.dialogParent.getComponent(), editorA.get());
        EXPECT_EQ (second->controller.data.viewModel.dialogParent.getComponent(), editorB.get());

        // Each instance's file dialog (a chooser that is never launched here) is its own.
        for (auto* p : { processor.get(), second.get() })
            p->controller.data.viewModel.fileChooser = std::make_unique<juce::FileChooser> ("open project");

        auto& closing = closeFirstOpenedFirst ? editorA : editorB;
        auto& staying = closeFirstOpenedFirst ? editorB : editorA;
        auto& closingProcessor = closeFirstOpenedFirst ? *processor : *second;
        auto& stayingProcessor = closeFirstOpenedFirst ? *second : *processor;
        closing.reset();

        // Closing an editor drops only its own processor's chooser.
        EXPECT_EQ (closingProcessor.controller.data.viewModel.fileChooser, nullptr);
        EXPECT_NE (stayingProcessor.controller.data.viewModel.fileChooser, nullptr);

        EXPECT_TRUE (animationRunning());
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), AbstractUI::DefaultCommonLookAndFeel());
        // The shared root moves to the editor still open, and that editor must still draw the
        // pad's frame.
        EXPECT_EQ (AbstractUI::_rootComponent.getComponent(), staying.get());
        EXPECT_EQ (closingProcessor.controller.data.viewModel.dialogParent.getComponent(), nullptr);
        EXPECT_TRUE (AbstractUI::test::pixelIs (staying->createComponentSnapshot (staying->getLocalBounds()), 466, 5,
                                                scheme.text));

        staying.reset();
        EXPECT_FALSE (animationRunning());
        // After the last editor closes, nothing global may still refer to either window.
        EXPECT_EQ (AbstractUI::_rootComponent.getComponent(), nullptr);
    }
}

TEST_F (EditorFixture, EditorsComeAndGoWhileTheirPadsHaveTasksQueued)
{
    auto& pad = processor->controller.data.viewModel.mainView.xyView;

    for (int i = 0; i < 200; ++i)
    {
        auto editor = openEditor (*processor);
        // i % 2 and i % 3 together cycle through all four pairings of width 932 or 300 and height
        // 40 or 430 every six iterations, crossing the small-view limits.
        editor->setSize (i % 2 == 0 ? 932 : 300, i % 3 == 0 ? 40 : 430);
        pad.displayText.set ("value " + std::to_string (i));
        pad.updateCurrent.perform();
        pad.transformMode.set (i % 2 == 0);
        editor->repaint();
        editor.reset();

        // The loop runs only every tenth cycle, so tasks the pad queued usually outlive the editor
        // that was open when they were queued.
        if (i % 10 == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    // This final run drains whatever is still queued, after which the animation must have stopped.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (animationRunning());
}

} // namespace morvane
