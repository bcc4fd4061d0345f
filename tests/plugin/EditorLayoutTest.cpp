// The editor at every size a window can take: no text of a shown widget is cut or lies over
// another, and the texts read against what is drawn behind them.

#include "plugin/CommonProcessorEditor.h"

#include "abstract_ui/ButtonView.h"
#include "abstract_ui/IndexedOptionValueView.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SchemeFixture.h"
#include "abstract_ui/SliderView.h"
#include "abstract_ui/WidgetDrawing.h"
#include "app/views/XYView.h"
#include "plugin/CommonProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace morvane
{

namespace
{
    using AbstractUI::AbstractUIComponent;

    /** A text as the window shows it: its box and its cell in the editor's coordinates, the
        part of the window its widget shows in, and the widget.
    */
    struct ShownText
    {
        AbstractUI::WidgetDrawing::TextBox box;
        juce::Rectangle<float> shownArea;
        const AbstractUIComponent* component;
    };

    std::string describe (const ShownText& t)
    {
        std::ostringstream text;
        text << "'" << t.box.line << "' at " << t.box.text.toString() << " in cell " << t.box.cell.toString()
             << ", widget shown in " << t.shownArea.toString();
        return text.str();
    }

    /** The shown part of a component: its bounds cut by every parent's, in the editor's coordinates. */
    juce::Rectangle<float> shownArea (const juce::Component& editor, const juce::Component& component)
    {
        auto area = editor.getLocalArea (&component, component.getLocalBounds()).toFloat();

        for (auto* parent = component.getParentComponent(); parent != nullptr && parent != &editor;
             parent = parent->getParentComponent())
            area = area.getIntersection (editor.getLocalArea (parent, parent->getLocalBounds()).toFloat());

        return area;
    }

    void collectTexts (const juce::Component& editor, juce::Component& component, std::vector<ShownText>& texts)
    {
        if (! component.isVisible() || component.getWidth() <= 0 || component.getHeight() <= 0)
            return;

        if (auto* view = dynamic_cast<AbstractUIComponent*> (&component))
        {
            juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
            juce::Graphics g (image);
            AbstractUI::WidgetDrawing::TextBoxLog log;
            view->paint (g);

            for (auto box : log.boxes)
            {
                box.text = editor.getLocalArea (&component, box.text);
                box.cell = editor.getLocalArea (&component, box.cell);
                texts.push_back ({ box, shownArea (editor, component), view });
            }
        }

        for (auto* child : component.getChildren())
            collectTexts (editor, *child, texts);
    }

    /** The editor of a processor with the four-layer project, every layer's marker on the pad:
        one at the top left under the readout, one at the right edge.
    */
    struct OpenEditor : AbstractUI::test::SchemeFixture
    {
        void SetUp() override
        {
            SchemeFixture::SetUp();
            processor.reset (dynamic_cast<CommonProcessor*> (createPluginFilter()));
            const auto project = juce::File (MORVANE_TEST_DATA_DIR "/four-layers-project.json").loadFileAsString();
            processor->controller.loadFromJSONString (project.toStdString());
            editor.reset (processor->createEditorIfNeeded());
            showMarkers();
        }

        void TearDown() override
        {
            editor.reset();
            processor.reset();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            SchemeFixture::TearDown();
        }

        void showMarkers()
        {
            auto& pad = model().mainView.xyView;
            const std::lock_guard<std::mutex> guard (pad.layersLock);
            const std::pair<float, float> places[] { { 0.01f, 0.99f }, { 0.99f, 0.5f }, { 0.5f, 0.2f }, { 0.3f, 0.7f } };

            for (size_t l = 0; l < pad.layers.size() && l < std::size (places); ++l)
            {
                pad.layers[l]->x.value = places[l].first;
                pad.layers[l]->y.value = places[l].second;
                pad.layers[l]->hit.value = true;
            }
        }

        ViewModel::ViewModel& model() { return processor->controller.data.viewModel; }

        void selectHoldMode (std::uint64_t mode)
        {
            model().mainView.holdModeSwitch.hitIndex = mode;
            model().mainView.holdModeSwitch.hitUp.perform();
            settle();
        }

        void settle()
        {
            processor->controller.data.relays.dispatch();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        std::vector<ShownText> texts (int width, int height)
        {
            editor->setSize (width, height);
            settle();
            // The window itself is shown by the host: its contents are what counts.
            std::vector<ShownText> found;

            for (auto* child : editor->getChildren())
                collectTexts (*editor, *child, found);

            return found;
        }

        std::unique_ptr<CommonProcessor> processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    /** A list scrolls its rows under its frame: a row out of its view, whole or in part, is
        no text the window shows.
    */
    void dropScrolledRows (std::vector<ShownText>& texts)
    {
        using Rows = AbstractUI::View::IndexedOptionValue::IndexedOptionContentsView;
        texts.erase (std::remove_if (texts.begin(), texts.end(),
                                     [] (const ShownText& t)
                                     {
                                         return dynamic_cast<const Rows*> (t.component->view) != nullptr
                                                && ! t.shownArea.expanded (1.0f).contains (t.box.text);
                                     }),
                     texts.end());
    }

    /** Every text inside its cell and its widget's shown part, none over another. */
    void expectNothingCutOrOverlapping (const std::vector<ShownText>& texts)
    {
        for (size_t i = 0; i < texts.size(); ++i)
        {
            const auto& t = texts[i];
            const auto text = t.box.text;
            EXPECT_TRUE (text.getX() >= t.box.cell.getX() - 1.0f && text.getRight() <= t.box.cell.getRight() + 1.0f)
                << "cut by its cell: " << describe (t);
            EXPECT_TRUE (t.shownArea.expanded (1.0f).contains (text)) << "leaves its widget: " << describe (t);

            for (size_t k = i + 1; k < texts.size(); ++k)
                EXPECT_FALSE (text.reduced (1.0f).intersects (texts[k].box.text.reduced (1.0f)))
                    << "overlap: " << describe (t) << " and " << describe (texts[k]);
        }
    }

    struct Size
    {
        int width, height;
    };

    /** The arrangements' change-overs either side, the gallery's sizes, and full screens. */
    const Size sizes[] { { 400, 50 },   { 400, 51 },   { 400, 120 },  { 400, 160 },  { 400, 161 },   { 400, 1080 },
                         { 449, 430 },  { 450, 430 },  { 451, 161 },  { 451, 160 },  { 600, 300 },   { 700, 430 },
                         { 932, 50 },   { 932, 51 },   { 932, 160 },  { 932, 161 },  { 932, 430 },   { 1280, 720 },
                         { 1600, 900 }, { 1920, 50 },  { 1920, 1080 } };
} // namespace

TEST_F (OpenEditor, NoTextOfTheMainPageIsCutOrOverlapsAnotherFromTheSmallestWindowToFullScreen)
{
    const auto wide = texts (932, 430);
    ASSERT_TRUE (std::any_of (wide.begin(), wide.end(), [] (const ShownText& t) { return t.box.line == "setup"; }))
        << "the page's texts are found";

    for (const std::uint64_t mode : { 0u, 2u, 3u })
    {
        selectHoldMode (mode);

        for (const auto size : sizes)
        {
            SCOPED_TRACE ("main page, hold mode " + std::to_string (mode) + ", " + std::to_string (size.width) + " x "
                          + std::to_string (size.height));
            expectNothingCutOrOverlapping (texts (size.width, size.height));
        }
    }
}

// Every page of it: on the main layer, on a layer that follows it with a setting's slider
// shown, and with the standalone app's output list.
TEST_F (OpenEditor, NoTextOfTheSetupPageIsCutOrOverlapsAnotherFromTheSmallestWindowToFullScreen)
{
    model().display.showSetup.set (true);
    auto& setup = model().setupView;
    const char* passes[] { "main layer", "second layer, min chosen", "standalone" };

    for (int pass = 0; pass < 3; ++pass)
    {
        processor->controller.data.dataModel.main.performer.currentLayer.set (pass == 1 ? 1u : 0u);
        settle();

        if (pass == 1)
            setup.minButton.released.perform();

        if (pass == 2)
        {
            setup.minButton.released.perform();
            setup.outputPortList.options = { "morvane-ff (virtual source)", "Midi Through Port-0", "USB MIDI Interface" };
            setup.outputPortList.selected = 0;
            setup.outputPortList.optionsChanged.perform();
            setup.displayMIDI.set (true);
        }

        for (const auto size : sizes)
        {
            auto shown = texts (size.width, size.height);

            for (int page = 1;; ++page)
            {
                SCOPED_TRACE (std::string ("setup page, ") + passes[pass] + ", " + std::to_string (size.width) + " x "
                              + std::to_string (size.height) + ", page " + std::to_string (page));
                dropScrolledRows (shown);
                expectNothingCutOrOverlapping (shown);

                if (! setup.pageDownButton.enabled || page > 20)
                    break;

                setup.pageDownButton.released.perform();
                shown = texts (size.width, size.height);
            }

            while (setup.pageUpButton.enabled)
                setup.pageUpButton.released.perform();
        }
    }
}

TEST_F (OpenEditor, TheSmallestWindowIsTheStripAndAStoredSizeIsKeptWithinTheLimits)
{
    editor->setSize (10, 10);
    editor->setBoundsConstrained ({ 0, 0, 10, 10 });
    EXPECT_EQ (editor->getWidth(), CommonProcessorEditor::minimumWidth);
    EXPECT_EQ (editor->getHeight(), CommonProcessorEditor::minimumHeight);
}

//==============================================================================
namespace
{
    /** The relative luminance of a colour as the accessibility guidelines define it. */
    double luminance (juce::Colour c)
    {
        const auto linear = [] (juce::uint8 v)
        {
            const auto s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };

        return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
    }

    double contrast (juce::Colour a, juce::Colour b)
    {
        const auto la = luminance (a);
        const auto lb = luminance (b);
        return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
    }

    /** A text's contrast on the window's pixels: its most contrasting pixel against the colour
        most of its box has, which is what lies behind it.
    */
    double renderedContrast (const juce::Image& window, juce::Rectangle<int> box)
    {
        std::map<juce::uint32, int> counts;

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                ++counts[window.getPixelAt (x, y).getARGB()];

        if (counts.empty())
            return 0.0;

        const auto behind = juce::Colour (std::max_element (counts.begin(), counts.end(), [] (auto& a, auto& b)
                                                            { return a.second < b.second; })->first);
        double best = 1.0;

        for (const auto& [argb, count] : counts)
            best = std::max (best, contrast (juce::Colour (argb), behind));

        return best;
    }

    /** What a text must reach: 4.5 : 1 on enabled widgets and the pad, 3 : 1 for a value a
        layer follows; nothing for disabled widgets.
    */
    double requiredContrast (const AbstractUIComponent& component)
    {
        if (auto* button = dynamic_cast<const AbstractUI::View::Button*> (component.view))
            return button->model.enabled ? 4.5
                 : button->model.disabledDarkening == ViewModel::SetupView::followedDarkening ? 3.0
                                                                                              : 0.0;

        if (auto* slider = dynamic_cast<const AbstractUI::View::Slider*> (component.view))
            return slider->model.enabled ? 4.5 : 0.0;

        if (auto* nswitch = dynamic_cast<const AbstractUI::View::NSwitch*> (component.view))
            return nswitch->model.enabled ? 4.5 : 0.0;

        return 4.5;
    }

    void expectReadable (juce::Component& editor, const std::vector<ShownText>& texts)
    {
        const auto window = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

        for (const auto& t : texts)
        {
            const auto required = requiredContrast (*t.component);
            const auto box = t.box.text.getIntersection (t.shownArea).getSmallestIntegerContainer()
                                 .getIntersection (window.getBounds());

            if (required > 0.0 && ! box.isEmpty())
            {
                EXPECT_GE (renderedContrast (window, box), required) << describe (t);
            }
        }
    }
} // namespace

// Text on the accent's fill (a selected segment, a button that is on) is dark on a light accent;
// the "!" is drawn in the symbol font, whose stroke is not the typeface's single thin line.
TEST_F (OpenEditor, EnabledTextsAndThePadsTextsReachTheirContrastOnTheRenderedPixels)
{
    for (const std::uint64_t mode : { 0u, 2u, 3u })
    {
        selectHoldMode (mode);

        for (const auto size : { Size { 932, 430 }, Size { 400, 120 }, Size { 932, 50 } })
        {
            SCOPED_TRACE ("main page, hold mode " + std::to_string (mode) + ", " + std::to_string (size.width) + " x "
                          + std::to_string (size.height));
            const auto shown = texts (size.width, size.height);
            expectReadable (*editor, shown);
        }
    }

    // "reverse" beside a lit "ping".
    selectHoldMode (2);
    model().mainView.pingButton.on.set (true);
    {
        SCOPED_TRACE ("main page, loop with ping");
        const auto shown = texts (932, 430);
        expectReadable (*editor, shown);
    }
    model().mainView.pingButton.on.set (false);

    model().display.showSetup.set (true);
    auto& setup = model().setupView;

    // On the second layer, which follows the main layer's channel, type, curve and smoothing.
    for (const auto layer : { 0u, 1u })
    {
        processor->controller.data.dataModel.main.performer.currentLayer.set (layer);
        setup.ccButton.released.perform();

        for (const auto size : { Size { 932, 430 }, Size { 400, 120 } })
        {
            SCOPED_TRACE ("setup page, layer " + std::to_string (layer) + ", " + std::to_string (size.width) + " x "
                          + std::to_string (size.height));
            const auto shown = texts (size.width, size.height);
            expectReadable (*editor, shown);
        }

        setup.ccButton.released.perform();
    }
}

} // namespace morvane
