#include "app/controllers/VisualisationController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace morvane
{

namespace
{
constexpr int pollIntervalMs = 33;
constexpr size_t shapeSize = 128;

/** Point i of 128 takes motion point floor(i × n / 128), summed in float as the steps go. False for an empty motion. */
bool sampleMotion (const AbstractUI::FloatVectorValue& xs, const AbstractUI::FloatVectorValue& ys,
                   VisualisationController::Points& points)
{
    const std::lock_guard<std::mutex> xGuard (xs.lock);
    const std::lock_guard<std::mutex> yGuard (ys.lock);
    const auto n = std::min (xs.values.size(), ys.values.size());

    if (n == 0)
        return false;

    const float step = (float) n / (float) shapeSize;
    float sum = 0.0f;

    for (auto& point : points)
    {
        const auto index = std::min ((size_t) sum, n - 1);
        point = { xs.values[index], ys.values[index] };
        sum += step;
    }

    return true;
}

/** The curve at t in 0..1, interpolated; the caller holds its lock. */
float sampleAt (const std::vector<float>& curve, float t)
{
    if (curve.empty())
        return 0.0f;

    if (curve.size() == 1)
        return curve.front();

    const float p = (float) (curve.size() - 2) * t;
    const auto k = (size_t) p;
    const float f = p - std::floor (p);
    return (1.0f - f) * curve[k] + f * curve[k + 1];
}

/** How much of a scene's motion is in the live mix. */
float transitionWeight (const Scene& scene)
{
    const float position = std::clamp (scene.transitionPosition.value.load(), 0.0f, 1.0f);

    switch (scene.transitionState.value.load())
    {
        case transitionOn:      return 1.0f;
        case transitionFadeIn:  return position;
        case transitionFadeOut: return 1.0f - position;
        default:                return 0.0f;
    }
}
} // namespace

VisualisationController::VisualisationController (ControllerData& d, std::shared_ptr<Scene> s, std::shared_ptr<Layer> l)
    : data (d),
      scene (std::move (s)),
      layer (std::move (l)),
      relay_touch (d.relays, [this] { updateCurrentSceneShape(); }),
      relay_fullRebuild (d.relays, [this] {
          updateVisualisation_All_TS();
          updateLiveShape();
      }),
      relay_transform (d.relays, [this] { transformChanged(); }),
      lastHit (d.viewModel.mainView.xyView.touch.hit.value.load()),
      update_transformChanged ([this] { wasActive = true; }),
      temp_update_touchHit (d.dataModel.main.controls.valueHit.action, [this] { relay_fullRebuild.post(); }),
      // Curves read into the scenes in place (undo, a host's restore): every shape is drawn anew.
      update_contentsRewritten (d.dataModel.main.session.group.contentsRewritten, [this] { relay_fullRebuild.post(); }),
      update_touchX (d.dataModel.main.controls.valueX.action, [this] { relay_touch.post(); }),
      update_touchY (d.dataModel.main.controls.valueY.action, [this] { relay_touch.post(); }),
      update_touchHit (d.dataModel.main.controls.valueHit.action, [this] { relay_touch.post(); }),
      update_transform ([this] { relay_transform.post(); }),
      update_resetLoop (d.viewModel.mainView.holdModeSwitch.doubleHit, [this] { resetLoop(); }),
      action_touchX (d.viewModel.mainView.xyView.touch.x.action, [this] { touchChanged(); }),
      action_touchY (d.viewModel.mainView.xyView.touch.y.action, [this] { touchChanged(); }),
      action_touchHitX (d.viewModel.mainView.xyView.touch.hit.action, [this] { touchChanged(); }),
      update2_doubleTap (d.viewModel.mainView.xyView.doubleTap, [this] { wasActive = true; })
{
    for (auto* action : transformControls())
        update_transform.subscribeWithoutUpdateTo (*action);

    updateVisualisation_All_TS();
    update_transform.subscribeWithoutUpdateTo (data.viewModel.mainView.xyView.touch.hit.action);
    timer.setInterval ([this] { poll(); }, pollIntervalMs);

    for (auto* action : transformControls())
        update_transformChanged.subscribeWithoutUpdateTo (*action);
}

VisualisationController::~VisualisationController()
{
    // The poll reads the members below the timer: end it before they go.
    timer.stop();
}

std::array<AbstractUI::Action*, 6> VisualisationController::transformControls()
{
    auto& t = data.dataModel.main.session.transform;
    return { &t.moveX.action, &t.moveY.action, &t.rotate.action, &t.scale.action, &t.flipX.action, &t.flipY.action };
}

void VisualisationController::storePoints (Shape& shape, Points& points, bool applyTransform)
{
    if (applyTransform)
    {
        auto& transform = data.dataModel.main.session.transform;

        for (auto& point : points)
        {
            const auto mapped = transform.map (point.first, point.second);
            point = { mapped.x, mapped.y };
        }
    }

    {
        const std::lock_guard<std::mutex> guard (shape.lock);
        std::copy (points.begin(), points.end(), shape.points.begin());
    }

    shape.hasData.value = true;
}

void VisualisationController::updateView_SceneVisualisationData (Shape& shape, const AbstractUI::FloatVectorValue& xs,
                                                                 const AbstractUI::FloatVectorValue& ys,
                                                                 const bool& applyTransform)
{
    Points points {};

    // An empty motion keeps the points the shape held.
    if (! sampleMotion (xs, ys, points))
    {
        shape.hasData.value = false;
        return;
    }

    storePoints (shape, points, applyTransform);
}

void VisualisationController::updateView_TransformVisualisationData (Shape& shape, const AbstractUI::FloatVectorValue& xs,
                                                                     const AbstractUI::FloatVectorValue& ys, int minX, int minY)
{
    Points points {};

    if (! sampleMotion (xs, ys, points))
    {
        shape.hasData.value = false;
        return;
    }

    const auto normalise = [] (float v, int min) { return std::clamp ((v - (float) min) / (1.0f - (float) min), 0.0f, 1.0f); };

    for (auto& point : points)
        point = { normalise (point.first, minX), normalise (point.second, minY) };

    storePoints (shape, points, false);
}

void VisualisationController::updateVisualisation_ForScene_U (const size_t& layerIndex, const size_t& sceneIndex)
{
    auto& group = data.dataModel.main.session.group;

    if (layerIndex >= group.layers.size())
        throw std::out_of_range ("vector");

    auto& source = *group.layers[layerIndex];
    const std::lock_guard<std::mutex> guard (source.scenesLock);
    auto& pad = data.viewModel.mainView.xyView;

    // The pad keeps the structure of its last full rebuild: a newer scene waits for the next one.
    if (sceneIndex >= source.scenes.size() || layerIndex >= pad.layers.size() || sceneIndex >= pad.layers[layerIndex]->scenes.size())
        return;

    const auto& motion = source.scenes[sceneIndex]->automationData;
    updateView_SceneVisualisationData (*pad.layers[layerIndex]->scenes[sceneIndex], motion.automation_X, motion.automation_Y,
                                       layerIndex == data.dataModel.main.performer.currentLayer.value);
}

void VisualisationController::updateVisualisation_All_TS()
{
    auto& pad = data.viewModel.mainView.xyView;
    auto& group = data.dataModel.main.session.group;
    {
        const std::lock_guard<std::mutex> padGuard (pad.layersLock);
        pad.layers.clear();
        size_t layerCount = 0;
        {
            const std::lock_guard<std::mutex> groupGuard (group.lock);
            layerCount = group.layers.size();
        }

        for (size_t j = 0; j < layerCount; ++j)
            pad.layers.push_back (std::make_unique<ViewModel::XYView::LayerData>());

        for (size_t j = 0; j < layerCount; ++j)
        {
            const std::lock_guard<std::mutex> groupGuard (group.lock);

            if (j >= group.layers.size())
                break;

            size_t sceneCount = 0;
            {
                const std::lock_guard<std::mutex> scenesGuard (group.layers[j]->scenesLock);
                sceneCount = group.layers[j]->scenes.size();
            }

            for (size_t i = 0; i < sceneCount; ++i)
                pad.layers[j]->scenes.push_back (std::make_unique<Shape>());

            pad.layers[j]->hue.value = group.layers[j]->hue.value / 360.0f;

            for (size_t i = 0; i < sceneCount; ++i)
                updateVisualisation_ForScene_U (j, i);
        }

        {
            const std::lock_guard<std::mutex> transformsGuard (pad.transformsLock);
            updateVisualisation_Transform_U();
        }

        pad.currentLayer = data.dataModel.main.performer.currentLayer.value;
        pad.currentScene = data.dataModel.main.performer.currentScene.value;
    }

    // The pad rebuilds every path on it.
    pad.displayText.action.perform();
}

void VisualisationController::updateVisualisation_Transform_U()
{
    auto& transforms = data.viewModel.mainView.xyView.transforms;
    auto& t = data.dataModel.main.session.transform;
    transforms.clear();

    const auto add = [&] (const char* name, const AbstractUI::FloatVectorValue& xs, const AbstractUI::FloatVectorValue& ys, int min) {
        auto preview = std::make_unique<ViewModel::XYView::CurrentLayerData>();
        preview->name = name;
        updateView_TransformVisualisationData (preview->data, xs, ys, min, min);
        transforms.push_back (std::move (preview));
    };

    if (t.motionMove.value)
        add ("move", t.automation_MoveX, t.automation_MoveY, -1);

    if (t.motionRotate.value || t.motionScale.value)
        add ("rotate & scale", t.automation_Rotate, t.automation_Scale, -1);

    if (t.motionClip.value)
        add ("flip", t.automation_FlipX, t.automation_FlipY, 0);
}

void VisualisationController::updateView_CurrentVisualisationData (Shape& shape, const Layer& source)
{
    Points sums {};
    {
        const std::lock_guard<std::mutex> guard (source.activeScenesLock);

        for (const auto& active : source.activeScenes)
        {
            if (active == nullptr)
                continue;

            const float weight = transitionWeight (*active);
            const auto& xs = active->automationData.automation_X;
            const auto& ys = active->automationData.automation_Y;
            const std::lock_guard<std::mutex> xGuard (xs.lock);
            const std::lock_guard<std::mutex> yGuard (ys.lock);

            for (size_t a = 0; a < shapeSize; ++a)
            {
                const float t = std::min (1.0f, (float) a / (float) shapeSize);
                sums[a].first += weight * sampleAt (xs.values, t);
                sums[a].second += weight * sampleAt (ys.values, t);
            }
        }
    }

    storePoints (shape, sums, true);
}

void VisualisationController::updateLiveShape()
{
    updateView_CurrentVisualisationData (data.viewModel.mainView.xyView.current.data, *layer);
}

void VisualisationController::updateCurrentSceneShape()
{
    auto& pad = data.viewModel.mainView.xyView;
    auto& main = data.dataModel.main;
    {
        const std::lock_guard<std::mutex> padGuard (pad.layersLock);
        const std::lock_guard<std::mutex> groupGuard (main.session.group.lock);

        try
        {
            updateVisualisation_ForScene_U (main.performer.currentLayer.value, main.performer.currentScene.value);
        }
        catch (const std::out_of_range&)
        {
        }
    }

    pad.updateCurrent.perform();
}

/** "loop" records while pressed and plays on release; "once" records while pressed and plays
    as the toggle says; "off" and "hold" neither record nor play. A transform mode owns the pad.
    A take starts only with a new touch: a touch that was already down when this scene became
    current (its take ended in the scene it started in) records nothing here.
*/
void VisualisationController::_updateAutomationPlayRecordValues (bool always)
{
    auto& main = data.dataModel.main;
    const bool hit = data.viewModel.mainView.xyView.touch.hit.value;
    const bool changed = hit != lastHit.exchange (hit);
    const bool pressed = hit && changed;
    const bool first = ! decided.exchange (true);

    // Only a press or a release decides (and the first call, for a scene just made current):
    // a drag, or the outputs moving the touch values, leave record and play alone, so that a
    // "once" motion that has ended stays ended.
    if (! always && ! first && ! changed)
        return;

    if (main.session.transform.mode.value != 0)
        return;

    const auto mode = scene->holdMode.value.load();
    auto& play = scene->automationData.settings.play;
    auto& record = main.performer.record;

    if (! hit)
        record.value = false;
    else if (pressed)
        record.value = mode == 2 || mode == 3;

    // A take's end (its last point, start and length) is in place before its loop plays.
    record.action.perform();
    play.value = mode == 2 ? ! hit : (mode == 3 && scene->toggle.value);
    play.action.perform();
}

/** The pad's touch, on the message thread: the record and play decision is made here, from the
    touch alone, never from the touch values that the engine echoes on the audio thread (a take's
    start makes room for its points).
*/
void VisualisationController::touchChanged()
{
    _updateAutomationPlayRecordValues();
    _updateOnTouchChanged();
}

void VisualisationController::transformChanged()
{
    updateCurrentSceneShape();
    auto& pad = data.viewModel.mainView.xyView;
    const std::lock_guard<std::mutex> padGuard (pad.layersLock);
    const std::lock_guard<std::mutex> transformsGuard (pad.transformsLock);
    updateVisualisation_Transform_U();
}

void VisualisationController::resetLoop()
{
    _updateAutomationPlayRecordValues (true);
    updateVisualisation_All_TS();
    updateCurrentSceneShape();
    updateLiveShape();
}

/** While recording or playing the motion, the poll follows the live shape. */
void VisualisationController::_updateOnTouchChanged()
{
    const auto mode = scene->holdMode.value.load();

    if (mode == 2 || mode == 3)
        return;

    updateCurrentSceneShape();
    updateLiveShape();
}

bool VisualisationController::anyActiveSceneInTransition()
{
    const std::lock_guard<std::mutex> guard (layer->activeScenesLock);

    return std::any_of (layer->activeScenes.begin(), layer->activeScenes.end(), [] (const std::shared_ptr<Scene>& active) {
        if (active == nullptr)
            return false;

        const auto state = active->transitionState.value.load();
        return state == transitionFadeIn || state == transitionFadeOut;
    });
}

void VisualisationController::poll()
{
    auto& session = data.dataModel.main.session;
    const auto& t = session.transform;
    const bool inTransition = anyActiveSceneInTransition();
    const bool dirty = session.group.visualisationDirty.exchange (false);
    const bool moved = outputsMoved();
    const bool active = t.motionClip.value || t.motionMove.value || t.motionRotate.value || t.motionScale.value || dirty
                        || inTransition || moved;

    // One more redraw follows the tick on which activity ends.
    if (wasActive.exchange (active) || active)
    {
        updateLiveShape();
        data.viewModel.mainView.xyView.updateCurrent.perform();
    }

    copyOutputs();
}

bool VisualisationController::outputsMoved()
{
    const std::array<float, 3> now { layer->outputX.value.load(), layer->outputY.value.load(), layer->outputHit.value.load() };
    return std::exchange (polledOutputs, now) != now;
}

/** The layers' outputs as markers; they reach the screen with the pad's next repaint. */
void VisualisationController::copyOutputs()
{
    auto& pad = data.viewModel.mainView.xyView;
    auto& group = data.dataModel.main.session.group;
    const std::lock_guard<std::mutex> padGuard (pad.layersLock);
    const std::lock_guard<std::mutex> groupGuard (group.lock);

    if (pad.layers.size() != group.layers.size())
        return;

    for (size_t i = 0; i < group.layers.size(); ++i)
    {
        pad.layers[i]->x.value = group.layers[i]->outputX.value.load();
        pad.layers[i]->y.value = group.layers[i]->outputY.value.load();
        pad.layers[i]->hit.value = group.layers[i]->outputHit.value != 0.0f;
    }
}

} // namespace morvane
