/*
 * Gives the setup page's widgets their titles, label texts and fonts once, when the model is
 * built. The constructor runs four steps in a fixed order. The first three set titles group by
 * group, partly through the WidgetSettings helpers. The last one adjusts font sizes, one colour
 * and how far followed buttons darken.
 */
#include "app/views/SetupViewModel.h"

#include "app/views/WidgetSettings.h"

namespace morvane::ViewModel
{

using namespace WidgetSettings;

// finishConstruction runs last, so a font size it sets, such as the layer slider's 18, overrides
// whatever an earlier helper call gave that widget.
SetupView::SetupView()
{
    initOutputAndParameters();
    initFilesAndLayers();
    initOverridesAndAbout();
    finishConstruction();
}

void SetupView::initOutputAndParameters()
{
    outputPortList.title = "midi output";
    outputPortList.headerHeight = 18;
    // Rows of 36 pixels match the setup page's lineHeight of 36.
    outputPortList.rowHeight = 36;
    channelButton.title = "channel";
    useOneButton.title = "use one";
    ccButton.title = "cc";
    minButton.title = "min";
    maxButton.title = "max";
    typeButton.title = "type";
    curveButton.title = "curve";
    smoothButton.title = "smooth";
    colourButton.title = "color: 0°";
    initLabel (outputGroupLabel, "output group: local", 18.0f);
}

void SetupView::initFilesAndLayers()
{
    initLabel (fileLabel, "file: ", 18.0f);
    importButton.title = "import";
    exportButton.title = "export";
    clearButton.title = "clear";
    undoButton.title = "undo";
    redoButton.title = "redo";
    initLabel (enableLabel, "enable: ", 18.0f);
    enableScenesButton.title = "scenes";
    enableLayersButton.title = "layers";
    outputGroupsButton.title = "output groups";
    layerMoveLeftButton.title = "<";
    layerMoveRightButton.title = ">";
    layerRemoveButton.title = "X";
    layerDuplicateButton.title = "D";
    layerInsertButton.title = "++";
    initSlider (layerSelectionSlider, 0.0f, 128.0f, 0.0f, "layer: 0");
}

void SetupView::initOverridesAndAbout()
{
    // All nine override buttons get the same "!" and symbol font, including the min and max ones,
    // which the page does not place.
    for (auto* overrideButton : { &overrideChannelButton, &overrideCommonChannelButton,
                                  &overrideCcButton, &overrideMinButton, &overrideMaxButton, &overrideTypeButton,
                                  &overrideCurveButton, &overrideSmoothButton, &overrideExtraButton })
    {
        // The typeface's light "!" is a single thin stroke: the symbol font's reads as text should.
        overrideButton->title = "!";
        overrideButton->symbolFont = true;
    }

    manualButton.title = "open manual";
    appsButton.title = "tarnwell";
    initLabel (aboutLabel, aboutText, 18.0f);
    closeButton.title = "close";
    pageUpButton.title = "\xe2\x96\xb2";
    pageDownButton.title = "\xe2\x96\xbc";
    pageUpButton.symbolFont = pageDownButton.symbolFont = true;
    // The label starts at page 1 of 1, read the way "2/5" means page 2 of 5. Its size of 14 is
    // smaller than the 18 of the page's other labels.
    initLabel (pageLabel, "1/1", 14.0f);
}

void SetupView::finishConstruction()
{
    controlSwitch.fontSize = 18.0f;
    setCustomColours (appsButton, "0xFFff7000");
    layerSelectionSlider.fontSize = 18;
    parameterSlider.fontSize = 18;
    makeStepSwitch (stepSwitch);
    outputPortList.rowFontSize = 18;
    outputPortList.titleFontSize = 16;

    // Greyed, these show the main layer's value in force: still read at a glance.
    for (auto* followed : { &channelButton, &useOneButton, &ccButton, &typeButton, &curveButton, &smoothButton })
        followed->disabledDarkening = followedDarkening;
}

} // namespace morvane::ViewModel
