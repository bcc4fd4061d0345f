#pragma once

#include "app/model/Group.h"
#include "app/model/Transform.h"

#include <memory>

namespace morvane
{

/** The stored part of a project besides the setup. */
struct Session
{
    Session()
    {
        sessionID.value = "default";
        tempo.value = 120.0f;
    }

    AbstractUI::StringValue sessionID;
    Group group;
    AbstractUI::AtomicBoolValue enableScenes;
    AbstractUI::AtomicBoolValue enableLayers;
    Transform transform;
    AbstractUI::AtomicBoolValue displayTiming;
    AbstractUI::AtomicBoolValue displayScenes;
    AbstractUI::AtomicBoolValue displayTransitions;
    AbstractUI::AtomicBoolValue displayTransform;
    AbstractUI::AtomicBoolValue singleControlSwitchScenes;
    AbstractUI::AtomicFloatValue tempo;     // beats per minute; run-time
    AbstractUI::AtomicBoolValue hostTempo;  // run-time
    AbstractUI::AtomicFloatValue overrideTransportTransitionTime;  // seconds
    AbstractUI::AtomicBoolValue overrideTransportTransition;
    AbstractUI::AtomicSizeTValue mainViewLayout;
    AbstractUI::AtomicSizeTValue gotoScene;  // run-time
};

/** Run-time values written by the touch surface and the host's automation. */
struct Controls
{
    AbstractUI::AtomicFloatValue valueX;
    AbstractUI::AtomicFloatValue valueY;
    AbstractUI::AtomicFloatValue valueHit;
    AbstractUI::AtomicSizeTValue holdMode;
    AbstractUI::AtomicBoolValue toggle;
    AbstractUI::AtomicBoolValue trigger;
    AbstractUI::AtomicBoolValue reverse;
    AbstractUI::AtomicBoolValue ping;
    AbstractUI::AtomicFloatValue start;
    AbstractUI::AtomicFloatValue end;
    AbstractUI::AtomicFloatValue speed;
};

/** The performer's position in the project. */
struct Performer
{
    AbstractUI::AtomicBoolValue record;               // run-time
    AbstractUI::AtomicBoolValue hasActiveTransition;  // run-time
    AbstractUI::AtomicSizeTValue currentScene;
    AbstractUI::AtomicSizeTValue currentLayer;
};

struct Main
{
    /** The current layer's current scene, read under the group's lock; an index past the end
        reads as the last layer or scene. Writes nothing: any thread. Throws std::out_of_range
        when there is no layer or no scene, as the callers that allow for it expect.
    */
    std::shared_ptr<Scene> getCurrentScenePtr() const;

    /** The current layer, or the last one when the index is past the end, read under the group's
        lock; null when there is no layer. Writes nothing: any thread.
    */
    std::shared_ptr<Layer> getCurrentLayerPtr() const;

    Session session;
    Controls controls;
    Performer performer;
};

} // namespace morvane
