#include "app/controllers/LayersAndScenesController.h"

#include "app/model/ControlAddress.h"
#include "app/model/DataModelJSON.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <string>

namespace morvane
{

namespace
{
    /** "main" for index 0, else the index. */
    std::string indexText (std::uint64_t index)
    {
        return index == 0 ? "main" : std::to_string (index);
    }

    /** The last index of a list of count entries, as the number display shows it. */
    std::string lastIndexText (std::uint64_t count)
    {
        return std::to_string (static_cast<std::int64_t> (count) - 1);
    }

    /** The controller numbers that some output sends, per channel (index 1..16). */
    using TakenControllers = std::array<std::bitset<128>, 17>;

    TakenControllers takenControllers (const std::vector<std::shared_ptr<Layer>>& layers, const Layer& common)
    {
        TakenControllers taken;

        for (const auto& layer : layers)
            if (layer != nullptr)
                for (const auto& address : sentAddresses (common, *layer))
                    taken[address.channel].set (address.controller);

        return taken;
    }

    /** Gives each output of a new layer the next controller number that no output sends on its
        channel, counting up from the main layer's X controller (past 127 from 0 on), so that it
        drives a synth parameter of its own. An output that finds none free keeps the common one.
    */
    void takeFreeControllers (Layer& layer, const std::vector<std::shared_ptr<Layer>>& layers)
    {
        if (layers.empty() || layers.front() == nullptr)
            return;

        const auto& common = *layers.front();
        auto taken = takenControllers (layers, common);
        const auto addresses = sentAddresses (common, layer);
        SingleControl* controls[] = { &layer.x, &layer.y, &layer.hit };
        const auto start = std::min<unsigned> (common.x.cc.load(), 127);

        for (size_t k = 0; k < 3; ++k)
        {
            auto& used = taken[addresses[k].channel];

            for (unsigned step = 0; step < 128; ++step)
            {
                const auto controller = (start + step) % 128;

                if (used[controller])
                    continue;

                used.set (controller);
                controls[k]->cc = (std::uint8_t) controller;
                controls[k]->override_cc.value = true;
                break;
            }
        }
    }

    /** A new layer's own hue, a golden angle (137.5 degrees) on from the main layer's per layer
        before it, so that its shapes on the pad stand apart from every other layer's.
    */
    void takeOwnHue (Layer& layer, const std::vector<std::shared_ptr<Layer>>& layers)
    {
        if (layers.empty() || layers.front() == nullptr)
            return;

        const auto turned = layers.front()->hue.value + 137.5f * static_cast<float> (layers.size());
        layer.hue.value = std::fmod (turned, 360.0f);
        layer.override_hue.value = true;
    }

    template <typename Record>
    std::shared_ptr<Record> copyThroughJSON (const std::shared_ptr<Record>& source)
    {
        const nlohmann::json document = source;
        auto copy = std::make_shared<Record>();
        from_json (document, *copy);
        return copy;
    }
} // namespace

LayersAndScenesController::LayersAndScenesController (ControllerData& d)
    : data (d),
      relay_display (d.relays, [this] {
          _update_layerSceneNumberDisplay();
          _updateSceneControlButtons();
          updateLayerButtons();
      }),
      action_sceneMoveLeft ([this] { sceneMove (-1); }),
      action_sceneMoveRight ([this] { sceneMove (1); }),
      action_sceneRemove ([this] { sceneRemove(); }),
      action_sceneDuplicate ([this] {
          sceneAdd ([] (const std::shared_ptr<Scene>& source, const Scene&) { return copyThroughJSON (source); });
      }),
      action_sceneInsert ([this] {
          sceneAdd ([] (const std::shared_ptr<Scene>&, const Scene& first) {
              auto scene = std::make_shared<Scene>();
              scene->holdMode.value = first.holdMode.value.load();
              return scene;
          });
      }),
      action_layerMoveLeft ([this] { layerMove (-1); }),
      action_layerMoveRight ([this] { layerMove (1); }),
      action_layerRemove ([this] { layerRemove(); }),
      action_layerDuplicate ([this] { layerDuplicate(); }),
      action_layerInsert ([this] { layerInsert(); }),
      update_layerSelectionSlider (d.dataModel.main.performer.currentLayer.action, [this] { _updateLayerSelectionSlider(); }),
      update_layerSelectionSliderLayers (d.dataModel.main.session.group.action, [this] { _updateLayerSelectionSlider(); }),
      action_layerSelectionSlider (d.viewModel.setupView.layerSelectionSlider.valueSet, [this] { _sliderLayerAction(); }),
      action_layerSelectionSliderHit (d.viewModel.setupView.layerSelectionSlider.valueChanged, [this] { _sliderLayerAction(); }),
      update_NumberDisplay ([this] { relay_display.post(); })
{
    auto& main = data.viewModel.mainView;
    auto& setup = data.viewModel.setupView;
    const std::pair<AbstractUI::ActionFunction*, AbstractUI::Action*> releases[] {
        { &action_sceneMoveLeft, &main.sceneMoveLeftButton.released },
        { &action_sceneMoveRight, &main.sceneMoveRightButton.released },
        { &action_sceneRemove, &main.sceneRemoveButton.released },
        { &action_sceneDuplicate, &main.sceneDuplicateButton.released },
        { &action_sceneInsert, &main.sceneInsertButton.released },
        { &action_layerMoveLeft, &setup.layerMoveLeftButton.released },
        { &action_layerMoveRight, &setup.layerMoveRightButton.released },
        { &action_layerRemove, &setup.layerRemoveButton.released },
        { &action_layerDuplicate, &setup.layerDuplicateButton.released },
        { &action_layerInsert, &setup.layerInsertButton.released },
    };

    for (const auto& [function, action] : releases)
        function->subscribeWithoutUpdateTo (*action);

    // Every scene command ends with the list's action, so the display needs no scenes action.
    auto& performer = data.dataModel.main.performer;
    update_NumberDisplay.subscribeTo ({ &performer.currentLayer.action, &performer.currentScene.action, &group().action });
    _updateLayerSelectionSlider();
}

std::vector<std::shared_ptr<Layer>> LayersAndScenesController::layers()
{
    // A copy: walking it needs no lock, and the list changes only on this thread anyway.
    const std::lock_guard<std::mutex> guard (group().lock);
    return group().layers;
}

std::uint64_t LayersAndScenesController::layerCount()
{
    const std::lock_guard<std::mutex> guard (group().lock);
    return group().layers.size();
}

std::uint64_t LayersAndScenesController::sceneCount()
{
    const std::lock_guard<std::mutex> guard (group().lock);

    if (group().layers.empty())
        return 0;

    const auto& first = *group().layers.front();
    const std::lock_guard<std::mutex> scenesGuard (first.scenesLock);
    return first.scenes.size();
}

//==============================================================================
/** Right after the current layer; the current index stays. */
void LayersAndScenesController::insertLayer (std::shared_ptr<Layer> layer)
{
    {
        const std::lock_guard<std::mutex> guard (group().lock);
        auto& list = group().layers;
        const auto current = data.dataModel.main.performer.currentLayer.value.load();
        const auto index = list.empty() ? 0 : std::min<std::uint64_t> (current, list.size() - 1) + 1;
        list.insert (list.begin() + static_cast<std::ptrdiff_t> (index), std::move (layer));
    }

    group().action.perform();
}

/** A new layer with as many new scenes as the first layer, scene i in the hold mode of the
    first layer's scene i, and controller numbers of its own: the layers that exist keep theirs.
*/
void LayersAndScenesController::layerInsert()
{
    auto layer = std::make_shared<Layer>();
    const auto all = layers();

    if (! all.empty())
    {
        const auto& first = *all.front();
        std::vector<std::shared_ptr<Scene>> scenes;
        {
            const std::lock_guard<std::mutex> guard (first.scenesLock);

            for (const auto& scene : first.scenes)
            {
                scenes.push_back (std::make_shared<Scene>());
                scenes.back()->holdMode.value = scene != nullptr ? scene->holdMode.value.load() : 0;
            }
        }

        if (! scenes.empty())
            layer->scenes = std::move (scenes);
    }

    takeFreeControllers (*layer, all);
    takeOwnHue (*layer, all);
    insertLayer (std::move (layer));
}

/** The copy has the same stored fields and new scenes with the same motions and settings. */
void LayersAndScenesController::layerDuplicate()
{
    if (const auto source = data.dataModel.main.getCurrentLayerPtr())
        insertLayer (copyThroughJSON (source));
}

void LayersAndScenesController::layerRemove()
{
    auto& current = data.dataModel.main.performer.currentLayer;
    std::uint64_t remaining = 0;
    {
        const std::lock_guard<std::mutex> guard (group().lock);
        auto& list = group().layers;

        if (list.size() < 2)
            return;

        const auto index = std::min<std::uint64_t> (current.value, list.size() - 1);
        list.erase (list.begin() + static_cast<std::ptrdiff_t> (index));
        remaining = list.size();
    }

    // The last layer went: the new last one is current. A middle one: the next one takes its index.
    current.value = std::min<std::uint64_t> (current.value, remaining - 1);
    group().action.perform();
    // Another layer is current now, whether or not its index changed.
    current.action.perform();
}

/** Swaps the current layer with its neighbour; the selection stays at the position. */
void LayersAndScenesController::layerMove (int direction)
{
    {
        const std::lock_guard<std::mutex> guard (group().lock);
        auto& list = group().layers;
        const auto current = data.dataModel.main.performer.currentLayer.value.load();

        if ((direction < 0 && current == 0) || (direction > 0 && current + 1 >= list.size()) || current >= list.size())
            return;

        std::swap (list[current], list[direction < 0 ? current - 1 : current + 1]);
    }

    group().action.perform();
    // The neighbour is current now, at the same index.
    data.dataModel.main.performer.currentLayer.action.perform();
}

void LayersAndScenesController::updateLayerButtons()
{
    auto& setup = data.viewModel.setupView;
    const auto n = layerCount();
    const auto c = data.dataModel.main.performer.currentLayer.value.load();

    setup.layerRemoveButton.enabled = n >= 2;
    setup.layerMoveLeftButton.enabled = c != 0;
    setup.layerMoveRightButton.enabled = c + 1 < n;

    for (auto* button : { &setup.layerRemoveButton, &setup.layerMoveLeftButton, &setup.layerMoveRightButton })
        button->enabledChanged.perform();
}

//==============================================================================
template <typename MakeScene>
void LayersAndScenesController::sceneAdd (MakeScene&& makeScene)
{
    const auto k = data.dataModel.main.performer.currentScene.value.load();

    for (const auto& layer : layers())
    {
        std::shared_ptr<Scene> source, first;
        {
            const std::lock_guard<std::mutex> guard (layer->scenesLock);

            if (layer->scenes.size() <= k)
                continue;

            source = layer->scenes[k];
            first = layer->scenes.front();
        }

        if (source == nullptr || first == nullptr)
            continue;

        // Built off the lock, which the audio thread takes too.
        auto scene = makeScene (source, *first);
        {
            const std::lock_guard<std::mutex> guard (layer->scenesLock);
            auto& scenes = layer->scenes;
            scenes.insert (scenes.begin() + static_cast<std::ptrdiff_t> (std::min<std::uint64_t> (k + 1, scenes.size())),
                           std::move (scene));
        }
        layer->scenesAction.perform();
    }

    group().action.perform();
}

/** Scene k goes from every layer that has it and another; the last scene going selects the one before. */
void LayersAndScenesController::sceneRemove()
{
    auto& current = data.dataModel.main.performer.currentScene;
    const auto k = current.value.load();
    bool removed = false;

    for (const auto& layer : layers())
    {
        {
            const std::lock_guard<std::mutex> guard (layer->scenesLock);
            auto& scenes = layer->scenes;

            if (scenes.size() < 2 || scenes.size() <= k)
                continue;

            scenes.erase (scenes.begin() + static_cast<std::ptrdiff_t> (k));
        }
        layer->scenesAction.perform();
        removed = true;
    }

    if (! removed)
        return;

    if (k > 0 && k >= sceneCount())
        current.set (k - 1);

    group().action.perform();
}

/** On the current layer only; the selection follows the moved scene. */
void LayersAndScenesController::sceneMove (int direction)
{
    const auto layer = data.dataModel.main.getCurrentLayerPtr();
    auto& current = data.dataModel.main.performer.currentScene;
    const auto k = current.value.load();

    if (layer == nullptr || (direction < 0 && k == 0))
        return;

    const auto target = direction < 0 ? k - 1 : k + 1;
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);
        auto& scenes = layer->scenes;

        if (k >= scenes.size() || target >= scenes.size())
            return;

        std::swap (scenes[k], scenes[target]);
    }

    layer->scenesAction.perform();
    current.set (target);
}

/** "<<", "-" and "+" have somewhere to go only with two scenes or more, and not during a
    transition. No action: they show it at their next redraw.
*/
void LayersAndScenesController::_updateSceneControlButtons()
{
    std::uint64_t count = 0;

    if (const auto layer = data.dataModel.main.getCurrentLayerPtr())
    {
        const std::lock_guard<std::mutex> guard (layer->scenesLock);
        count = layer->scenes.size();
    }

    auto& view = data.viewModel.mainView;

    const bool enabled = count > 1 && ! data.dataModel.main.performer.hasActiveTransition.value;

    for (auto* button : { &view.sceneStartButton, &view.sceneMinusButton, &view.scenePlusButton })
        button->enabled = enabled;
}

//==============================================================================
void LayersAndScenesController::_updateLayerSelectionSlider()
{
    auto& slider = data.viewModel.setupView.layerSelectionSlider;
    const auto n = std::max<std::uint64_t> (layerCount(), 1);
    const auto c = std::min<std::uint64_t> (data.dataModel.main.performer.currentLayer.value, n - 1);

    slider.title = "layer: " + indexText (c) + " / " + std::to_string (n - 1);
    slider.min = 0.0f;
    slider.max = static_cast<float> (n - 1);
    // Set here too: whoever else places the slider may have run before the range changed.
    slider.position = n > 1 ? static_cast<float> (c) / static_cast<float> (n - 1) : 0.0f;
    slider.valueUpdate.perform();

    data.viewModel.setupView.mainLayerSelected.set (c == 0);
}

/** Each layer owns the stretch of the travel nearest to its position. */
void LayersAndScenesController::_sliderLayerAction()
{
    const auto n = layerCount();
    const auto& slider = data.viewModel.setupView.layerSelectionSlider;

    if (n == 0)
        return;

    const float value = slider.min + (slider.max - slider.min) * slider.position;
    const auto v = value > 0.0f ? std::min<std::uint64_t> (static_cast<std::uint64_t> (std::lround (std::min (value, 1.0e9f))), n - 1) : 0;
    auto& current = data.dataModel.main.performer.currentLayer;

    if (v != current.value)
        current.set (v);
}

void LayersAndScenesController::_update_layerSceneNumberDisplay()
{
    auto& view = data.viewModel.mainView;
    const auto& performer = data.dataModel.main.performer;
    const auto scene = performer.currentScene.value.load();
    const auto layer = performer.currentLayer.value.load();

    view.numberDisplay.text = "scene: " + indexText (scene) + " / " + lastIndexText (sceneCount()) + "\nlayer: "
                              + indexText (layer) + " / " + lastIndexText (layerCount());
    view.numberDisplay.changed.perform();

    // The main scene of the main layer holds the common settings.
    view.holdModeSwitch.innerFrame = scene == 0 && layer == 0;
    view.holdModeSwitch.selectedChanged.perform();
}

} // namespace morvane
