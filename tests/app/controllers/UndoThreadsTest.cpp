#include "PadFixture.h"

#include "app/model/ProjectDocument.h"

namespace morvane::test
{
namespace
{

/** The document without what the engine changes as it plays: whether each motion plays
    ("play", and "channel", which mirrors it).
*/
nlohmann::json withoutPlayState (nlohmann::json document)
{
    for (auto& layer : document["main"]["session"]["group"]["layers"])
        for (auto& scene : layer["scenes"])
            for (const auto* key : { "play", "channel" })
                scene["automationData"]["settings"].erase (key);

    return document;
}

// The audio thread runs blocks, a loop playing and a take recording, while the message thread
// makes steps of takes, scene and layer commands and settings and undoes and redoes them.
TEST (UndoThreads, BlocksRunWhileStepsAreUndoneAndRedone)
{
    Pad pad;
    auto& main = pad.view();
    auto& setup = pad.data().viewModel.setupView;
    auto& history = pad.data().history;
    pad.choose (main.holdModeSwitch, 2);
    history.clear();

    auto audio = std::make_unique<AudioThread> (pad);

    using Button = AbstractUI::ViewModel::Button;
    Button* const commands[] { &main.sceneInsertButton, &setup.layerDuplicateButton, &main.sceneMoveLeftButton,
                               &setup.layerInsertButton, &main.sceneRemoveButton,    &setup.layerMoveRightButton };

    for (int i = 0; i < 60; ++i)
    {
        const auto f = (float) (i % 10) / 10.0f;
        pad.press (f, 1.0f - f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        pad.drag (1.0f - f, f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        pad.release();

        pad.click (*commands[static_cast<std::size_t> (i) % std::size (commands)]);
        auto& speed = main.speedSlider;
        speed.position = (float) i / 60.0f;

        for (auto* action : { &speed.valueChanged, &speed.valueSet, &speed.touchChanged })
            action->perform();

        for (int k = 0; k < 1 + i % 3; ++k)
            history.undo();

        if (i % 2 == 0)
            history.redo();

        pad.settle();
    }

    // Back to the start while blocks run, then every step again.
    while (history.undo())
        pad.settle();

    const auto start = withoutPlayState (ProjectDocument::toJSON (pad.model()));

    while (history.redo())
        pad.settle();

    while (history.undo())
        pad.settle();

    audio.reset();
    pad.settle();
    const auto end = withoutPlayState (ProjectDocument::toJSON (pad.model()));
    EXPECT_TRUE (UndoHistory::changesBetween (start, end).empty()) << nlohmann::json::diff (start, end).dump();
}

} // namespace
} // namespace morvane::test
