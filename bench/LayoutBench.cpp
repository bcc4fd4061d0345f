// Laying out and painting a page of 200 widgets at the editor's size, with the
// software renderer, as a full repaint of the editor does.

#include "abstract_ui/AbstractUIComponent.h"
#include "abstract_ui/ButtonView.h"
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/LabelView.h"
#include "abstract_ui/LineLayoutViews.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SliderView.h"
#include "abstract_ui/Typefaces.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace AbstractUI;

// rows × widgetsPerRow gives the 200 widgets that the "widgets" counter reports.
constexpr int rows = 10;
constexpr int widgetsPerRow = 20;
constexpr int pageWidth = 932;
constexpr int pageHeight = 430;

/** Ten rows of twenty titled widgets: buttons (some on), sliders, switches and labels. */
struct Page
{
    Page()
    {
        for (int r = 0; r < rows; ++r)
        {
            // emplace_back returns the new unique_ptr, which is dereferenced to reach the row. The
            // row's address stays fixed even when rowViews reallocates, so the reference handed to
            // root stays valid.
            auto& row = *rowViews.emplace_back (std::make_unique<HorizontalLayoutView>());
            root.addSubViewBase (row);
            root.pushLayoutValue ({});

            for (int i = 0; i < widgetsPerRow; ++i)
            {
                row.addSubViewBase (makeWidget (r * widgetsPerRow + i));
                row.pushLayoutValue ({});
            }
        }
    }

    // n % 4 picks the kind: 0 a button, 1 a slider, 2 a switch, 3 a label. Each row of 20
    // therefore holds five of each. Models and views live behind unique_ptr, so a view's reference
    // to its model survives the vectors growing.
    ViewBase& makeWidget (int n)
    {
        switch (n % 4)
        {
            case 0:
            {
                auto& m = *buttons.emplace_back (std::make_unique<ViewModel::Button>());
                m.title = "b" + std::to_string (n);
                m.fontSize = 14.0f;
                // Every eighth widget (n = 0, 8, 16, …) is a button that is on, so half of the
                // buttons are on.
                m.on.value = n % 8 == 0;
                return *views.emplace_back (std::make_unique<View::Button> (m));
            }
            case 1:
            {
                auto& m = *sliders.emplace_back (std::make_unique<ViewModel::Slider>());
                m.title = "s" + std::to_string (n);
                // The position steps in tenths: n = 13 gives 0.3.
                m.position = static_cast<float> (n % 10) / 10.0f;
                return *views.emplace_back (std::make_unique<View::Slider> (m));
            }
            case 2:
            {
                auto& m = *switches.emplace_back (
                    std::make_unique<ViewModel::NSwitch> (std::vector<std::string>{ "a", "b" }));
                m.selected = static_cast<std::uint64_t> (n % 2);
                return *views.emplace_back (std::make_unique<View::NSwitch> (m));
            }
            default:
            {
                auto& m = *labels.emplace_back (std::make_unique<ViewModel::Label>());
                m.text = "label " + std::to_string (n);
                return *views.emplace_back (std::make_unique<View::Label> (m));
            }
        }
    }

    std::vector<std::unique_ptr<ViewModel::Button>> buttons;
    std::vector<std::unique_ptr<ViewModel::Slider>> sliders;
    std::vector<std::unique_ptr<ViewModel::NSwitch>> switches;
    std::vector<std::unique_ptr<ViewModel::Label>> labels;
    std::vector<std::unique_ptr<ViewBase>> views;
    std::vector<std::unique_ptr<HorizontalLayoutView>> rowViews;
    // Declared last, so it is destroyed first, before the rows and widgets it refers to.
    VerticalLayoutView root;
};

void BM_LayoutAndPaint (benchmark::State& state)
{
    // Fonts, Image and Graphics need JUCE's GUI support for the whole benchmark.
    const juce::ScopedJuceInitialiser_GUI juceSupport;
    ColorScheme::instance()->typeface = getNunitoFont();

    auto page = std::make_unique<Page>();
    // The component keeps a pointer to page->root, so the page must outlive the component.
    auto component = std::make_unique<AbstractUIComponent> (&page->root);
    component->setBounds (0, 0, pageWidth, pageHeight);
    // The final true makes the image start cleared. Every iteration paints into this same image.
    juce::Image image (juce::Image::ARGB, pageWidth, pageHeight, true);

    for (auto _ : state)
    {
        // Setting the frame on each pass keeps layout inside the timed work, not only painting.
        page->root.setFrame ({ 0.0f, 0.0f, static_cast<float> (pageWidth), static_cast<float> (pageHeight) });
        juce::Graphics g (image);
        g.fillAll (ColorScheme::instance()->background);
        component->paintEntireComponent (g, true);
        // Reading a pixel through DoNotOptimize keeps the painting from being optimised away.
        benchmark::DoNotOptimize (image.getPixelAt (pageWidth / 2, pageHeight / 2));
    }

    state.counters["widgets"] = static_cast<double> (page->views.size());
    // The component goes before the page because it points into page->root.
    component.reset();
    page.reset();
}

} // namespace

BENCHMARK (BM_LayoutAndPaint)->Unit (benchmark::kMillisecond);
