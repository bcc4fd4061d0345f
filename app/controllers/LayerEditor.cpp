/*
 * Connects the setup page's parameter buttons, slider, "-"/"+" switch and override switches to one
 * layer's three outputs (x, y and hit), selected by layerControlSelection. A parameter button
 * toggles layerEditSliderSelection, which decides what the slider edits. Slider moves and steps go
 * through writeSliderValue into the selected control, whose action then redraws the slider and the
 * button titles. The titles show what is actually sent, from sentSettings over the main layer (the
 * group's first layer) and this layer. An _OverrideBindings object is rebuilt for each selected
 * output, and showCcWarning colours the cc button whenever another output shares this output's
 * message key.
 */
#include "app/controllers/LayerEditor.h"

#include "app/model/ControlAddress.h"

#include <array>
#include <cstdio>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace morvane
{

namespace
{
using Slider = AbstractUI::ViewModel::Slider;

struct SliderRange
{
    float min;
    float max;
    float defaultValue;
    float value;
};

/** The slider's value at its position. */
float sliderValue (const Slider& slider)
{
    // Position runs 0..1 across min..max; e.g. min 1, max 16, position 0.5 gives 8.5.
    return (slider.max - slider.min) * slider.position + slider.min;
}

/** The whole number a value on the slider stands for. The position holds a value divided by
    the range, which does not always multiply back exactly (21 / 127 * 127 is a hair under 21).
*/
int wholePart (float value)
{
    // The 0.001 nudge makes 20.9999 read as 21 before truncation; truncation goes toward zero, so
    // -0.4 reads as 0.
    return (int) std::trunc (value + 0.001f);
}

std::uint8_t toByte (float value)
{
    // Clamped to the MIDI data range, e.g. 130.4 becomes 127 and -3 becomes 0.
    return (std::uint8_t) std::clamp (wholePart (value), 0, 127);
}

/** A curve as its title shows it, e.g. "-0.50"; never "-0.00". */
std::string curveText (float curve)
{
    char text[16];
    // Rounding to hundredths can give -0.0 (e.g. -0.004); adding 0.0f turns it into +0.0, so the
    // text reads "0.00".
    std::snprintf (text, sizeof (text), "%.2f", std::round (curve * 100.0f) / 100.0f + 0.0f);
    return text;
}

std::string smoothingText (float ms)
{
    // Rounded to whole milliseconds, e.g. 12.6 shows "13 ms"; zero or less shows "off".
    return ms > 0.0f ? std::to_string ((int) std::lround (ms)) + " ms" : "off";
}

/** What "-" and "+" move a value by. */
float stepUnit (std::uint64_t selection)
{
    // The curve moves in steps of 0.05, smoothing in steps of 10 ms, and every other value by 1.
    switch (selection)
    {
        case LayerEditor::curve:     return 0.05f;
        case LayerEditor::smoothing: return 10.0f;
        default:                     return 1.0f;
    }
}

size_t typeCount (size_t output)
{
    // Only output 2 (the hit) offers every type; for x and y the type slider stops one type short,
    // e.g. at outputTypeCount - 2.
    return output == 2 ? outputTypeCount : outputTypeCount - 1;  // "note" belongs to the hit
}

/** The controller number, or what stands in its place: an NRPN parameter, a 14-bit controller's MSB, a note. */
SliderRange numberRange (const SingleControl& control, OutputType type)
{
    switch (type)
    {
        // A stored 14-bit controller number above maxFourteenBitController puts the slider at its
        // top rather than past it.
        case OutputType::nrpn: return SliderRange { 0.0f, (float) maxParameter, 0.0f, (float) control.parameter.load() };
        case OutputType::cc14:
            return SliderRange { 0.0f, (float) maxFourteenBitController, 0.0f,
                                 (float) std::min (control.cc.load(), maxFourteenBitController) };
        default: return SliderRange { 0.0f, 127.0f, 0.0f, (float) control.cc.load() };
    }
}

/** The controller number in force, or what stands in its place. */
std::string numberTitle (const OutputSettings& s)
{
    switch (s.type)
    {
        // Reads the settings in force, which may be the main layer's, not the control's own
        // fields.
        case OutputType::nrpn: return "nrpn: " + std::to_string (s.parameter);
        case OutputType::note: return "note: " + std::to_string (s.address.controller);
        default:               return "cc: " + std::to_string (s.address.controller);
    }
}

/** A value the layer takes from the main layer is marked so. */
std::string followedTitle (std::string title, bool followed)
{
    // e.g. "ch: 3" for a followed channel becomes "ch: 3 (main)".
    return followed ? title + " (main)" : title;
}

/** What an output's messages set at a synthesiser: outputs with equal keys drive the same thing. */
std::array<int, 3> messageKey (const OutputSettings& s)
{
    // The middle entry tells the message kinds apart, so cc 7 on channel 1 ({1,0,7}) and note 7 on
    // channel 1 ({1,4,7}) differ, while any two pitch bends or channel pressures on one channel
    // always match.
    const int channel = s.address.channel;

    switch (s.type)
    {
        case OutputType::nrpn:            return { channel, 1, s.parameter };
        case OutputType::pitchBend:       return { channel, 2, 0 };
        case OutputType::channelPressure: return { channel, 3, 0 };
        case OutputType::note:            return { channel, 4, s.address.controller };
        default:                          return { channel, 0, s.address.controller };
    }
}
} // namespace

// Some reactions edit the layer given here; the hue, the common-channel override and follows()
// look at the current layer instead, which can differ when the list changed.
LayerEditor::LayerEditor (ControllerData& d, std::shared_ptr<Scene> s, std::shared_ptr<Layer> l)
    : data (d),
      scene (std::move (s)),
      layer (std::move (l)),
      update_hueValue ([this] {
          // The XY view wants hue as 0..1: 180 degrees becomes 0.5. With no current layer the view
          // keeps its hue.
          if (const auto current = currentLayer())
              data.viewModel.mainView.xyView.hue.set (current->hue.value / 360.0f);
      }),
      action_layerControlSelect ([this] {
          // A press that ends outside the switch selects nothing new.
          const auto& controlSwitch = data.viewModel.setupView.controlSwitch;

          if (controlSwitch.hitIndex < controlSwitch.options.size())
              data.dataModel.setup.layerControlSelection.set (controlSwitch.hitIndex);
      }),
      update_layerControlSelect ([this] {
          auto& controlSwitch = data.viewModel.setupView.controlSwitch;
          // The selection is written before selectedChanged runs, so the switch's observers read
          // the new value.
          controlSwitch.selected = data.dataModel.setup.layerControlSelection.value;
          controlSwitch.selectedChanged.perform();
      }),
      action_layerSelectChannel ([this] { toggleSelection (channel); }),
      action_layerSelectCC ([this] { toggleSelection (cc); }),
      action_layerSelectMin ([this] { toggleSelection (min); }),
      action_layerSelectMax ([this] { toggleSelection (max); }),
      action_layerSelectHue ([this] { toggleSelection (hue); }),
      action_layerSelectType ([this] { toggleSelection (type); }),
      action_layerSelectCurve ([this] { toggleSelection (curve); }),
      action_layerSelectSmoothing ([this] { toggleSelection (smoothing); }),
      update_layerSliderSelect ([this] { showSelection(); }),
      update_layerSliderValue ([this] { showSliderValue(); }),
      action_layerSliderValueSet ([this] { writeSliderValue(); }),
      layer_switchLayerValue ([this] { step(); }),
      update_layerSelectButtonText ([this] { showButtonTexts(); }),
      acion_layerSingleChannel ([this] { singleChannelClicked(); }),
      update_layerSingleChannel ([this] {
          auto& useOne = data.viewModel.setupView.useOneButton;
          useOne.on.set (layer->commonChannel.value);
      }),
      bindOverrideCommonChannel (d.viewModel.setupView.overrideCommonChannelButton.released, layer->override_commonChannel,
                                 d.viewModel.setupView.overrideCommonChannelButton.on),
      update_layerControlSelectForOverrides ([this] { rebuildOverrideBindings(); }),
      update_ccWarning ([this] { showCcWarning(); })
{
    auto& setup = data.dataModel.setup;
    auto& view = data.viewModel.setupView;
    // Each change of the selected output rebuilds the override bindings for that output.
    update_layerControlSelectForOverrides.subscribeTo (setup.layerControlSelection.action);

    // The override flags of the current layer: the one edited, unless the list changed under it.
    if (const auto current = currentLayer())
    {
        // Held by pointer because there may be no current layer, in which case no subscription is
        // made.
        update_override_commonChannel = std::make_unique<AbstractUI::SubscribeActionFunction> (
            current->override_commonChannel.action, [this] { _update_buttonsForOverrideValues(); });
    }

    action_layerControlSelect.subscribeWithoutUpdateTo (view.controlSwitch.hitUp);
    update_layerControlSelect.subscribeTo (setup.layerControlSelection.action);
    action_layerSelectChannel.subscribeWithoutUpdateTo (view.channelButton.released);
    action_layerSelectCC.subscribeWithoutUpdateTo (view.ccButton.released);
    action_layerSelectMin.subscribeWithoutUpdateTo (view.minButton.released);
    action_layerSelectMax.subscribeWithoutUpdateTo (view.maxButton.released);
    action_layerSelectHue.subscribeWithoutUpdateTo (view.colourButton.released);
    action_layerSelectType.subscribeWithoutUpdateTo (view.typeButton.released);
    action_layerSelectCurve.subscribeWithoutUpdateTo (view.curveButton.released);
    action_layerSelectSmoothing.subscribeWithoutUpdateTo (view.smoothButton.released);
    // The button highlights also follow the layer's controls and hue, so they are redrawn whenever
    // any of those change.
    update_layerSliderSelect.subscribeTo ({ &setup.layerEditSliderSelection.action, &setup.layerControlSelection.action,
                                            &layer->x.action, &layer->y.action, &layer->hit.action, &layer->hue.action });
    update_layerSliderValue.subscribeTo ({ &setup.layerEditSliderSelection.action, &layer->x.action, &layer->y.action,
                                           &layer->hit.action, &setup.layerControlSelection.action,
                                           &layer->commonChannel.action, &layer->hue.action });
    // Both the final set and every change during a drag are written into the layer.
    action_layerSliderValueSet.subscribeWithoutUpdateTo (view.parameterSlider.valueSet);
    action_layerSliderValueSet.subscribeWithoutUpdateTo (view.parameterSlider.valueChanged);
    update_layerSelectButtonText.subscribeTo ({ &layer->x.action, &layer->y.action, &layer->hit.action,
                                                &setup.layerControlSelection.action, &layer->commonChannel.action,
                                                &layer->hue.action });
    acion_layerSingleChannel.subscribeWithoutUpdateTo (view.useOneButton.released);
    update_layerSingleChannel.subscribeTo (layer->commonChannel.action);

    if (const auto current = currentLayer())
        update_hueValue.subscribeTo (current->hue.action);

    // Steps on press; stepSwitch.hitIndex 0 is "-", any other index is "+".
    layer_switchLayerValue.subscribeWithoutUpdateTo (view.stepSwitch.hitDown);

    // Whatever moves this output's address or the common one's: edits happen on this layer or,
    // for the common values, on the main layer; other changes rebuild the editor.
    std::vector<AbstractUI::Action*> addressChanges { &setup.layerControlSelection.action };
    // The main layer, read under the group's lock; it stays null for an empty group.
    std::shared_ptr<Layer> common;
    {
        const std::lock_guard<std::mutex> guard (data.dataModel.main.session.group.lock);

        if (! data.dataModel.main.session.group.layers.empty())
            common = data.dataModel.main.session.group.layers.front();
    }

    // Both this layer's and the main layer's address actions are collected, since a followed value
    // comes from the main layer.
    for (const auto& source : { layer, common })
    {
        if (source == nullptr)
            continue;

        for (auto* control : { &source->x, &source->y, &source->hit })
            for (auto* action : { &control->action, &control->override_channel.action, &control->override_cc.action })
                addressChanges.push_back (action);

        addressChanges.push_back (&source->commonChannel.action);
        addressChanges.push_back (&source->override_commonChannel.action);
    }

    for (auto* action : addressChanges)
    {
        update_ccWarning.subscribeWithoutUpdateTo (*action);
        // The titles show what is sent: the main layer's values while this layer follows them.
        update_layerSelectButtonText.subscribeWithoutUpdateTo (*action);
    }

    // The type, curve and smoothing overrides only change the "(main)" marks in the titles; the
    // channel and cc overrides are already collected above.
    for (auto* control : { &layer->x, &layer->y, &layer->hit })
        for (auto* flag : { &control->override_type, &control->override_curve, &control->override_smoothing })
            update_layerSelectButtonText.subscribeWithoutUpdateTo (flag->action);

    // The subscriptions above do not update at once, so the warning is drawn here once.
    showCcWarning();
}

LayerEditor::~LayerEditor() = default;

std::shared_ptr<Layer> LayerEditor::currentLayer()
{
    // May be null; every caller checks for that.
    return data.dataModel.main.getCurrentLayerPtr();
}

SingleControl& LayerEditor::selectedControl()
{
    switch (selectedOutput())
    {
        case 2:
            return layer->hit;
        case 1:
            return layer->y;
        default:
            return layer->x;
    }
}

size_t LayerEditor::selectedOutput() const
{
    const auto c = data.dataModel.setup.layerControlSelection.value.load();
    // Any selection above 2 falls back to x, e.g. 5 edits output 0.
    return c <= 2 ? (size_t) c : 0;
}

OutputSettings LayerEditor::selectedSettings()
{
    std::shared_ptr<Layer> common;
    {
        const std::lock_guard<std::mutex> guard (data.dataModel.main.session.group.lock);

        if (! data.dataModel.main.session.group.layers.empty())
            common = data.dataModel.main.session.group.layers.front();
    }

    // With no layers in the group, this layer stands in as its own main layer; the result is
    // indexed by output 0..2.
    return sentSettings (common != nullptr ? *common : *layer, *layer)[selectedOutput()];
}

SingleControl& LayerEditor::channelControl()
{
    // With one common channel on, x's channel serves all three outputs.
    return layer->commonChannel.value ? layer->x : selectedControl();
}

/** Clicking the selected parameter again deselects it, which hides the slider. */
void LayerEditor::toggleSelection (std::uint64_t selection)
{
    auto& current = data.dataModel.setup.layerEditSliderSelection;
    // e.g. pressing cc while cc is selected sets the selection to none.
    current.set (current.value == selection ? none : selection);
}

void LayerEditor::showSelection()
{
    auto& view = data.viewModel.setupView;
    const auto s = data.dataModel.setup.layerEditSliderSelection.value.load();
    const std::pair<AbstractUI::ViewModel::Button*, std::uint64_t> buttons[] {
        { &view.channelButton, channel }, { &view.ccButton, cc }, { &view.minButton, min },
        { &view.maxButton, max },         { &view.colourButton, hue },  { &view.typeButton, type },
        { &view.curveButton, curve },     { &view.smoothButton, smoothing }
    };

    // All flags are written before any action runs, so no observer ever sees two buttons on at
    // once.
    for (const auto& [button, selection] : buttons)
        button->on.value = s == selection;

    for (const auto& entry : buttons)
        entry.first->on.action.perform();
}

void LayerEditor::showSliderValue()
{
    const auto s = data.dataModel.setup.layerEditSliderSelection.value.load();
    auto& slider = data.viewModel.setupView.parameterSlider;
    std::optional<SliderRange> range;

    // A selection of none leaves the slider as it was; only its title is rewritten.
    if (s == channel)
        range = SliderRange { 1.0f, 16.0f, 1.0f, (float) channelControl().channel.load() };
    else if (s == cc)
        range = numberRange (selectedControl(), selectedSettings().type);
    else if (s == min)
        range = SliderRange { 0.0f, 127.0f, 0.0f, (float) selectedControl().min.load() };
    else if (s == max)
        range = SliderRange { 0.0f, 127.0f, 127.0f, (float) selectedControl().max.load() };
    else if (s == hue)
        range = SliderRange { 0.0f, 360.0f, 0.0f, layer->hue.value.load() };
    else if (s == type)
        range = SliderRange { 0.0f, (float) typeCount (selectedOutput()) - 1.0f, 0.0f,
                              (float) limitedOutputType (selectedControl().type, selectedOutput()) };
    else if (s == curve)
        range = SliderRange { -maxCurve, maxCurve, 0.0f, selectedControl().curve.load() };
    else if (s == smoothing)
        range = SliderRange { 0.0f, maxSmoothingMs, 0.0f, selectedControl().smoothing.load() };

    if (range)
    {
        slider.min = range->min;
        slider.max = range->max;
        slider.defaultValue = range->defaultValue;

        // A range of zero width keeps the old position rather than dividing by zero.
        if (slider.max - slider.min != 0.0f)
            slider.position = (range->value - slider.min) / (slider.max - slider.min);

        slider.valueUpdate.perform();
    }

    showSliderTitle();
}

void LayerEditor::showSliderTitle()
{
    const auto s = data.dataModel.setup.layerEditSliderSelection.value.load();
    auto& slider = data.viewModel.setupView.parameterSlider;
    const float v = sliderValue (slider);

    // The type index is clamped into the names this output offers; a selection of none falls
    // through to the plain whole number.
    if (s == type)
        slider.title = outputTypeNames()[(size_t) std::clamp (wholePart (v), 0, (int) typeCount (selectedOutput()) - 1)];
    else if (s == curve)
        slider.title = curveText (v);
    else if (s == smoothing)
        slider.title = smoothingText (v);
    else
        slider.title = std::to_string (wholePart (v));
}

/** The slider's value into the layer; the control's action brings the slider and the titles along. */
void LayerEditor::writeSliderValue()
{
    const auto s = data.dataModel.setup.layerEditSliderSelection.value.load();
    const float v = sliderValue (data.viewModel.setupView.parameterSlider);

    if (s == channel)
    {
        auto& control = channelControl();
        // The channel is kept to 1..16; with one common channel on, x's channel is the one
        // written.
        control.channel = (std::uint8_t) std::clamp (wholePart (v), 1, 16);
        control.action.perform();
    }
    else if (s == cc && selectedSettings().type == OutputType::nrpn)
    {
        auto& control = selectedControl();
        control.parameter = (std::uint16_t) std::clamp (wholePart (v), 0, (int) maxParameter);
        control.action.perform();
    }
    else if (s == cc || s == min || s == max)
    {
        auto& control = selectedControl();
        // A reference to whichever byte is edited, so a single assignment serves all three cases.
        auto& byte = s == cc ? control.cc : (s == min ? control.min : control.max);
        byte = toByte (v);
        control.action.perform();
    }
    else if (s == type || s == curve || s == smoothing)
    {
        auto& control = selectedControl();

        if (s == type)
            control.type = (std::uint8_t) std::clamp (wholePart (v), 0, (int) typeCount (selectedOutput()) - 1);
        else if (s == curve)
            control.curve = std::clamp (std::round (v * 100.0f) / 100.0f, -maxCurve, maxCurve);
        else
            control.smoothing = std::clamp (std::round (v), 0.0f, maxSmoothingMs);

        control.action.perform();
    }
    else if (s == hue)
    {
        // Unlike the controls, hue goes through set(), which performs its own action.
        layer->hue.set (v);
    }
}

/** "-" and "+" move the value by one and write it, as a slider move does. */
void LayerEditor::step()
{
    auto& view = data.viewModel.setupView;
    auto& slider = view.parameterSlider;

    if (slider.max - slider.min != 0.0f)
    {
        const auto unit = stepUnit (data.dataModel.setup.layerEditSliderSelection.value);
        const float value = sliderValue (slider);
        // The value is first snapped to the unit's grid. e.g. a curve at 0.237 with unit 0.05:
        // round(4.74) = 5 gives 0.25, and "+" makes it 0.30. A value of 20.9999 with unit 1 reads
        // as 21, and "-" makes it 20.
        const float from = unit == 1.0f ? (float) wholePart (value) : std::round (value / unit) * unit;
        const float v = std::clamp (from + (view.stepSwitch.hitIndex == 0 ? -unit : unit), slider.min, slider.max);
        // The position comes from the clamped value, so "+" at the top stays at the top.
        slider.position = (v - slider.min) / (slider.max - slider.min);
        slider.valueUpdate.perform();
        writeSliderValue();
    }

    showSliderTitle();
}

/** What the selected output sends: the main layer's values where this layer follows them,
    marked "(main)"; min and max are always the layer's own.
*/
void LayerEditor::showButtonTexts()
{
    auto& view = data.viewModel.setupView;
    const auto& control = selectedControl();
    // Computed once; it takes the group's lock.
    const auto s = selectedSettings();
    // The channel's follow mark comes from whichever control supplies the channel, which is x
    // while one common channel is on.
    view.channelButton.title = followedTitle ("ch: " + std::to_string (s.address.channel), follows (channelControl().override_channel));
    view.ccButton.title = followedTitle (numberTitle (s), follows (control.override_cc));
    view.minButton.title = "min: " + std::to_string (s.min);
    view.maxButton.title = "max: " + std::to_string (s.max);
    // Hue is shown in whole degrees, truncated, e.g. 359.8 shows 359.
    view.colourButton.title = "hue: " + std::to_string ((int) std::trunc (layer->hue.value.load())) + "\xc2\xb0";
    view.typeButton.title = followedTitle (std::string ("type: ") + outputTypeNames()[(size_t) s.type], follows (control.override_type));
    view.curveButton.title = followedTitle ("curve: " + curveText (s.curve), follows (control.override_curve));
    view.smoothButton.title = followedTitle ("smooth: " + smoothingText (s.smoothingMs), follows (control.override_smoothing));

    for (auto* button : { &view.channelButton, &view.ccButton, &view.minButton, &view.maxButton, &view.typeButton,
                          &view.curveButton, &view.smoothButton })
        button->titleChanged.perform();
}

bool LayerEditor::follows (const AbstractUI::AtomicBoolValue& override) const
{
    // The main layer (index 0) follows nothing; any other layer follows a value whose override
    // flag is off.
    return data.dataModel.main.performer.currentLayer.value != 0 && ! override.value;
}

void LayerEditor::singleChannelClicked()
{
    auto& useOne = data.viewModel.setupView.useOneButton;
    // The button is flipped first; writing commonChannel then runs update_layerSingleChannel,
    // which sets the button to the same value again.
    useOne.on.set (! useOne.on.value);
    layer->commonChannel.set (useOne.on.value);
}

/** Layer 0 holds the common values: all of them can be edited there. */
void LayerEditor::_update_buttonsForOverrideValues()
{
    auto& view = data.viewModel.setupView;
    bool commonChannelEnabled = true;

    // A current layer other than the main one enables the button only when it overrides the common
    // channel; with no current layer the button stays enabled.
    if (data.dataModel.main.performer.currentLayer.value != 0)
        if (const auto current = currentLayer())
            commonChannelEnabled = current->override_commonChannel.value;

    view.useOneButton.enabled = commonChannelEnabled;
    view.useOneButton.enabledChanged.perform();
}

/** Only the three controls have override switches: another selection keeps the bindings there are. */
void LayerEditor::rebuildOverrideBindings()
{
    const auto c = data.dataModel.setup.layerControlSelection.value.load();

    if (c > 2)
        return;

    // Selection 0 binds x, 1 binds y and 2 binds hit.
    auto& control = c == 0 ? layer->x : (c == 1 ? layer->y : layer->hit);
    auto replacement = std::make_unique<_OverrideBindings> (control, data);
    // After the swap, replacement holds the old bindings, which are destroyed when this method
    // returns, after the new ones are in place.
    std::swap (overrideBindings, replacement);
}

/** Another output sends on the selected output's channel and controller: two layers (or two
    outputs of one) would drive the same synth parameter.
*/
bool LayerEditor::selectedAddressSentElsewhere()
{
    std::vector<std::shared_ptr<Layer>> layers;
    {
        const std::lock_guard<std::mutex> guard (data.dataModel.main.session.group.lock);
        // The list is copied under the lock; the comparisons below run without holding it.
        layers = data.dataModel.main.session.group.layers;
    }

    if (layers.empty() || layers.front() == nullptr)
        return false;

    const auto& common = *layers.front();
    const auto selected = selectedOutput();
    // e.g. this layer's x sending cc 7 on channel 1 gives {1,0,7}.
    const auto mine = messageKey (sentSettings (common, *layer)[selected]);

    for (const auto& other : layers)
    {
        if (other == nullptr)
            continue;

        const auto settings = sentSettings (common, *other);

        for (size_t k = 0; k < settings.size(); ++k)
            if (messageKey (settings[k]) == mine && ! (other == layer && k == selected))
                return true;
    }

    return false;
}

void LayerEditor::showCcWarning()
{
    auto& button = data.viewModel.setupView.ccButton;
    const bool warn = selectedAddressSentElsewhere();
    button.customColours = warn;
    // Without the warning, customColours is off and the colour is emptied.
    button.colour = warn ? ViewModel::SetupView::warningColour : "";
    button.offTextColour = button.colour;
    button.titleChanged.perform();
}

// Binds the five override buttons to one control's flags, and updates the buttons' enabled state
// whenever any of those flags changes.
LayerEditor::_OverrideBindings::_OverrideBindings (SingleControl& c, ControllerData& d)
    : control (c),
      data (d),
      bindChannel (d.viewModel.setupView.overrideChannelButton.released, c.override_channel, d.viewModel.setupView.overrideChannelButton.on),
      bindCc (d.viewModel.setupView.overrideCcButton.released, c.override_cc, d.viewModel.setupView.overrideCcButton.on),
      bindType (d.viewModel.setupView.overrideTypeButton.released, c.override_type, d.viewModel.setupView.overrideTypeButton.on),
      bindCurve (d.viewModel.setupView.overrideCurveButton.released, c.override_curve, d.viewModel.setupView.overrideCurveButton.on),
      bindSmoothing (d.viewModel.setupView.overrideSmoothButton.released, c.override_smoothing,
                     d.viewModel.setupView.overrideSmoothButton.on),
      update_override_channel (c.override_channel.action, [this] { _update_buttonsForOverrideValues(); }),
      update_override_cc (c.override_cc.action, [this] { _update_buttonsForOverrideValues(); }),
      update_override_type (c.override_type.action, [this] { _update_buttonsForOverrideValues(); }),
      update_override_curve (c.override_curve.action, [this] { _update_buttonsForOverrideValues(); }),
      update_override_smoothing (c.override_smoothing.action, [this] { _update_buttonsForOverrideValues(); })
{
}

void LayerEditor::_OverrideBindings::_update_buttonsForOverrideValues()
{
    auto& view = data.viewModel.setupView;
    const bool mainLayer = data.dataModel.main.performer.currentLayer.value == 0;
    // Min and max are every layer's own: never followed, never greyed.
    const std::pair<AbstractUI::ViewModel::Button*, AbstractUI::AtomicBoolValue*> buttons[] {
        { &view.channelButton, &control.override_channel },
        { &view.ccButton, &control.override_cc },
        { &view.typeButton, &control.override_type },
        { &view.curveButton, &control.override_curve },
        { &view.smoothButton, &control.override_smoothing }
    };

    for (const auto& [button, flag] : buttons)
        button->enabled = mainLayer || flag->value;

    for (const auto& entry : buttons)
        entry.first->enabledChanged.perform();
}

} // namespace morvane
