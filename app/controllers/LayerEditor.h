#pragma once

#include "abstract_ui/Bindings.h"
#include "app/controllers/ControllerData.h"
#include "app/model/OutputSettings.h"

#include <memory>

namespace morvane
{

/** Connects the setup page's parameter row with the MIDI settings of one layer: which control
    (X, Y, hit) and which of its values the slider edits, the slider and its "-"/"+" steps,
    "use one", the override switches of layers other than the main one, and the pad's hue.

    Built by the controller for the current layer whenever the current layer, the current
    scene or the list of layers changes; every widget shows the layer once construction ends.
    Message thread.
*/
class LayerEditor
{
public:
    LayerEditor (ControllerData& data, std::shared_ptr<Scene> scene, std::shared_ptr<Layer> layer);
    ~LayerEditor();

    LayerEditor (const LayerEditor&) = delete;
    LayerEditor& operator= (const LayerEditor&) = delete;

    /** Which value the slider edits (Setup::layerEditSliderSelection). */
    enum Selection : std::uint64_t
    {
        none = 0,
        channel = 1,
        cc = 2,
        min = 3,
        max = 4,
        hue = 5,
        type = 6,
        curve = 7,
        smoothing = 8
    };

    /** The override switches of the selected control; rebuilt when the control switch changes. */
    struct _OverrideBindings
    {
        _OverrideBindings (SingleControl& control, ControllerData& data);

        SingleControl& control;
        ControllerData& data;
        AbstractUI::Bind_ToggleButtonAtomic bindChannel;
        AbstractUI::Bind_ToggleButtonAtomic bindCc;
        AbstractUI::Bind_ToggleButtonAtomic bindType;
        AbstractUI::Bind_ToggleButtonAtomic bindCurve;
        AbstractUI::Bind_ToggleButtonAtomic bindSmoothing;
        AbstractUI::SubscribeActionFunction update_override_channel;
        AbstractUI::SubscribeActionFunction update_override_cc;
        AbstractUI::SubscribeActionFunction update_override_type;
        AbstractUI::SubscribeActionFunction update_override_curve;
        AbstractUI::SubscribeActionFunction update_override_smoothing;

    private:
        void _update_buttonsForOverrideValues();
    };

    ControllerData& data;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Layer> layer;
    AbstractUI::ActionFunction update_hueValue;
    AbstractUI::ActionFunction action_layerControlSelect;
    AbstractUI::ActionFunction update_layerControlSelect;
    AbstractUI::ActionFunction action_layerSelectChannel;
    AbstractUI::ActionFunction action_layerSelectCC;
    AbstractUI::ActionFunction action_layerSelectMin;
    AbstractUI::ActionFunction action_layerSelectMax;
    AbstractUI::ActionFunction action_layerSelectHue;
    AbstractUI::ActionFunction action_layerSelectType;
    AbstractUI::ActionFunction action_layerSelectCurve;
    AbstractUI::ActionFunction action_layerSelectSmoothing;
    AbstractUI::ActionFunction update_layerSliderSelect;
    AbstractUI::ActionFunction update_layerSliderValue;
    AbstractUI::ActionFunction action_layerSliderValueSet;
    AbstractUI::ActionFunction layer_switchLayerValue;
    AbstractUI::ActionFunction update_layerSelectButtonText;
    AbstractUI::ActionFunction acion_layerSingleChannel;
    AbstractUI::ActionFunction update_layerSingleChannel;
    AbstractUI::Bind_ToggleButtonAtomic bindOverrideCommonChannel;
    std::unique_ptr<_OverrideBindings> overrideBindings;
    AbstractUI::ActionFunction update_layerControlSelectForOverrides;
    std::unique_ptr<AbstractUI::SubscribeActionFunction> update_override_commonChannel;
    AbstractUI::ActionFunction update_ccWarning;

private:
    SingleControl& selectedControl();
    /** The selected output (0 X, 1 Y, 2 hit); any other selection edits X. */
    size_t selectedOutput() const;
    /** What the selected output sends now, with what the layer does not override. */
    OutputSettings selectedSettings();
    /** The control whose channel the channel button edits: X's while "use one" is on. */
    SingleControl& channelControl();
    std::shared_ptr<Layer> currentLayer();
    void toggleSelection (std::uint64_t selection);
    void showSelection();
    void showSliderValue();
    /** The slider's title: the value it stands for, in the words of the selected parameter. */
    void showSliderTitle();
    void writeSliderValue();
    void step();
    void showButtonTexts();
    /** This layer takes the value from the main layer: it is not the main layer, nor overrides it. */
    bool follows (const AbstractUI::AtomicBoolValue& override) const;
    void singleChannelClicked();
    void _update_buttonsForOverrideValues();
    void rebuildOverrideBindings();
    bool selectedAddressSentElsewhere();
    void showCcWarning();
};

} // namespace morvane
