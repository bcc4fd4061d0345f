#include "PadFixture.h"

#include "abstract_ui/DisplayDialog.h"
#include "app/model/DataModelJSON.h"
#include "app/model/ProjectDocument.h"
#include "app/views/KeyCommands.h"
#include "support/CaseName.h"
#include "support/TemporaryFolder.h"

#include <functional>
#include <ostream>
#include <string>

namespace morvane::test
{
namespace
{

/** The four-layer project with layer 1 and scene 1 current and a moved transform, played
    through its pages as a user does.
*/
struct UndoPad : public Pad
{
    UndoPad()
    {
        const auto text = juce::File (MORVANE_TEST_DATA_DIR "/four-layers-project.json").loadFileAsString();
        data().project.rewrite (text.toStdString());
        model().main.performer.currentLayer.set (1);
        model().main.performer.currentScene.set (1);
        model().main.session.transform.moveX.set (0.25f);
        settle();
    }

    ~UndoPad() { folder.deleteRecursively(); }

    UndoHistory& history() { return data().history; }
    ViewModel::SetupView& setup() { return data().viewModel.setupView; }
    std::string text() { return ProjectDocument::toText (model()); }

    /** A drag over the slider's positions that lets go at the end. */
    void slide (AbstractUI::ViewModel::Slider& slider, std::initializer_list<float> positions)
    {
        for (const auto at : positions)
        {
            slider.position = at;
            slider.valueChanged.perform();
            slider.valueSet.perform();
            slider.touched = true;
            slider.touchChanged.perform();
        }

        slider.touched = false;
        slider.touchChanged.perform();
        settle();
    }

    void importAnswer (const std::string& document)
    {
        const auto file = folder.getChildFile ("import.json");
        file.replaceWithText (document);
        data().history.clear();
        processor->controller.setupController->desktop.showOpenDialog = [file] (AbstractUI::ViewModel::DialogFileOpenAsync& d)
        { AbstractUI::DisplayDialog::finishFileOpen (d, file.getFullPathName()); };
    }

    juce::File folder = makeTemporaryFolder ("morvane-undo");
};

struct StepCase
{
    std::string name;
    std::string step;
    std::function<void (UndoPad&)> prepare;  // not part of the step
    std::function<void (UndoPad&)> command;
};

void PrintTo (const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class Steps : public ::testing::TestWithParam<StepCase>
{
};

/** Undo gives back the saved document byte for byte, redo the one the command made. */
TEST_P (Steps, UndoRestoresTheDocumentAndRedoTheCommandsOne)
{
    const auto& c = GetParam();
    UndoPad pad;

    if (c.prepare)
        c.prepare (pad);

    pad.history().clear();
    const auto before = pad.text();
    const auto revision = pad.data().revision.current();
    c.command (pad);

    ASSERT_EQ (pad.history().steps(), 1u);
    EXPECT_NE (pad.data().revision.current(), revision);
    EXPECT_EQ (pad.history().undoName(), c.step);
    const auto after = pad.text();
    ASSERT_NE (after, before);

    ASSERT_TRUE (pad.history().undo());
    pad.settle();
    EXPECT_EQ (pad.text(), before);
    EXPECT_EQ (pad.history().redoName(), c.step);
    EXPECT_FALSE (pad.history().canUndo());

    ASSERT_TRUE (pad.history().redo());
    pad.settle();
    EXPECT_EQ (pad.text(), after);
    EXPECT_FALSE (pad.history().canRedo());

    // The clear button's delayed disarm runs out while the controller still exists.
    if (c.step == "clear")
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2200);
}

const auto click = [] (AbstractUI::ViewModel::Button ViewModel::MainView::*button)
{ return [button] (UndoPad& pad) { pad.click (pad.view().*button); }; };
const auto clickSetup = [] (AbstractUI::ViewModel::Button ViewModel::SetupView::*button)
{ return [button] (UndoPad& pad) { pad.click (pad.setup().*button); }; };
/** The main layer's own values, chosen with the selection button. */
const auto editMain = [] (AbstractUI::ViewModel::Button ViewModel::SetupView::*selection)
{
    return [selection] (UndoPad& pad)
    {
        pad.model().main.performer.currentLayer.set (0);
        pad.click (pad.setup().*selection);
    };
};
const auto plus = [] (UndoPad& pad) { pad.choose (pad.setup().stepSwitch, 1); };

INSTANTIATE_TEST_SUITE_P (
    Undo, Steps,
    ::testing::Values (
        StepCase { "insertScene", "insert scene", {}, click (&ViewModel::MainView::sceneInsertButton) },
        StepCase { "duplicateScene", "duplicate scene", {}, click (&ViewModel::MainView::sceneDuplicateButton) },
        StepCase { "removeScene", "remove scene", {}, click (&ViewModel::MainView::sceneRemoveButton) },
        StepCase { "moveScene", "move scene", {}, click (&ViewModel::MainView::sceneMoveLeftButton) },
        StepCase { "insertLayer", "insert layer", {}, clickSetup (&ViewModel::SetupView::layerInsertButton) },
        StepCase { "duplicateLayer", "duplicate layer", {}, clickSetup (&ViewModel::SetupView::layerDuplicateButton) },
        StepCase { "removeLayer", "remove layer", {}, clickSetup (&ViewModel::SetupView::layerRemoveButton) },
        StepCase { "moveLayer", "move layer", {}, clickSetup (&ViewModel::SetupView::layerMoveRightButton) },
        StepCase { "holdMode", "hold mode", {}, [] (UndoPad& pad) { pad.choose (pad.view().holdModeSwitch, 3); } },
        StepCase { "apply", "apply", {}, click (&ViewModel::MainView::applyButton) },
        StepCase { "clear", "clear", {},
                   [] (UndoPad& pad)
                   {
                       pad.click (pad.setup().clearButton);
                       pad.click (pad.setup().clearButton);
                   } },
        StepCase { "import", "import",
                   [] (UndoPad& pad) { pad.importAnswer (ProjectDocument::toText (DataModel {})); },
                   clickSetup (&ViewModel::SetupView::importButton) },
        StepCase { "channel", "channel", editMain (&ViewModel::SetupView::channelButton), plus },
        StepCase { "hue", "hue", editMain (&ViewModel::SetupView::colourButton), plus },
        StepCase { "controllerDrag", "controller", editMain (&ViewModel::SetupView::ccButton),
                   [] (UndoPad& pad) { pad.slide (pad.setup().parameterSlider, { 0.2f, 0.3f, 0.5f }); } },
        StepCase { "overrideChannel", "override channel", {}, clickSetup (&ViewModel::SetupView::overrideChannelButton) },
        StepCase { "useOne", "use one", clickSetup (&ViewModel::SetupView::overrideCommonChannelButton),
                   clickSetup (&ViewModel::SetupView::useOneButton) },
        StepCase { "transitionTime", "transition time", click (&ViewModel::MainView::overrideTransitionButton),
                   [] (UndoPad& pad) { pad.slide (pad.view().transitionSlider, { 0.1f, 0.4f }); } },
        StepCase { "speedDrag", "speed", {}, [] (UndoPad& pad) { pad.slide (pad.view().speedSlider, { 0.6f, 0.7f, 0.2f }); } },
        StepCase { "useScene", "use scene", {}, click (&ViewModel::MainView::useSceneButton) },
        StepCase { "timingReverse", "reverse", click (&ViewModel::MainView::useSceneButton),
                   click (&ViewModel::MainView::timingReverseButton) }),
    CaseName {});

TEST (Undo, SelectingShowingAndPlayingAreNoSteps)
{
    UndoPad pad;
    pad.scene().holdMode.set (1);
    pad.history().clear();

    pad.click (pad.view().scenePlusButton);
    pad.click (pad.view().timingButton);
    pad.click (pad.setup().ccButton);
    pad.scene().holdMode.set (1);
    pad.press (0.2f, 0.3f);
    pad.drag (0.6f, 0.7f);
    pad.release();

    EXPECT_EQ (pad.history().steps(), 0u);
    EXPECT_FALSE (pad.history().canUndo());
}

/** The revision moves exactly when a command leaves a step; one that writes nothing moves it
    not. (A page opened is stored but no step, and a value written again the same moves it.)
*/
TEST (Undo, TheRevisionMovesExactlyWhenACommandLeavesAStep)
{
    const std::pair<const char*, std::function<void (UndoPad&)>> commands[] {
        { "another hold mode", [] (UndoPad& pad) { pad.choose (pad.view().holdModeSwitch, pad.scene().holdMode.value == 2 ? 3 : 2); } },
        { "a release beside the hold modes", [] (UndoPad& pad) { pad.choose (pad.view().holdModeSwitch, 99); } },
        { "a slider touched and let go", [] (UndoPad& pad) { pad.slide (pad.view().transitionSlider, {}); } },
        { "a speed drag", [] (UndoPad& pad) { pad.slide (pad.view().speedSlider, { 0.6f, 0.2f }); } },
        { "a scene inserted", click (&ViewModel::MainView::sceneInsertButton) },
    };

    UndoPad pad;

    for (const auto& [name, command] : commands)
    {
        pad.history().clear();
        const auto revision = pad.data().revision.current();
        command (pad);
        EXPECT_EQ (pad.data().revision.current() != revision, pad.history().steps() == 1) << name;
    }
}

/** The next step starts from the project as it is, not from the document the last step kept,
    when something outside any step changed it in between: undoing the step leaves that change.
*/
TEST (Undo, AChangeBetweenTwoStepsStaysOutOfTheSecond)
{
    struct Case
    {
        const char* name;
        std::function<void (UndoPad&)> change;
        std::function<std::uint64_t (UndoPad&)> value;
    };

    const Case cases[] {
        { "the host's automation",
          [] (UndoPad& pad) { pad.automate (6, pad.scene().automationData.settings.reverse.value ? 0.0f : 1.0f); },
          [] (UndoPad& pad) { return (std::uint64_t) pad.scene().automationData.settings.reverse.value.load(); } },
        // The engine lands it in a block; the message thread has not followed it yet.
        { "a Program Change",
          [] (UndoPad& pad) {
              pad.midi.clear();
              pad.midi.addEvent (juce::MidiMessage::programChange (1, pad.model().main.performer.currentScene.value == 0 ? 1 : 0), 10);
              pad.processor->processBlock (pad.buffer, pad.midi);
          },
          [] (UndoPad& pad) { return pad.model().main.performer.currentScene.value.load(); } },
    };

    for (const auto& c : cases)
    {
        UndoPad pad;
        pad.history().clear();
        pad.click (pad.view().sceneInsertButton);
        const auto before = c.value (pad);
        c.change (pad);
        const auto changed = c.value (pad);
        ASSERT_NE (changed, before) << c.name;

        {
            const UndoHistory::Step step (pad.history(), "edit");
            auto& timing = pad.model().main.session.displayTiming;
            timing.set (! timing.value);
        }

        ASSERT_EQ (pad.history().steps(), 2u) << c.name;
        ASSERT_TRUE (pad.history().undo()) << c.name;
        EXPECT_EQ (c.value (pad), changed) << c.name;
    }
}

/** A recording stores its points without an action: the revision advances once it ends, not at
    every point.
*/
TEST (Undo, ARecordingAdvancesTheRevisionOnceItEnds)
{
    struct Case
    {
        const char* name;
        std::function<void (UndoPad&)> start, end;
    };

    const auto touchMin = [] (bool touched)
    {
        return [touched] (UndoPad& pad)
        {
            auto& slider = pad.view().minSlider;
            slider.touched = touched;
            slider.touchChanged.perform();
            pad.settle();
        };
    };

    const Case cases[] {
        { "a take", [] (UndoPad& pad) {
              pad.choose (pad.view().holdModeSwitch, 2);
              pad.press (0.1f, 0.1f);
          }, [] (UndoPad& pad) { pad.release(); } },
        { "a min automation", [touchMin] (UndoPad& pad) {
              pad.scene().automationData.enableMotionStart.set (true);
              touchMin (true) (pad);
          }, touchMin (false) },
        { "a transform motion", [] (UndoPad& pad) {
              auto& transform = pad.model().main.session.transform;
              transform.mode.set (1);
              transform.motionMove.set (true);
              pad.press (0.2f, 0.3f);
          }, [] (UndoPad& pad) { pad.release(); } },
    };

    for (const auto& c : cases)
    {
        UndoPad pad;
        c.start (pad);
        pad.run (44100 / 10);
        const auto recording = pad.data().revision.current();
        const auto points = pad.text();
        pad.run (44100 / 4);
        ASSERT_NE (pad.text(), points) << c.name << " records";
        EXPECT_EQ (pad.data().revision.current(), recording) << c.name << ": points recorded";

        c.end (pad);
        EXPECT_NE (pad.data().revision.current(), recording) << c.name;
    }
}

/** Undo takes back what its step changed, not a later scene change, and a new step after an
    undo leaves nothing to redo.
*/
TEST (Undo, UndoLeavesLaterChangesOutsideStepsAndANewStepDropsRedo)
{
    UndoPad pad;
    pad.history().clear();
    const auto scene = pad.model().main.getCurrentScenePtr();
    const auto mode = scene->holdMode.value.load();

    pad.choose (pad.view().holdModeSwitch, mode == 2 ? 3 : 2);
    pad.model().main.performer.currentScene.set (2);
    pad.settle();
    ASSERT_TRUE (pad.history().undo());
    EXPECT_EQ (scene->holdMode.value.load(), mode);
    EXPECT_EQ (pad.model().main.performer.currentScene.value.load(), 2u);

    pad.click (pad.view().sceneInsertButton);
    EXPECT_FALSE (pad.history().canRedo());
    EXPECT_EQ (pad.history().undoName(), "insert scene");
}

TEST (Undo, AHostRestoringAnotherProjectClearsTheStepsButNotTheSameOne)
{
    UndoPad pad;
    pad.click (pad.view().sceneInsertButton);
    ASSERT_TRUE (pad.history().canUndo());

    pad.processor->controller.loadFromJSONString (pad.text());
    EXPECT_TRUE (pad.history().canUndo());

    pad.processor->controller.loadFromJSONString (ProjectDocument::toText (DataModel {}));
    EXPECT_FALSE (pad.history().canUndo());
    EXPECT_EQ (pad.history().steps(), 0u);
}

/** A take in "loop" is one step from the press to the release; undone, the scene plays its
    earlier take on, the list of layers and scenes and every record kept.
*/
TEST (Undo, ATakeIsOneStepAndUndoPutsTheEarlierCurvesBackInPlace)
{
    UndoPad pad;
    pad.choose (pad.view().holdModeSwitch, 2);
    pad.run (44100 / 10);
    pad.history().clear();

    const auto scene = pad.model().main.getCurrentScenePtr();
    const auto earlier = scene->automationData.automation_X.copy();

    pad.press (0.1f, 0.1f);
    pad.run (44100 / 4);
    pad.drag (0.9f, 0.8f);
    pad.run (44100 / 4);
    pad.release();
    pad.run (44100 / 10);

    ASSERT_EQ (pad.history().steps(), 1u);
    EXPECT_EQ (pad.history().undoName(), "take");
    const auto take = scene->automationData.automation_X.copy();
    ASSERT_NE (take, earlier);

    ASSERT_TRUE (pad.history().undo());
    EXPECT_EQ (pad.model().main.getCurrentScenePtr(), scene);
    EXPECT_EQ (scene->automationData.automation_X.copy(), earlier);

    ASSERT_TRUE (pad.history().redo());
    EXPECT_EQ (scene->automationData.automation_X.copy(), take);
}

/** The first take of a scene undone leaves the scene empty on the pad as well; redone, the pad
    draws the take again. Only curves change: no list of layers or scenes is rebuilt.
*/
TEST (Undo, ThePadDrawsWhatUndoAndRedoPutBack)
{
    Pad pad;
    const auto shape = [&pad]
    {
        auto& xy = pad.view().xyView;
        const std::lock_guard<std::mutex> guard (xy.layersLock);
        auto& scene = *xy.layers.at (0)->scenes.at (0);
        const std::lock_guard<std::mutex> shapeGuard (scene.lock);
        return std::make_pair (scene.hasData.value.load(), scene.points[10]);
    };

    pad.recordLoop (44100 / 4);
    pad.run (44100 / 10);
    const auto take = shape();
    ASSERT_TRUE (take.first);
    EXPECT_NEAR (take.second.first, 0.1f, 1e-5f) << "the take's start";

    ASSERT_TRUE (pad.data().history.undo());
    pad.settle();
    EXPECT_FALSE (shape().first);

    ASSERT_TRUE (pad.data().history.redo());
    pad.settle();
    EXPECT_EQ (shape(), take);
}

/** While the pad or a slider is held its step goes on: undo waits. A click on another control
    meanwhile joins the held step (ending it would let undo rewrite the curve being recorded).
*/
TEST (Undo, UndoWaitsForAHeldGesture)
{
    UndoPad pad;
    pad.choose (pad.view().holdModeSwitch, 2);
    pad.history().clear();
    pad.click (pad.view().sceneInsertButton);
    const auto snap = pad.model().main.getCurrentScenePtr()->enableActionQuantize.value.load();

    pad.press (0.1f, 0.1f);
    pad.run (44100 / 10);
    EXPECT_FALSE (pad.history().undo());
    pad.click (pad.view().snapActionsButton);
    EXPECT_FALSE (pad.history().undo()) << "the take is still held";
    pad.run (44100 / 10);
    pad.release();
    EXPECT_EQ (pad.history().undoName(), "take");
    EXPECT_TRUE (pad.history().undo());
    EXPECT_EQ (pad.model().main.getCurrentScenePtr()->enableActionQuantize.value.load(), snap);
    EXPECT_EQ (pad.history().undoName(), "insert scene");
}

TEST (Undo, TheHistoryKeepsTheNewestStepsWithinItsBounds)
{
    UndoPad pad;
    pad.history().clear();

    for (std::size_t i = 0; i < UndoHistory::maxSteps + 20; ++i)
        pad.choose (pad.view().holdModeSwitch, 1 + i % 2);

    EXPECT_EQ (pad.history().steps(), UndoHistory::maxSteps);

    // Curves of the most points a take holds: the oldest go when the bytes run out.
    auto& curve = pad.scene().automationData.automation_Y;

    for (int i = 0; i < 80; ++i)
    {
        const UndoHistory::Step step (pad.history(), "take");
        curve.set (std::vector<float> (maxCurvePoints, (float) i / 100.0f));
    }

    EXPECT_LE (pad.history().bytes(), UndoHistory::maxBytes);
    EXPECT_LT (pad.history().steps(), 80u);
    EXPECT_GT (pad.history().bytes(), UndoHistory::maxBytes / 2);

    std::size_t undone = 0;

    while (pad.history().undo())
        ++undone;

    EXPECT_EQ (undone, pad.history().steps());
    EXPECT_GT (curve.copy().front(), 0.0f);  // the oldest takes are gone for good
}

/** Both pages' buttons are enabled exactly when there is a step, and the keys click them. */
TEST (Undo, TheButtonsFollowTheHistoryAndTheKeysPressThem)
{
    UndoPad pad;
    pad.history().clear();
    auto& m = pad.view();
    auto& s = pad.setup();
    const auto enabled = [&] (bool undo, bool redo)
    {
        EXPECT_EQ (m.undoButton.enabled, undo);
        EXPECT_EQ (s.undoButton.enabled, undo);
        EXPECT_EQ (m.redoButton.enabled, redo);
        EXPECT_EQ (s.redoButton.enabled, redo);
    };

    enabled (false, false);
    EXPECT_FALSE (ViewModel::performKeyCommand (pad.data().viewModel, "ctrl+z"));

    pad.click (m.sceneInsertButton);
    enabled (true, false);
    EXPECT_EQ (s.undoButton.tooltip, "undo insert scene");
    pad.click (s.undoButton);
    enabled (false, true);
    EXPECT_TRUE (ViewModel::performKeyCommand (pad.data().viewModel, "ctrl+shift+z"));
    enabled (true, false);
    EXPECT_TRUE (ViewModel::performKeyCommand (pad.data().viewModel, "ctrl+z"));
    EXPECT_TRUE (ViewModel::performKeyCommand (pad.data().viewModel, "ctrl+y"));
    EXPECT_EQ (pad.history().undoName(), "insert scene");
    EXPECT_FALSE (ViewModel::performKeyCommand (pad.data().viewModel, "ctrl+x"));

    // Escape closes the setup page and leaves the main page to the host.
    auto& shown = pad.data().viewModel.display.showSetup;
    EXPECT_FALSE (ViewModel::performKeyCommand (pad.data().viewModel, "escape"));
    EXPECT_FALSE (shown.value);
    shown.set (true);
    EXPECT_TRUE (ViewModel::performKeyCommand (pad.data().viewModel, "escape"));
    EXPECT_FALSE (shown.value);
}

} // namespace
} // namespace morvane::test
