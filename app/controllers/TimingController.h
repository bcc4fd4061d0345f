#pragma once

#include "abstract_ui/Bindings.h"
#include "abstract_ui/SliderBindings.h"
#include "app/controllers/ControllerData.h"
#include "app/controllers/MessageThreadRelay.h"
#include "app/controllers/PlaybackSlider.h"
#include "app/controllers/TempoTap.h"

#include <atomic>
#include <memory>

namespace morvane
{

/** The timing panel: the tempo in force on the tempo slider, the own tempo from the slider or
    from tapping, the host switch, the scene's timing switches, the tempo captured into the
    scene when a take starts, and the scene's playback range and speed with their automations.
    A member of the scene editor, for its scene.
*/
class TimingController
{
public:
    TimingController (ControllerData& data, std::shared_ptr<Scene> scene, std::shared_ptr<Layer> layer);

    TimingController (const TimingController&) = delete;
    TimingController& operator= (const TimingController&) = delete;

    ControllerData& data;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Layer> layer;
    MessageThreadRelay relay_tapButtonText;  // the text changes on the check's thread too
    TempoTap tempoTap;
    AbstractUI::Bind_ToggleButtonAtomic bind_minMotion;
    AbstractUI::Bind_ToggleButtonAtomic bind_maxMotion;
    AbstractUI::Bind_ToggleButtonAtomic bind_speedMotion;
    AbstractUI::Bind_ToggleButtonAtomic bind_timingTrigger;
    AbstractUI::Bind_ToggleButtonAtomic bind_timingPing;
    AbstractUI::Bind_ToggleButtonAtomic bind_timingReverse;
    AbstractUI::Bind_ToggleButtonAtomic bind_useScene;
    AbstractUI::SubscribeActionFunction update_useSceneSettings;
    AbstractUI::ViewModel::Bind_SliderAtomic bind_tempoSlider;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_tempoSlider;
    AbstractUI::SubscribeActionFunction update_tempoSlider;
    AbstractUI::SubscribeActionFunction update_hostTempoValue;
    AbstractUI::Bind_ToggleButtonAtomic bind_hostTempo;
    AbstractUI::SubscribeActionFunction update_hostTempo;
    std::atomic<bool> wasRecording;  // the record flag last seen, so that a take's start is seen once
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_setInitialTempo;
    AbstractUI::Bind_ToggleButtonAtomic bind_timeBaseTempo;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_tapButton;
    AbstractUI::SubscribeActionFunction update_tapButtonText;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_tapValue;
    PlaybackSlider minSlider;
    PlaybackSlider maxSlider;
    PlaybackSlider speedSlider;

private:
    void _updateTempoSliderValue();
    float tempoInForce() const;
    void captureTempoAtTakeStart();
    void useSceneSettingsChanged();
    void hostTempoChanged();
    void showTapText();
};

} // namespace morvane
