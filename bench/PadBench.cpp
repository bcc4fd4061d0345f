// Painting the XY pad at the size it has in a new editor (922 x 380) with layers x scenes
// of recorded shapes, three transform previews and the live shape, with the software
// renderer. "full" rebuilds every shape's geometry before each paint, as after a resize
// or a new project; otherwise only the live shape changes between paints, as while a
// motion plays. "resizing" grows the pad by one or two pixels before each paint, by turns,
// as while a window's corner is dragged.

#include "abstract_ui/AbstractUIComponent.h"
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/Typefaces.h"
#include "app/views/XYView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

using namespace morvane;

constexpr int padWidth = 922;
constexpr int padHeight = 380;

/** A looping gesture: a wobbly ellipse, different for every layer, scene and phase. */
void fillShape (AbstractUI::AutomationVisualisationData& shape, int layer, int scene, float phase)
{
    const std::lock_guard<std::mutex> guard (shape.lock);
    const auto size = 0.1f + 0.35f * static_cast<float> ((layer * 7 + scene * 3) % 10) / 10.0f;

    for (size_t k = 0; k < shape.points.size(); ++k)
    {
        const auto t = 6.2831853f * static_cast<float> (k) / 127.0f + phase;
        shape.points[k] = { 0.5f + size * std::cos (t + static_cast<float> (layer)),
                            0.5f + size * 0.7f * std::sin (2.0f * t + static_cast<float> (scene)) };
    }
}

void fillPad (ViewModel::XYView& pad, int layers, int scenes)
{
    for (int l = 0; l < layers; ++l)
    {
        auto layer = std::make_unique<ViewModel::XYView::LayerData>();
        layer->hit.value = true;
        layer->x.value = 0.1f * static_cast<float> (l + 1);
        layer->y.value = 0.5f;

        for (int s = 0; s < scenes; ++s)
        {
            layer->scenes.push_back (std::make_unique<AbstractUI::AutomationVisualisationData>());
            fillShape (*layer->scenes.back(), l, s, 0.0f);
        }

        pad.layers.push_back (std::move (layer));
    }

    for (const char* name : { "move", "rotate & scale", "flip" })
    {
        pad.transforms.push_back (std::make_unique<ViewModel::XYView::CurrentLayerData>());
        pad.transforms.back()->name = name;
        fillShape (pad.transforms.back()->data, 9, static_cast<int> (pad.transforms.size()), 0.5f);
    }

    pad.displayText.value = "X: 0.50  Y: 0.50";
    pad.touch.hit.value = true;
}

void BM_PadPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceSupport;
    AbstractUI::ColorScheme::instance()->typeface = AbstractUI::getNunitoFont();
    const auto layers = static_cast<int> (state.range (0));
    const auto scenes = static_cast<int> (state.range (1));
    const bool full = state.range (2) != 0;
    const bool resizing = state.range (3) != 0;

    auto model = std::make_unique<ViewModel::XYView>();
    fillPad (*model, layers, scenes);
    auto view = std::make_unique<View::XYView> (*model);
    auto component = std::make_unique<AbstractUI::AbstractUIComponent> (view.get());
    component->setBounds (0, 0, padWidth, padHeight);
    juce::Image image (juce::Image::ARGB, padWidth + 2, padHeight + 2, true);
    {
        juce::Graphics g (image);
        component->paintEntireComponent (g, true);
    }

    float phase = 0.0f;
    int step = 0;

    for (auto _ : state)
    {
        fillShape (model->current.data, 0, 0, phase += 0.01f);

        if (resizing)
            component->setSize (padWidth + 1 + step % 2, padHeight + 1 + step % 2);

        ++step;

        if (full)
            for (auto& layer : view->layerPaths)
                for (auto& shape : layer.paths)
                    shape.width = -1;

        juce::Graphics g (image);
        g.fillAll (AbstractUI::ColorScheme::instance()->background);
        component->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (padWidth / 2, padHeight / 2));
    }

    state.counters["shapes"] = static_cast<double> (layers * scenes);
    component.reset();
    view.reset();
    model.reset();
}

} // namespace

BENCHMARK (BM_PadPaint)
    ->ArgNames ({ "layers", "scenes", "full", "resizing" })
    ->Args ({ 8, 16, 1, 0 })
    ->Args ({ 8, 16, 0, 0 })
    ->Args ({ 8, 16, 0, 1 })
    ->Args ({ 1, 1, 1, 0 })
    ->Args ({ 1, 1, 0, 0 })
    ->Unit (benchmark::kMillisecond);
