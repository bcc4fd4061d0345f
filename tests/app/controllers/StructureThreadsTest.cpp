#include "StructureFixture.h"

namespace morvane::test
{
namespace
{

// The audio thread runs blocks, its transform motions recording and playing, while the message
// thread inserts, duplicates, removes and moves layers and scenes, changes scenes, jumps and
// cancels their transitions, drags in the transform modes and bakes the transform.
TEST (StructureThreads, BlocksRunWhileLayersScenesTransitionsAndTheTransformChange)
{
    TaggedPad pad;
    pad.build (2, 2);

    for (const auto& layer : pad.layers())
        for (const auto& scene : layer->scenes)
        {
            scene->holdMode.value = 2;
            scene->automationData.settings.play.value = true;
            scene->automationData.automation_X.set ({ 0.1f, 0.4f, 0.8f });
        }

    auto& main = pad.view();
    auto& setup = pad.data().viewModel.setupView;
    pad.click (main.motionMoveButton);
    pad.click (main.motionFlipButton);

    auto audio = std::make_unique<AudioThread> (pad);

    using Button = AbstractUI::ViewModel::Button;
    Button* const commands[] {
        &setup.layerInsertButton,    &setup.layerDuplicateButton, &main.sceneInsertButton,   &main.scenePlusButton,
        &setup.layerMoveRightButton, &main.sceneDuplicateButton,  &main.jumpButton,          &main.sceneMoveRightButton,
        &setup.layerMoveLeftButton,  &main.sceneMinusButton,      &main.cancelButton,        &main.sceneMoveLeftButton,
        &setup.layerRemoveButton,    &main.sceneRemoveButton,     &main.applyButton,         &main.sceneStartButton,
    };

    for (int i = 0; i < 160; ++i)
    {
        // Past the buttons' enabled states: every command runs, also at the ends of the lists.
        auto* command = commands[static_cast<std::size_t> (i) % std::size (commands)];
        command->released.perform();
        command->pressed.perform();

        pad.choose (main.transformModeSwitch, 1 + (std::uint64_t) i % 3);
        pad.view().xyView.deltaX.value = 0.02f;
        pad.press (0.5f, 0.5f);
        pad.drag (0.52f, 0.5f);
        pad.release();

        pad.model().main.performer.currentLayer.set ((std::uint64_t) i % 3);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    audio.reset();
    pad.settle();
    EXPECT_FALSE (pad.layers().empty());
}

} // namespace
} // namespace morvane::test
