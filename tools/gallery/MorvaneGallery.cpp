// morvane-gallery DIR: renders every widget in each of its states, and the editor in its
// arrangements and pages, into PNG files in DIR, offscreen, in the program's colours and
// typeface, so that a person can look at them.
// contact-sheet.png shows all of them on one page.

#include "EditorShots.h"
#include "Gallery.h"

#include "abstract_ui/AbstractUIComponent.h"
#include "abstract_ui/ButtonView.h"
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/CommonLookAndFeel.h"
#include "abstract_ui/IndexedOptionValueView.h"
#include "abstract_ui/LabelView.h"
#include "abstract_ui/LineLayoutViews.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SliderView.h"
#include "abstract_ui/Typefaces.h"
#include "abstract_ui/VLineView.h"
#include "plugin/CommonProcessorEditor.h"

#include <cstdio>
#include <functional>

using namespace AbstractUI;
using morvane::gallery::Gallery;

namespace
{

// Sends a hit at the centre so the widget is drawn held down. Passed as the Prepare step, it runs
// once the component has its shot size.
void press (AbstractUIComponent& c)
{
    c.hitDown (1, c.getLocalBounds().getCentre());
}

//==============================================================================
void shootButton (Gallery& gallery,
                  const juce::String& name,
                  const std::function<void (ViewModel::Button&)>& configure,
                  const Gallery::Prepare& prepare = {})
{
    // Each shot gets a fresh model titled "toggle". configure may change its title or state, and
    // the view is built only afterwards, so it reads the finished model.
    ViewModel::Button model;
    model.title = "toggle";
    configure (model);
    View::Button view (model);
    gallery.shoot ("button-" + name, view, 110, 40, prepare);
}

void shootButtonRow (Gallery& gallery)
{
    // The models and views stay in this scope until the row has been shot, because the row only
    // refers to them.
    HorizontalLayoutView row;
    ViewModel::Button models[3];
    const char* titles[] = { "reverse", "middle", "ping" };
    std::vector<std::unique_ptr<View::Button>> views;

    for (int i = 0; i < 3; ++i)
    {
        models[i].title = titles[i];
        // Corner styles 1 to 3 match the file name, and only the middle button is on.
        models[i].cornerStyle = i + 1;
        models[i].on.value = i == 1;
        views.push_back (std::make_unique<View::Button> (models[i]));
        row.addSubViewBase (*views.back());
        row.pushLayoutValue ({});
    }

    gallery.shoot ("button-row-corner-styles-1-2-3", row, 330, 40);
}

void shootButtons (Gallery& gallery)
{
    shootButton (gallery, "off", [] (auto&) {});
    shootButton (gallery, "on", [] (auto& m) { m.on.value = true; });
    shootButton (gallery, "highlighted", [] (auto& m) { m.highlight = true; });
    shootButton (gallery, "pressed", [] (auto&) {}, press);
    shootButton (gallery, "on-pressed", [] (auto& m) { m.on.value = true; }, press);
    shootButton (gallery, "disabled", [] (auto& m) { m.enabled = false; });
    shootButton (gallery, "disabled-on", [] (auto& m) { m.enabled = false; m.on.value = true; });
    shootButton (gallery, "inner-frame", [] (auto& m) { m.innerFrame = true; });
    shootButton (gallery, "custom-colours", [] (auto& m) {
        m.title = "setup";
        m.customColours = true;
        m.colour = "0xff85c3c9";
        m.offTextColour = "0xff85c3c9";
    });
    shootButton (gallery, "custom-colours-on", [] (auto& m) {
        m.title = "setup";
        m.customColours = true;
        m.colour = "0xff85c3c9";
        m.on.value = true;
    });
    shootButton (gallery, "symbol-font", [] (auto& m) {
        m.title = "\xe2\x97\x80 \xe2\x96\xa0 \xe2\x96\xb6";
        m.symbolFont = true;
    });

    // Corner styles 0 to 3, one file each, all with the default look otherwise.
    for (int style = 0; style < 4; ++style)
        shootButton (gallery, "corner-style-" + juce::String (style), [style] (auto& m) { m.cornerStyle = style; });

    shootButtonRow (gallery);
}

//==============================================================================
void shootSlider (Gallery& gallery,
                  const juce::String& name,
                  int width,
                  int height,
                  const std::function<void (ViewModel::Slider&)>& configure)
{
    // The position defaults to 0.5, so shots whose configure only sets a flag show a half-filled
    // slider.
    ViewModel::Slider model;
    model.title = "value";
    model.position = 0.5f;
    configure (model);
    View::Slider view (model);
    gallery.shoot ("slider-" + name, view, width, height);
}

void shootSliders (Gallery& gallery)
{
    // The file name carries the position in percent, so 0.3 gives "slider-vertical-30".
    for (const float p : { 0.0f, 0.5f, 1.0f })
        shootSlider (gallery, "horizontal-" + juce::String (juce::roundToInt (p * 100)), 240, 36,
                     [p] (auto& m) { m.position = p; });

    for (const float p : { 0.0f, 0.3f, 1.0f })
        shootSlider (gallery, "vertical-" + juce::String (juce::roundToInt (p * 100)), 40, 200,
                     [p] (auto& m) { m.position = p; });

    // The three bipolar shots sit above, below and at the middle position.
    shootSlider (gallery, "bipolar-up", 40, 200, [] (auto& m) { m.bipolar = true; m.position = 0.8f; });
    shootSlider (gallery, "bipolar-down", 40, 200, [] (auto& m) { m.bipolar = true; m.position = 0.2f; });
    shootSlider (gallery, "bipolar-middle", 40, 200, [] (auto& m) { m.bipolar = true; m.position = 0.5f; });
    shootSlider (gallery, "dimmed", 240, 36, [] (auto& m) { m.dimmed = true; });
    shootSlider (gallery, "disabled", 240, 36, [] (auto& m) { m.enabled = false; });
    shootSlider (gallery, "custom-colour", 240, 36, [] (auto& m) { m.customColour = true; m.colour = "0xffc06030"; });
    // The custom colour is switched on, but no colour string is given.
    shootSlider (gallery, "custom-colour-empty", 240, 36, [] (auto& m) { m.customColour = true; });
    shootSlider (gallery, "vertical-disabled-dimmed", 40, 200, [] (auto& m) { m.enabled = false; m.dimmed = true; });
}

//==============================================================================
void shootSwitch (Gallery& gallery,
                  const juce::String& name,
                  const std::function<void (ViewModel::NSwitch&)>& configure,
                  const Gallery::Prepare& prepare = {})
{
    // Four options, each shot choosing one through selected. The model's enabled flag is handed to
    // the view explicitly before the shot.
    ViewModel::NSwitch model ({ "off", "hold", "loop", "once" });
    model.fontSize = 18.0f;
    configure (model);
    View::NSwitch view (model);
    view.setEnabled (model.enabled);
    gallery.shoot ("switch-" + name, view, 320, 40, prepare);
}

void shootSwitches (Gallery& gallery)
{
    for (std::uint64_t i = 0; i < 4; ++i)
        shootSwitch (gallery, "selected-" + juce::String (i), [i] (auto& m) { m.selected = i; });

    // The hit lands right of the middle of the 320 x 40 switch while option 0 is selected.
    shootSwitch (gallery, "pressed", [] (auto& m) { m.selected = 0; }, [] (AbstractUIComponent& c) {
        c.hitDown (1, { 200, 20 });
    });
    shootSwitch (gallery, "inner-frame", [] (auto& m) { m.innerFrame = true; m.selected = 2; });
    shootSwitch (gallery, "disabled", [] (auto& m) { m.enabled = false; m.selected = 1; });
    // The options are replaced after construction, leaving a switch of three.
    shootSwitch (gallery, "three-way", [] (auto& m) { m.options = { "X", "Y", "hit" }; m.selected = 1; });
}

//==============================================================================
void shootLabels (Gallery& gallery)
{
    const char* vertical[] = { "top", "centre", "bottom" };
    const char* horizontal[] = { "left", "centre", "right" };

    // Nine labels, with the alignment indexes 0 to 2 matching the name arrays, so v 2 and h 0 give
    // "label-bottom-left".
    for (int v = 0; v < 3; ++v)
    {
        for (int h = 0; h < 3; ++h)
        {
            ViewModel::Label model;
            model.text = std::string (vertical[v]) + " " + horizontal[h];
            model.fontSize = 18.0f;
            model.horizontalAlignment = h;
            model.verticalAlignment = v;
            View::Label view (model);
            gallery.shoot (juce::String ("label-") + vertical[v] + "-" + horizontal[h], view, 240, 60);
        }
    }

    View::VLine line;
    gallery.shoot ("vline", line, 20, 120);
}

//==============================================================================
void shootOptionList (Gallery& gallery, const juce::String& name, std::uint64_t selected, int count)
{
    ViewModel::IndexedOptionValue model;
    model.title = "MIDI output";
    model.headerHeight = 24;
    model.rowHeight = 26;
    model.titleFontSize = 18;
    model.rowFontSize = 16;
    model.selected = selected;

    // The options are named "port 1" up to "port count".
    for (int i = 0; i < count; ++i)
        model.options.push_back ("port " + std::to_string (i + 1));

    View::IndexedOptionValue view (model);
    gallery.shoot ("option-list-" + name, view, 240, 220);
}

void shootOptionLists (Gallery& gallery)
{
    // Twelve rows of 26 px need 312 px, but the 220-px list leaves 196 px under its 24-px header,
    // room for seven full rows.
    shootOptionList (gallery, "selected", 1, 4);
    // none selects no row, to show the list without a highlight.
    shootOptionList (gallery, "no-selection", ViewModel::IndexedOptionValue::none, 4);
    shootOptionList (gallery, "scrolling", 2, 12);
}

} // namespace

int main (int argc, char** argv)
{
    // The exit code is 2 for wrong arguments, 1 when the folder cannot be made and 0 on success.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: morvane-gallery DIR\n");
        return 2;
    }

    // The JUCE GUI setup must outlive every shot, since images, fonts and the editor's message
    // loop depend on it.
    const juce::ScopedJuceInitialiser_GUI juceSupport;
    // A relative DIR is taken from the working directory, and an absolute one is used as it
    // stands.
    const auto dir = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));

    // createDirectory also succeeds for a folder that already exists, and its PNGs are then
    // replaced one by one.
    if (! dir.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // The program's look is installed before the first shot, so every picture uses its colours and
    // typeface.
    morvane::installProgramLook();
    Gallery gallery (dir);
    shootButtons (gallery);
    shootSliders (gallery);
    shootSwitches (gallery);
    shootLabels (gallery);
    shootOptionLists (gallery);
    morvane::gallery::shootEditor (gallery, juce::File (MORVANE_GALLERY_PROJECT));
    // The contact sheet comes last, so it holds every widget and editor shot.
    gallery.writeContactSheet();
    // The default look and feel is cleared before the JUCE setup is torn down at the end of main.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    // The count includes the contact sheet and leaves out any file that failed.
    std::printf ("%d pictures in %s\n", gallery.written, dir.getFullPathName().toRawUTF8());
    return 0;
}
