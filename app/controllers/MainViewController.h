#pragma once

#include "abstract_ui/Bindings.h"
#include "abstract_ui/SliderBindings.h"
#include "app/controllers/ControllerData.h"
#include "app/controllers/MessageThreadRelay.h"

#include <cstdint>
#include <string>

namespace morvane
{

/** Connects the main page and its pad with the project: turns touches into the performance
    values, steps the current layer and scene, drives the "go to" selector, the page toggles and
    the layout, colours the pad with the current layer's hue and writes its value text.
    Built once by the controller; reactions run on the thread that performed their action,
    except the pad text, which is relayed to the message thread.
*/
class MainViewController
{
public:
    explicit MainViewController (ControllerData& data);

    MainViewController (const MainViewController&) = delete;
    MainViewController& operator= (const MainViewController&) = delete;

    /** The pad text for the current layer and values: three lines "x: ", "y: ", "hit: ".
        Empty when there is no current layer. Any thread.
    */
    std::string displayText();

    ControllerData& data;
    MessageThreadRelay relay_displayValue;
    AbstractUI::Bind_MomentaryOne bind_setup;
    AbstractUI::Bind_MomentaryZero bind_close;
    AbstractUI::Bind_MomentaryOne bind_s_setup;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_touchX;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_touchY;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_touchHit;
    AbstractUI::SubscribeActionFunction update_overrideButtons;
    AbstractUI::Bind_ToggleButtonAtomic bind_timing;
    AbstractUI::Bind_ToggleButtonAtomic bind_scenes;
    AbstractUI::Bind_ToggleButtonAtomic bind_transitions;
    AbstractUI::Bind_ToggleButtonAtomic bind_transform;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_singleControlSwitch;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_s_singleControlSwitch;
    AbstractUI::SubscribeActionFunction update_singleControlSwitch;
    AbstractUI::ActionFunction action_scenePlus;
    AbstractUI::ActionFunction action_sceneMinus;
    AbstractUI::ActionFunction action_sceneStart;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_gotoSlider;
    AbstractUI::SubscribeActionFunction update_gotoSlider;
    AbstractUI::SubscribeActionFunction update_sliderSelectSceneRange;
    AbstractUI::SubscribeActionFunction update_sliderSelectSceneText;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_goto;
    AbstractUI::ActionFunction action_layerPlus;
    AbstractUI::ActionFunction action_layerMinus;
    AbstractUI::ActionFunction action_layerStart;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_smallView;
    AbstractUI::ActionFunction update_displayValue;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_layoutsButton;
    AbstractUI::SubscribeActionFunction update_layoutsButton;
    AbstractUI::SubscribeActionFunction update_hue;

private:
    void _update_s_LayerSwitchButton();
    bool transformOwnsThePad() const;
    void touchToValue (AbstractUI::AtomicFloatValue& value, float position);
    void touchHit();
    void stepLayer (int step);
    void stepScene (int step);
    void changeScene (std::uint64_t target);
    void overrideButtonsEnabled();
    void singleControlSwitchChanged();
    std::uint64_t sceneCount();
    void gotoSliderMoved();
    void showGotoScene();
    void sceneRangeChanged();
    void sceneTextChanged();
    void gotoScene();
    void smallViewChanged();
    void showDisplayValue();
    void layoutChanged();
    void hueChanged();

    bool shownSmall = false;  // the arrangement last seen; message thread
};

} // namespace morvane
