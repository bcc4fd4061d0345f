/*
 * Binds the edited scene's two snap switches, shows and steps their grid values, and moves the
 * loop's playback range start and end in whole loop steps. Step values are stored as floats and
 * mapped through SnapGrid::indexOf, both for the label and for stepping. The range is kept as
 * fractions of the take and is snapped to whole steps on every move.
 */
#include "app/controllers/SnapController.h"

#include "app/engine/SongLockedLoop.h"
#include "app/model/SnapGrid.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace morvane
{

SnapController::SnapController (ControllerData& d, std::shared_ptr<Scene> editedScene)
    : data (d),
      scene (std::move (editedScene)),
      bind_snapActions (d.viewModel.mainView.snapActionsButton.pressed, scene->enableActionQuantize,
                        d.viewModel.mainView.snapActionsButton.on),
      bind_snapLoop (d.viewModel.mainView.snapLoopButton.pressed, scene->snapLoop, d.viewModel.mainView.snapLoopButton.on),
      update_actionsStep (scene->quantize.action, [this] { showStep (data.viewModel.mainView.snapActionsLabel, scene->quantize); }),
      update_loopStep (scene->loopQuantize.action, [this] { showStep (data.viewModel.mainView.snapLoopLabel, scene->loopQuantize); }),
      action_actionsStep (d.viewModel.mainView.snapActionsStepSwitch.hitUp,
                          [this] { stepThroughGrid (data.viewModel.mainView.snapActionsStepSwitch, scene->quantize); }),
      action_loopStep (d.viewModel.mainView.snapLoopStepSwitch.hitUp,
                       [this] { stepThroughGrid (data.viewModel.mainView.snapLoopStepSwitch, scene->loopQuantize); }),
      action_startStep (d.viewModel.mainView.startStepSwitch.hitUp,
                        [this] { moveRange (data.viewModel.mainView.startStepSwitch, false); }),
      action_endStep (d.viewModel.mainView.endStepSwitch.hitUp, [this] { moveRange (data.viewModel.mainView.endStepSwitch, true); })
{
}

void SnapController::showStep (AbstractUI::ViewModel::Label& label, const AbstractUI::AtomicFloatValue& step)
{
    label.text = SnapGrid::steps[SnapGrid::indexOf (step.value)].label;
    label.changed.perform();
}

void SnapController::stepThroughGrid (const AbstractUI::ViewModel::NSwitch& stepSwitch, AbstractUI::AtomicFloatValue& step)
{
    // A release beside the switch names no segment.
    if (stepSwitch.hitIndex > 1)
        return;

    const auto index = SnapGrid::indexOf (step.value);
    // Segment 0 steps down and segment 1 steps up, stopping at the first and last grid entries
    // instead of wrapping.
    const auto next = stepSwitch.hitIndex == 0 ? (index > 0 ? index - 1 : index) : std::min (index + 1, SnapGrid::steps.size() - 1);
    step.set (SnapGrid::steps[next].stored);
}

void SnapController::moveRange (const AbstractUI::ViewModel::NSwitch& stepSwitch, bool end)
{
    if (stepSwitch.hitIndex > 1)
        return;

    auto& motion = scene->automationData;
    std::uint64_t points = 0;
    {
        // The X automation's point count, read under its lock, gives the take's length for
        // stepsOf.
        const std::lock_guard<std::mutex> guard (motion.automation_X.lock);
        points = motion.automation_X.values.size();
    }

    // The range in whole loop steps of the take.
    const double steps = SongLockedLoop::stepsOf (*scene, points, data.songClock.barLength()).count;
    // Example: with 8 steps, start 0.25 and end 0.5 give first 2 and last 4; ">" on end sets 5/8 =
    // 0.625, and "<" on start sets 1/8 = 0.125.
    const double first = std::round (motion.settings.start.value * steps);
    const double last = std::round (motion.settings.end.value * steps);
    const double move = stepSwitch.hitIndex == 0 ? -1.0 : 1.0;

    // The end stays at least one step after the start and at most the full take; the start stays
    // at least one step before the end and never below zero.
    if (end)
        motion.settings.end.set ((float) (std::clamp (last + move, std::min (first + 1.0, steps), steps) / steps));
    else
        motion.settings.start.set ((float) (std::clamp (first + move, 0.0, std::max (last - 1.0, 0.0)) / steps));
}

} // namespace morvane
