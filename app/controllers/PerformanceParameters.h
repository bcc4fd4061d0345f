#pragma once

#include "app/controllers/BindValues.h"
#include "app/model/Main.h"

namespace morvane
{

/** Keeps the host-automatable performance values and the edited scene's playback settings
    equal both ways, from the next change of either side on; nothing is copied at first. A
    change from the host reaches the scene's reactions on the message thread.
*/
struct PerformanceParameters
{
    PerformanceParameters (Scene& scene, Controls& controls, MessageThreadRelays& relays)
        : holdMode (scene.holdMode, controls.holdMode, &relays),
          toggle (scene.toggle, controls.toggle, &relays),
          trigger (scene.automationData.settings.trigger, controls.trigger, &relays),
          reverse (scene.automationData.settings.reverse, controls.reverse, &relays),
          ping (scene.automationData.settings.ping, controls.ping, &relays),
          start (scene.automationData.settings.start, controls.start, &relays),
          end (scene.automationData.settings.end, controls.end, &relays),
          speed (scene.automationData.settings.speed, controls.speed, &relays)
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
