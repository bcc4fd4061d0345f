#pragma once

#include "abstract_ui/ButtonViewModel.h"
#include "abstract_ui/IndexedOptionValueViewModel.h"
#include "abstract_ui/LabelViewModel.h"
#include "abstract_ui/NSwitchViewModel.h"
#include "abstract_ui/SliderViewModel.h"
#include "abstract_ui/Values.h"

namespace morvane::ViewModel
{

/** The widgets of the setup page, whether the page places them or not.

    Built once after the main view model and kept while the editor opens and closes;
    controllers change a member, then perform its notification action. Message thread,
    except mainLayerSelected.
*/
struct SetupView
{
    using Button = AbstractUI::ViewModel::Button;
    using IndexedOptionValue = AbstractUI::ViewModel::IndexedOptionValue;
    using Label = AbstractUI::ViewModel::Label;
    using NSwitch = AbstractUI::ViewModel::NSwitch;
    using Slider = AbstractUI::ViewModel::Slider;

    static constexpr const char* aboutText = "morvane: XY gestures to MIDI Control Changes";
    /** How much less than other disabled buttons the buttons of values a layer follows are
        darkened: their text keeps a contrast of 3 : 1 and more, in the warning colour too.
    */
    static constexpr float followedDarkening = 0.15f;
    /** A value that collides with another output's (a controller number sent twice on a
        channel); light enough to read both as text and under the dark text of a button that is on.
    */
    static constexpr const char* warningColour = "0xFFFF9966";

    /** Builds every widget with its title and settings. */
    SetupView();

    IndexedOptionValue outputPortList;
    AbstractUI::BoolValue displayMIDI;  // the output list is shown (standalone operation)
    NSwitch controlSwitch { { "x", "y", "hit" } };
    Button channelButton;
    Button useOneButton;
    Button ccButton;
    Button minButton;
    Button maxButton;
    Button typeButton;    // the output's message type
    Button curveButton;
    Button smoothButton;  // the output's smoothing
    Slider parameterSlider;  // its range comes from the layer editor
    NSwitch stepSwitch { { "-", "+" } };
    Slider secondSlider;
    Button colourButton;
    Label outputGroupLabel;
    NSwitch outputGroupStepSwitch { { "-", "+" } };
    Label fileLabel;
    Button importButton;
    Button exportButton;
    Button clearButton;
    Button undoButton;
    Button redoButton;
    Label enableLabel;
    Button enableScenesButton;
    Button enableLayersButton;
    Button outputGroupsButton;
    Button layerMoveLeftButton;
    Button layerMoveRightButton;
    Button layerRemoveButton;
    Button layerDuplicateButton;
    Button layerInsertButton;
    Slider layerSelectionSlider;
    Button overrideChannelButton;
    Button overrideCommonChannelButton;
    Button overrideCcButton;
    Button overrideMinButton;  // not placed: min and max are always the layer's own
    Button overrideMaxButton;
    Button overrideTypeButton;
    Button overrideCurveButton;
    Button overrideSmoothButton;
    Button overrideExtraButton;
    AbstractUI::AtomicBoolValue mainLayerSelected;
    Button manualButton;
    Button appsButton;
    Label aboutLabel;
    Button closeButton;
    Button pageUpButton;    // while the window shows the page's lines a page at a time
    Button pageDownButton;
    Label pageLabel;        // "2/5": the page shown and how many there are

private:
    void initOutputAndParameters();
    void initFilesAndLayers();
    void initOverridesAndAbout();
    void finishConstruction();
};

} // namespace morvane::ViewModel
