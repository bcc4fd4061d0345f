/*
 * Binds the scene's motion and timing switches and its min, max and speed sliders, and runs the
 * main page's tempo controls: the session tempo slider, the host-tempo switch and tap tempo. The
 * tempo shown and captured is the host's while hostTempo is on, and the session's own otherwise.
 * Tap results are written into the session tempo, and the tap text reaches the button through a
 * message-thread relay. When a take starts recording, the tempo in force is stored as the scene's
 * initial tempo.
 */
#include "app/controllers/TimingController.h"

#include "aextras/TextFormatters.h"

namespace morvane
{

TimingController::TimingController (ControllerData& d, std::shared_ptr<Scene> editedScene, std::shared_ptr<Layer> editedLayer)
    : data (d),
      scene (std::move (editedScene)),
      layer (std::move (editedLayer)),
      relay_tapButtonText (d.relays, [this] { showTapText(); }),
      bind_minMotion (d.viewModel.mainView.minMotionButton.pressed, scene->automationData.enableMotionStart,
                      d.viewModel.mainView.minMotionButton.on),
      bind_maxMotion (d.viewModel.mainView.maxMotionButton.pressed, scene->automationData.enableMotionEnd,
                      d.viewModel.mainView.maxMotionButton.on),
      bind_speedMotion (d.viewModel.mainView.speedMotionButton.pressed, scene->automationData.enableMotionSpeed,
                        d.viewModel.mainView.speedMotionButton.on),
      bind_timingTrigger (d.viewModel.mainView.timingTriggerButton.pressed, scene->automationData.timingSettings.trigger,
                          d.viewModel.mainView.timingTriggerButton.on),
      bind_timingPing (d.viewModel.mainView.timingPingButton.pressed, scene->automationData.timingSettings.ping,
                       d.viewModel.mainView.timingPingButton.on),
      bind_timingReverse (d.viewModel.mainView.timingReverseButton.pressed, scene->automationData.timingSettings.reverse,
                          d.viewModel.mainView.timingReverseButton.on),
      bind_useScene (d.viewModel.mainView.useSceneButton.pressed, scene->automationData.useSceneAutomationSettings,
                     d.viewModel.mainView.useSceneButton.on),
      update_useSceneSettings (scene->automationData.useSceneAutomationSettings.action, [this] { useSceneSettingsChanged(); }),
      bind_tempoSlider (d.dataModel.main.session.tempo, d.viewModel.mainView.tempoSlider),
      action_tempoSlider (d.viewModel.mainView.tempoSlider.valueSet, [this] {
          auto& session = data.dataModel.main.session;
          const auto& slider = data.viewModel.mainView.tempoSlider;

          // A slider move sets the session tempo from its position; for example, min 20, max 300
          // and position 0.5 give 160. The move is ignored while the host tempo is in force.
          if (! session.hostTempo.value)
              session.tempo.value = slider.min + (slider.max - slider.min) * slider.position;
      }),
      update_tempoSlider (d.dataModel.main.session.tempo.action, [this] { _updateTempoSliderValue(); }),
      update_hostTempoValue (d.dataModel.hostTempoValue.action, [this] { _updateTempoSliderValue(); }),
      bind_hostTempo (d.viewModel.mainView.hostTempoButton.pressed, d.dataModel.main.session.hostTempo,
                      d.viewModel.mainView.hostTempoButton.on),
      update_hostTempo (d.dataModel.main.session.hostTempo.action, [this] { hostTempoChanged(); }),
      wasRecording (d.dataModel.main.performer.record.value.load()),
      action_setInitialTempo (d.dataModel.main.performer.record.action, [this] { captureTempoAtTakeStart(); }),
      bind_timeBaseTempo (d.viewModel.mainView.timeBaseTempoButton.pressed, scene->timeBaseTempo,
                          d.viewModel.mainView.timeBaseTempoButton.on),
      action_tapButton (d.viewModel.mainView.tapButton.pressed, [this] { tempoTap.tapAction.perform(); }),
      update_tapButtonText (tempoTap.textAction, [this] { relay_tapButtonText.post(); }),
      update_tapValue (tempoTap.tempo.action, [this] { data.dataModel.main.session.tempo.set (tempoTap.tempo.value); }),
      minSlider (d.relays, { d.viewModel.mainView.minSlider, d.viewModel.mainView.minInitButton,
                             scene->automationData.settings.start, scene->automationData.enableMotionStart,
                             scene->recordStartAutomation, "min", 0.0f, false }),
      maxSlider (d.relays, { d.viewModel.mainView.maxSlider, d.viewModel.mainView.maxInitButton,
                             scene->automationData.settings.end, scene->automationData.enableMotionEnd,
                             scene->recordEndAutomation, "max", 1.0f, false }),
      speedSlider (d.relays, { d.viewModel.mainView.speedSlider, d.viewModel.mainView.speedOneButton,
                               scene->automationData.settings.speed, scene->automationData.enableMotionSpeed,
                               scene->recordSpeedAutomation, "speed", 1.0f, true })
{
}

float TimingController::tempoInForce() const
{
    const auto& model = data.dataModel;
    // Both the slider and the tempo captured at take start go through this, so both follow the
    // host-tempo switch.
    return model.main.session.hostTempo.value ? model.hostTempoValue.value.load() : model.main.session.tempo.value.load();
}

/** A take is played at the tempo in force when it starts: a touch that records nothing ("off",
    "hold") leaves the scene's tempo alone. Runs where the record flag changes, on any thread.
*/
void TimingController::captureTempoAtTakeStart()
{
    const bool recording = data.dataModel.main.performer.record.value;

    // exchange lets only the change from not recording to recording store the tempo: repeated
    // notifications while recording leave it alone, and a stop re-arms it for the next take.
    if (recording && ! wasRecording.exchange (true))
        scene->initialTempo.set (tempoInForce());
    else if (! recording)
        wasRecording = false;
}

/** The tempo in force on the slider: its position (not limited to the travel) and its title. */
void TimingController::_updateTempoSliderValue()
{
    auto& slider = data.viewModel.mainView.tempoSlider;
    const float range = slider.max - slider.min;

    // With a zero-width slider the position is left as it was, so there is no division by zero.
    if (range != 0.0f)
    {
        // For min 20 and max 300, a tempo of 160 gives (160 - 20) / 280 = 0.5; tempos outside the
        // travel give positions below 0 or above 1.
        slider.position = (tempoInForce() - slider.min) / range;
        slider.valueUpdate.perform();
    }

    // The title is rebuilt from the position, so it reads the tempo in force, or the slider's min
    // when the range is zero.
    const float offset = range * slider.position;
    slider.title = AExtras::getTempoString (slider.min + offset);
    slider.valueUpdate.perform();
    slider.appearanceChanged.perform();
}

/** The timing switches count only while the scene's own settings are not used. */
void TimingController::useSceneSettingsChanged()
{
    auto& view = data.viewModel.mainView;
    const bool enabled = ! scene->automationData.useSceneAutomationSettings.value;

    for (auto* button : { &view.timingTriggerButton, &view.timingPingButton, &view.timingReverseButton })
    {
        button->enabled = enabled;
        button->enabledChanged.perform();
    }
}

/** The own tempo cannot be changed while the host's is in force. */
void TimingController::hostTempoChanged()
{
    // The slider first moves to the tempo now in force; then the slider, the tap button and the
    // tempo value button are enabled only while the session's own tempo is used.
    _updateTempoSliderValue();
    auto& view = data.viewModel.mainView;
    const bool enabled = ! data.dataModel.main.session.hostTempo.value;
    view.tempoSlider.enabled = enabled;
    view.tapButton.enabled = enabled;
    view.tempoValueButton.enabled = enabled;
    view.tempoSlider.appearanceChanged.perform();
    view.tapButton.enabledChanged.perform();
    view.tempoValueButton.enabledChanged.perform();
}

void TimingController::showTapText()
{
    auto& button = data.viewModel.mainView.tapButton;
    // Runs on the message thread through the relay; getText copies the text under its lock,
    // because a tap or the timer's thread may write it.
    button.title = tempoTap.getText();
    button.titleChanged.perform();
}

} // namespace morvane
