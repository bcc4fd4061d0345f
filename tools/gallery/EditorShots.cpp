#include "EditorShots.h"

#include "abstract_ui/ButtonView.h"
#include "app/views/XYView.h"
#include "plugin/CommonProcessor.h"
#include "plugin/CommonProcessorEditor.h"

#include <cmath>
#include <functional>
#include <memory>

namespace morvane::gallery
{

namespace
{
    /** A plug-in instance with its editor open. */
    struct OpenEditor
    {
        OpenEditor() : processor (dynamic_cast<CommonProcessor*> (createPluginFilter()))
        {
            editor.reset (processor->createEditorIfNeeded());
        }

        ViewModel::ViewModel& model() { return processor->controller.data.viewModel; }
        ViewModel::XYView& pad() { return model().mainView.xyView; }

        void shoot (Gallery& gallery, const juce::String& name, int width, int height)
        {
            editor->setSize (width, height);
            shoot (gallery, name, editor->getLocalBounds());
        }

        /** Runs what the controllers relayed to the message thread, then shoots the area. */
        void shoot (Gallery& gallery, const juce::String& name, juce::Rectangle<int> area)
        {
            processor->controller.data.relays.dispatch();
            letPadSettle();
            gallery.shootComponent (name, *editor, area);
        }

        /** Shots at other sizes follow each other faster than a hand drags a corner: a pad
            whose size changed since the last shot waits until its next size counts as a
            change on its own, so that it is drawn exactly, not stretched.
        */
        void letPadSettle()
        {
            const auto* pad = findShown ([] (const AbstractUI::AbstractUIComponent& c)
                                         { return dynamic_cast<const View::XYView*> (c.view) != nullptr; });
            const auto padSize = pad != nullptr ? pad->getLocalBounds() : juce::Rectangle<int>();

            if (padSize != shotPadSize)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (
                    static_cast<int> (View::XYView::liveResizeWindowMs) + 50);

            shotPadSize = padSize;
        }

        /** As a click on the switch's segment does: the scene's hold mode changes with it. */
        void selectHoldMode (std::uint64_t mode)
        {
            model().mainView.holdModeSwitch.hitIndex = mode;
            model().mainView.holdModeSwitch.hitUp.perform();
            processor->controller.data.relays.dispatch();
        }

        CommonProcessorEditor& window() { return dynamic_cast<CommonProcessorEditor&> (*editor); }

        /** The shown component of a button's view, if the page shows the button. */
        AbstractUI::AbstractUIComponent* shownComponentOf (const AbstractUI::ViewModel::Button& button)
        {
            return findShown ([&button] (const AbstractUI::AbstractUIComponent& c)
                              {
                                  const auto* view = dynamic_cast<const AbstractUI::View::Button*> (c.view);
                                  return view != nullptr && &view->model == &button;
                              });
        }

        /** The first shown component of the page that matches. */
        AbstractUI::AbstractUIComponent* findShown (const std::function<bool (const AbstractUI::AbstractUIComponent&)>& matches)
        {
            std::vector<AbstractUI::AbstractUIComponent*> pending { &window().rootComponent };

            while (! pending.empty())
            {
                auto* component = pending.back();
                pending.pop_back();

                if (matches (*component) && component->isVisible() && component->getWidth() > 0)
                    return component;

                if (component->isVisible())
                    for (auto& [subview, child] : component->children)
                        pending.push_back (child.get());
            }

            return nullptr;
        }

        std::unique_ptr<CommonProcessor> processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        juce::Rectangle<int> shotPadSize;
    };

    /** 128 points of a recorded motion, spread evenly over it. */
    void sampleMotion (const Scene& scene, AbstractUI::AutomationVisualisationData& shape)
    {
        const auto xs = scene.automationData.automation_X.copy();
        const auto ys = scene.automationData.automation_Y.copy();
        const auto n = std::min (xs.size(), ys.size());

        if (n == 0)
            return;

        const std::lock_guard<std::mutex> guard (shape.lock);

        for (size_t k = 0; k < shape.points.size(); ++k)
        {
            const auto i = k * (n - 1) / (shape.points.size() - 1);
            shape.points[k] = { xs[i], ys[i] };
        }
    }

    /** What the visualisation shows for a project: every scene's shape, the outputs of the
        layers that are touched, and the current scene as the live shape.
    */
    void showProject (OpenEditor& instance, const juce::File& project, size_t currentLayer, size_t currentScene)
    {
        instance.processor->controller.loadFromJSONString (project.loadFileAsString().toStdString());
        auto& pad = instance.pad();
        const auto layers = instance.processor->controller.data.dataModel.main.session.group.layers;

        const std::lock_guard<std::mutex> guard (pad.layersLock);
        pad.layers.clear();

        for (size_t l = 0; l < layers.size(); ++l)
        {
            auto data = std::make_unique<ViewModel::XYView::LayerData>();

            for (const auto& scene : layers[l]->scenes)
            {
                data->scenes.push_back (std::make_unique<AbstractUI::AutomationVisualisationData>());
                sampleMotion (*scene, *data->scenes.back());
            }

            const auto& live = data->scenes[currentScene]->points[static_cast<size_t> (40 + 25 * l)];
            data->x.value = live.first;
            data->y.value = live.second;
            data->hit.value = l % 2 == 0;
            data->hue.value = layers[l]->hue.value / 360.0f;

            if (l == currentLayer)
                sampleMotion (*layers[l]->scenes[currentScene], pad.current.data);

            pad.layers.push_back (std::move (data));
        }

        pad.currentLayer = currentLayer;
        pad.currentScene = currentScene;
        pad.hue.value = layers[currentLayer]->hue.value / 360.0f;
    }

    /** Three previews of the live shape: moved, turned and scaled, mirrored. */
    void showTransformPreviews (ViewModel::XYView& pad)
    {
        const std::lock_guard<std::mutex> guard (pad.transformsLock);
        const char* names[] = { "move", "rotate & scale", "flip" };
        const auto live = pad.current.data.points;

        for (int k = 0; k < 3; ++k)
        {
            auto preview = std::make_unique<ViewModel::XYView::CurrentLayerData>();
            preview->name = names[k];

            for (size_t i = 0; i < live.size(); ++i)
            {
                const auto [x, y] = live[i];
                const auto angle = 0.5f;
                preview->data.points[i] = k == 0 ? std::pair<float, float> { x + 0.15f, y - 0.1f }
                                        : k == 1 ? std::pair<float, float> {
                                              0.5f + 0.8f * ((x - 0.5f) * std::cos (angle) - (y - 0.5f) * std::sin (angle)),
                                              0.5f + 0.8f * ((x - 0.5f) * std::sin (angle) + (y - 0.5f) * std::cos (angle)) }
                                                 : std::pair<float, float> { 1.0f - x, y };
            }

            pad.transforms.push_back (std::move (preview));
        }
    }

    struct Size
    {
        int width, height;
    };

    /** From the smallest window to a full screen, with each arrangement's change-overs. */
    const Size windowSizes[] = { { 400, 50 },  { 400, 120 },  { 449, 430 }, { 451, 161 },
                                 { 600, 300 }, { 932, 50 },   { 932, 430 }, { 1600, 900 } };

    juce::String sizeName (const Size& size)
    {
        return juce::String (size.width) + "x" + juce::String (size.height);
    }

    /** The main page in "loop" (the most buttons) at every size; the strip for the guide. */
    void shootArrangements (Gallery& gallery, OpenEditor& instance)
    {
        instance.selectHoldMode (2);

        for (const auto& size : windowSizes)
            instance.shoot (gallery, "editor-" + sizeName (size), size.width, size.height);

        instance.shoot (gallery, "editor-strip", 932, 50);

        instance.selectHoldMode (0);
    }

    /** Turns the setup page with an arrow until it is greyed: to the first or the last page. */
    void turnAllTheWay (AbstractUI::ViewModel::Button& arrow)
    {
        while (arrow.enabled)
            arrow.released.perform();
    }

    /** The setup page at every size, on the main layer and on a layer that follows it: where
        it turns pages, its last page too, and at 400 x 120 the page of a chosen setting.
    */
    void shootSetupSizes (Gallery& gallery, OpenEditor& instance)
    {
        auto& setup = instance.model().setupView;
        instance.model().display.showSetup.set (true);

        for (const auto layer : { 0u, 1u })
        {
            instance.processor->controller.data.dataModel.main.performer.currentLayer.set (layer);
            const juce::String name = layer == 0 ? "setup-main-" : "setup-page-";

            for (const auto& size : windowSizes)
            {
                instance.shoot (gallery, name + sizeName (size), size.width, size.height);

                if (! setup.pageDownButton.enabled)
                    continue;

                turnAllTheWay (setup.pageDownButton);
                instance.shoot (gallery, name + sizeName (size) + "-last", size.width, size.height);
                turnAllTheWay (setup.pageUpButton);
            }
        }

        setup.minButton.released.perform();
        instance.shoot (gallery, "setup-page-400x120-min", 400, 120);
        setup.minButton.released.perform();
        instance.model().display.showSetup.set (false);
    }

    void shootTransportRows (Gallery& gallery, OpenEditor& instance)
    {
        const char* modes[] = { "off", "hold", "loop", "once" };

        for (std::uint64_t mode = 0; mode < 4; ++mode)
        {
            instance.selectHoldMode (mode);
            instance.editor->setSize (932, 430);
            instance.shoot (gallery, juce::String ("transport-") + modes[mode], { 0, 384, 932, 46 });
            instance.editor->setSize (440, 430);
            instance.shoot (gallery, juce::String ("transport-small-") + modes[mode], { 0, 386, 440, 44 });
        }

        instance.model().mainView.pingButton.on.set (true);
        instance.selectHoldMode (2);
        instance.editor->setSize (932, 430);
        instance.shoot (gallery, "transport-loop-ping", { 0, 384, 932, 46 });
        instance.model().mainView.pingButton.on.set (false);
        instance.selectHoldMode (0);
    }

    void setSnap (ViewModel::MainView& view)
    {
        for (auto* snap : { &view.snapActionsButton, &view.snapLoopButton })
            snap->pressed.perform();

        for (int step = 0; step < 2; ++step)
        {
            view.snapLoopStepSwitch.hitIndex = 0;
            view.snapLoopStepSwitch.hitUp.perform();
        }
    }

    /** Each panel alone under the pad, then all four under it ("L1") and beside it ("L2"). */
    void shootPanels (Gallery& gallery, OpenEditor& instance)
    {
        auto& view = instance.model().mainView;
        // "transform" is a toggle only in the modes that record.
        instance.selectHoldMode (2);
        AbstractUI::ViewModel::Button* toggles[] = { &view.timingButton, &view.scenesButton, &view.transitionsButton,
                                                      &view.transformButton };
        const char* names[] = { "timing", "scenes", "transitions", "transform" };
        const int heights[] = { 120, 40, 40, 40 };  // timing has three rows under the pad
        instance.editor->setSize (932, 430);
        // The timing panel with snap on: actions at 1/4, the loop at 1/16.
        setSnap (view);

        for (size_t p = 0; p < 4; ++p)
        {
            // The panel with the bottom of the pad and the control row under it.
            toggles[p]->released.perform();
            const auto top = 430 - 5 - 40 - heights[p] - 16;
            instance.shoot (gallery, juce::String ("panel-") + names[p], { 0, top, 932, 430 - top });
            toggles[p]->released.perform();
        }

        for (auto* toggle : toggles)
            toggle->released.perform();

        instance.shoot (gallery, "panels-all-L1", 932, 430);
        // Narrower: the panels too wide to share rows take a row per line; what does not fit waits.
        instance.shoot (gallery, "panels-all-L1-700x430", 700, 430);
        view.layoutButton.pressed.perform();
        instance.shoot (gallery, "panels-all-L2", 932, 430);
        view.layoutButton.pressed.perform();

        for (auto* toggle : toggles)
            toggle->released.perform();

        instance.selectHoldMode (0);
    }

    /** The monitor panel with a few dozen messages, the Y output muted: under the pad and beside it. */
    void shootMonitor (Gallery& gallery, OpenEditor& instance)
    {
        auto& view = instance.model().mainView;
        auto& controller = instance.processor->controller;
        view.consoleButton.released.perform();
        view.monitorMuteButtons[1].released.perform();
        const auto start = juce::Time::getMillisecondCounterHiRes();

        // X as a 14-bit controller, Y as an NRPN, the hit as a note; layers 0 and 1 loop, layer 2 follows the pad.
        using Kind = MonitoredMessage::Kind;
        using Source = MonitoredMessage::Source;

        for (int n = 0; n < 36; ++n)
        {
            const auto output = static_cast<MonitoredMessage::Output> (n % 3);
            const Kind kinds[] = { Kind::cc14, Kind::nrpn, n % 2 == 0 ? Kind::noteOn : Kind::noteOff };
            const std::uint16_t numbers[] = { 19, 300, 60 };
            const auto value = static_cast<std::uint16_t> (output == MonitoredMessage::hit ? (n % 2 == 0 ? 100 : 0) : (n * 1187) % 16384);
            controller.data.monitor.push ({ start + 40.0 * n, kinds[output], static_cast<std::uint8_t> (1 + n / 12), numbers[output],
                                            value, static_cast<std::uint8_t> (n / 12), output, n / 12 == 2 ? Source::pad : Source::loop,
                                            output == MonitoredMessage::y });
        }

        controller.monitorController->refresh();
        instance.editor->setSize (932, 430);
        const auto top = 430 - 5 - 40 - 200 - 16;
        instance.shoot (gallery, "panel-monitor", { 0, top, 932, 430 - top });
        view.layoutButton.pressed.perform();
        instance.shoot (gallery, "panel-monitor-L2", 932, 430);
        view.layoutButton.pressed.perform();
        view.monitorMuteButtons[1].released.perform();
        view.consoleButton.released.perform();
    }

    /** The tooltip of "trigger" as it shows after the mouse rests on it, and the focus ring on
        "reverse" as Tab leaves it.
    */
    void shootHelp (Gallery& gallery, OpenEditor& instance)
    {
        auto& view = instance.model().mainView;
        instance.selectHoldMode (2);
        instance.editor->setSize (932, 430);
        instance.processor->controller.data.relays.dispatch();
        // Settled before the tip shows: the tooltip window's timer would hide it meanwhile.
        instance.letPadSettle();

        if (auto* trigger = instance.shownComponentOf (view.triggerButton))
        {
            const auto mouse = instance.editor->getLocalPoint (trigger, trigger->getLocalBounds().getCentre());
            instance.window().tooltipWindow.displayTip (mouse, trigger->getTooltip());
            instance.shoot (gallery, "tooltip-over-main-page", 932, 430);
            instance.window().tooltipWindow.hideTip();
        }

        if (auto* reverse = instance.shownComponentOf (view.reverseButton))
        {
            reverse->showFocusRing (true);
            instance.shoot (gallery, "focus-ring", { 0, 384, 932, 46 });
            reverse->showFocusRing (false);
        }

        instance.selectHoldMode (0);
    }

    void shootSetupPage (Gallery& gallery, OpenEditor& instance)
    {
        auto& setup = instance.model().setupView;
        instance.model().display.showSetup.set (true);
        instance.shoot (gallery, "setup-page", 932, 430);
        instance.shoot (gallery, "setup-page-small", 600, 300);

        setup.outputPortList.options = { "morvane-ff (virtual source)", "Midi Through Port-0", "USB MIDI Interface" };
        setup.outputPortList.selected = 0;
        setup.outputPortList.optionsChanged.perform();
        setup.displayMIDI.set (true);
        // Through the layer editor, as a click does: the slider takes the cc's range and value.
        setup.ccButton.released.perform();
        instance.shoot (gallery, "setup-page-standalone", 932, 430);
        setup.ccButton.released.perform();

        // Narrow, the output list comes last, three lines high.
        instance.editor->setSize (449, 430);

        turnAllTheWay (setup.pageDownButton);
        instance.shoot (gallery, "setup-page-standalone-449x430-last", 449, 430);
        turnAllTheWay (setup.pageUpButton);

        setup.displayMIDI.set (false);

        // The hit as a note, its type chosen on the slider; X with a curve and smoothing.
        auto& layer = *instance.processor->controller.data.dataModel.main.getCurrentLayerPtr();
        layer.x.curve = -0.5f;
        layer.x.smoothing = 120.0f;
        layer.x.action.perform();
        setup.controlSwitch.hitIndex = 2;
        setup.controlSwitch.hitUp.perform();
        layer.hit.type = (std::uint8_t) OutputType::note;
        layer.hit.cc = 48;
        layer.hit.action.perform();
        setup.typeButton.released.perform();
        instance.shoot (gallery, "setup-page-note", 932, 430);
        setup.typeButton.released.perform();
        setup.controlSwitch.hitIndex = 0;
        setup.controlSwitch.hitUp.perform();
        instance.shoot (gallery, "setup-page-shaped-x", 932, 430);
        layer.x.curve = 0.0f;
        layer.x.smoothing = 0.0f;
        layer.x.action.perform();
        layer.hit.type = (std::uint8_t) OutputType::cc;
        layer.hit.cc = 23;
        layer.hit.action.perform();
                // A second layer, with its own channel unlocked by its "!".
        setup.layerInsertButton.released.perform();
        setup.layerSelectionSlider.position = 1.0f;
        setup.layerSelectionSlider.valueSet.perform();
        setup.overrideChannelButton.released.perform();
        instance.shoot (gallery, "setup-page-second-layer", 932, 430);
        setup.layerRemoveButton.released.perform();
        instance.model().display.showSetup.set (false);
    }
} // namespace

void shootEditor (Gallery& gallery, const juce::File& project)
{
    OpenEditor first;
    shootArrangements (gallery, first);
    shootTransportRows (gallery, first);
    shootPanels (gallery, first);
    shootMonitor (gallery, first);
    shootHelp (gallery, first);
    shootSetupPage (gallery, first);

    // Two instances in one process, each editor showing its own project state.
    OpenEditor second;
    showProject (first, project, 0, 0);
    showProject (second, project, 2, 1);
    // The line the program writes for what the first layer sends.
    auto& controls = first.processor->controller.data.dataModel.main.controls;
    controls.valueX.set (0.71f);
    controls.valueY.set (0.42f);
    controls.valueHit.set (1.0f);
    first.shoot (gallery, "pads-first-editor", 932, 430);
    second.shoot (gallery, "pads-second-editor", 932, 430);
    shootSetupSizes (gallery, second);

    first.pad().touchEnabled.set (false);
    first.shoot (gallery, "pad-veiled", 932, 430);
    first.pad().touchEnabled.set (true);

    showTransformPreviews (second.pad());
    second.pad().transformMode.set (true);
    second.shoot (gallery, "pad-transform", 932, 430);
}

} // namespace morvane::gallery
