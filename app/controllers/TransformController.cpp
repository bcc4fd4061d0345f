#include "app/controllers/TransformController.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace morvane
{

namespace
{
    /** What a drag changes in a mode, and what its reset restores. */
    struct ModeControls
    {
        AbstractUI::AtomicFloatValue& horizontal;
        AbstractUI::AtomicFloatValue& vertical;
        AbstractUI::FloatVectorValue& horizontalCurve;
        AbstractUI::FloatVectorValue& verticalCurve;
        float neutral;
    };

    /** Mode 1 move, 2 rotate (horizontal) and scale (vertical), 3 flip. */
    ModeControls controlsOf (Transform& t, std::uint64_t mode)
    {
        switch (mode)
        {
            case 1:  return { t.moveX, t.moveY, t.automation_MoveX, t.automation_MoveY, 0.0f };
            case 2:  return { t.rotate, t.scale, t.automation_Rotate, t.automation_Scale, 0.0f };
            default: return { t.flipX, t.flipY, t.automation_FlipX, t.automation_FlipY, 1.0f };
        }
    }

    /** Empties a mode's two curves without their actions; the room reserved for a recording stays. */
    void emptyCurves (const ModeControls& controls)
    {
        const std::scoped_lock guard (controls.horizontalCurve.lock, controls.verticalCurve.lock);
        controls.horizontalCurve.values.clear();
        controls.verticalCurve.values.clear();
    }

    /** Maps every point of a motion, both curves locked while their points change. */
    void bake (AutomationData& motion, const Transform::Matrix& matrix, Transform::Point centre)
    {
        auto& xs = motion.automation_X;
        auto& ys = motion.automation_Y;
        const std::scoped_lock guard (xs.lock, ys.lock);
        const auto count = std::min (xs.values.size(), ys.values.size());

        for (size_t i = 0; i < count; ++i)
        {
            const auto mapped = Transform::map (matrix, centre, xs.values[i], ys.values[i]);
            xs.values[i] = mapped.x;
            ys.values[i] = mapped.y;
        }
    }
} // namespace

TransformController::TransformController (ControllerData& d, TransformMotions& m)
    : data (d),
      motions (m),
      action_switchTransformMode (d.viewModel.mainView.transformModeSwitch.hitUp, [this] { chooseMode(); }),
      update_switchTransformMode (d.dataModel.main.session.transform.mode.action, [this] { showMode(); }),
      bind_center (d.viewModel.mainView.centerButton.released, d.dataModel.main.session.transform.keepCenter,
                   d.viewModel.mainView.centerButton.on),
      update_displayTransform (d.dataModel.main.session.displayTransform.action, [this] {
          if (! data.dataModel.main.session.displayTransform.value && mode() != 0)
              transform().mode.set (0);
      }),
      bind_motionMove (d.viewModel.mainView.motionMoveButton.released, d.dataModel.main.session.transform.motionMove,
                       d.viewModel.mainView.motionMoveButton.on),
      bind_motionRotate (d.viewModel.mainView.motionRotateButton.released, d.dataModel.main.session.transform.motionRotate,
                         d.viewModel.mainView.motionRotateButton.on),
      bind_motionScale (d.viewModel.mainView.motionScaleButton.released, d.dataModel.main.session.transform.motionScale,
                        d.viewModel.mainView.motionScaleButton.on),
      bind_motionFlip (d.viewModel.mainView.motionFlipButton.released, d.dataModel.main.session.transform.motionClip,
                       d.viewModel.mainView.motionFlipButton.on),
      bind_touchX (d.viewModel.mainView.xyView.touch.x.action, [this] { drag (true); }),
      bind_touchY (d.viewModel.mainView.xyView.touch.y.action, [this] { drag (false); }),
      bind_touchHitFix (d.viewModel.mainView.xyView.touch.hit.action, [this] { touchChanged(); }),
      action_resetOnDoubleTap (d.viewModel.mainView.transformModeSwitch.doubleHit, [this] { resetCurrentMode (true); }),
      bind_tMotions ([this] { updatePlayFlags(); }),
      bind_reset (d.viewModel.mainView.xyView.doubleTap, [this] { resetCurrentMode (false); }),
      action_applyTransform (d.viewModel.mainView.applyButton.released, [this] { applyTransform(); }),
      action_triggerAutomations ([this] { motions.restart(); })
{
    auto& view = data.viewModel.mainView;

    for (auto* toggle : { &view.motionMoveButton, &view.motionRotateButton, &view.motionScaleButton, &view.motionFlipButton })
        bind_tMotions.subscribeTo (toggle->on.action);

    // On press, as the scene's own motion restarts.
    action_triggerAutomations.subscribeWithoutUpdateTo (view.triggerButton.pressed);
    action_triggerAutomations.subscribeWithoutUpdateTo (view.s_triggerButton.pressed);
}

void TransformController::chooseMode()
{
    const auto& modeSwitch = data.viewModel.mainView.transformModeSwitch;

    // A hit that went up outside the switch chooses nothing.
    if (modeSwitch.hitIndex < modeSwitch.options.size())
        transform().mode.set (modeSwitch.hitIndex);
}

void TransformController::showMode()
{
    auto& view = data.viewModel.mainView;
    view.transformModeSwitch.selected = mode();
    view.transformModeSwitch.selectedChanged.perform();
    view.xyView.transformMode.set (mode() != 0);
}

/** A drag adds its step to the mode's control of that axis, within -1..1. */
void TransformController::drag (bool horizontal)
{
    const auto m = mode();

    if (m == 0 || m > 3 || ! touched())
        return;

    const auto& pad = data.viewModel.mainView.xyView;
    const auto controls = controlsOf (transform(), m);
    auto& control = horizontal ? controls.horizontal : controls.vertical;
    const auto delta = horizontal ? pad.deltaX.value.load() : pad.deltaY.value.load();
    control.set (std::clamp (control.value.load() + delta, -1.0f, 1.0f));
}

/** A touch arms the recordings of its mode and takes the mode over from its motion; a release
    lets the motions whose toggles are on play again.
*/
void TransformController::touchChanged()
{
    const auto m = mode();
    const bool down = touched();
    updateRecordFlags();

    bool loopOrOnce = false;

    try
    {
        loopOrOnce = data.dataModel.main.getCurrentScenePtr()->holdMode.value >= 2;
    }
    catch (const std::out_of_range&)
    {
    }

    if (down && loopOrOnce)
        resetCurrentMode (true);

    // The touch emptied the mode's curves and its motions recorded into them, without actions.
    if (! down && m >= 1 && m <= 3)
        data.revision.advance();

    if (down && m >= 1 && m <= 3)
    {
        auto& t = transform();
        const auto& touch = data.viewModel.mainView.xyView.touch;
        const bool middle = t.keepCenter.value;
        t.centerX.value = middle ? 0.5f : touch.x.value.load();
        t.centerY.value = middle ? 0.5f : touch.y.value.load();
        emptyCurves (controlsOf (t, m));
    }

    updatePlayFlags();
}

/** Performed, so that each recorder starts a fresh recording (its curve emptied, room made for
    a whole one) and, at the release, plays what it took from the first point.
*/
void TransformController::updateRecordFlags()
{
    const auto& t = transform();
    const auto m = mode();
    const bool down = touched();

    motions.recordMove.set (t.motionMove.value && down && m == 1);
    motions.recordScale.set (t.motionScale.value && down && m == 2);
    motions.recordRotate.set (t.motionRotate.value && down && m == 2);
    motions.recordFlip.set (t.motionClip.value && down && m == 3);
}

void TransformController::updatePlayFlags()
{
    const auto& t = transform();
    const bool up = ! touched();

    motions.playMove.value = t.motionMove.value && up;
    motions.playScale.value = t.motionScale.value && up;
    motions.playRotate.value = t.motionRotate.value && up;
    motions.playFlip.value = t.motionClip.value && up;
}

void TransformController::resetMode (std::uint64_t m)
{
    if (m < 1 || m > 3)
        return;

    const auto controls = controlsOf (transform(), m);
    controls.horizontal.value = controls.neutral;
    controls.vertical.value = controls.neutral;
    emptyCurves (controls);
    controls.horizontal.action.perform();
    controls.vertical.action.perform();
}

/** The current mode; in "off" all three when allWhenOff, else nothing. */
void TransformController::resetCurrentMode (bool allWhenOff)
{
    const auto m = mode();

    if (m != 0)
        resetMode (m);
    else if (allWhenOff)
        for (std::uint64_t each = 1; each <= 3; ++each)
            resetMode (each);
}

void TransformController::applyTransform()
{
    auto& t = transform();

    try
    {
        const auto scene = data.dataModel.main.getCurrentScenePtr();
        bake (scene->automationData, t.currentMatrix(), { t.centerX.value.load(), t.centerY.value.load() });
    }
    catch (const std::out_of_range&)
    {
        // No scene to bake into: the transform still returns to neutral.
    }

    for (auto* toggle : { &t.motionMove, &t.motionRotate, &t.motionScale, &t.motionClip })
        toggle->value = false;

    for (auto* toggle : { &t.motionMove, &t.motionRotate, &t.motionScale, &t.motionClip })
        toggle->action.perform();

    const std::pair<AbstractUI::AtomicFloatValue*, float> neutral[] {
        { &t.moveX, 0.0f }, { &t.moveY, 0.0f }, { &t.rotate, 0.0f },  { &t.scale, 0.0f },
        { &t.flipX, 1.0f }, { &t.flipY, 1.0f }, { &t.centerX, 0.5f }, { &t.centerY, 0.5f },
    };

    for (const auto& [control, value] : neutral)
        control->value = value;

    for (const auto& [control, value] : neutral)
        control->action.perform();

    for (std::uint64_t m = 1; m <= 3; ++m)
        emptyCurves (controlsOf (t, m));

    t.mode.set (0);
}

} // namespace morvane
