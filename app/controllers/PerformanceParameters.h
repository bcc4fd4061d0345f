#pragma once

#include "app/controllers/BindValues.h"
#include "app/model/Main.h"

namespace morvane
{

/** Keeps the host-automatable performance values and the edited scene's playback settings
    equal both ways, from the next change of either side on; nothing is copied at first.
*/
struct PerformanceParameters
{
    PerformanceParameters (Scene& scene, Controls& controls)
        : holdMode (scene.holdMode, controls.holdMode),
          toggle (scene.toggle, controls.toggle),
          trigger (scene.automationData.settings.trigger, controls.trigger),
          reverse (scene.automationData.settings.reverse, controls.reverse),
          ping (scene.automationData.settings.ping, controls.ping),
          start (scene.automationData.settings.start, controls.start),
          end (scene.automationData.settings.end, controls.end),
          speed (scene.automationData.settings.speed, controls.speed)
    {
    }

    BindValues<AbstractUI::AtomicSizeTValue> holdMode;
    BindValues<AbstractUI::AtomicBoolValue> toggle;
    BindValues<AbstractUI::AtomicBoolValue> trigger;
    BindValues<AbstractUI::AtomicBoolValue> reverse;
    BindValues<AbstractUI::AtomicBoolValue> ping;
    BindValues<AbstractUI::AtomicFloatValue> start;
    BindValues<AbstractUI::AtomicFloatValue> end;
    BindValues<AbstractUI::AtomicFloatValue> speed;
};

} // namespace morvane
