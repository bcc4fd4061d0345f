#pragma once

#include "app/controllers/MessageThreadRelay.h"
#include "app/engine/EngineEvents.h"
#include "app/engine/SnappedActions.h"
#include "app/model/DataModel.h"

namespace morvane
{

/** The engine's reports and what the page and the host make of them, on the message thread:
    the engine pushes into events on the audio thread, which wakes follow() through a relay.
    The page's run-time values that the engine reports (whether a scene fades, what the
    outputs show) are written here, so their subscribers never run on the audio thread.
*/
class EngineReports
{
public:
    EngineReports (DataModel& model, SnappedActions& actions, MessageThreadRelays& relays);

    /** Handles every report waiting. Message thread; the offline renderer's dispatch of the
        relays runs it between blocks.
    */
    void follow();

private:
    /** kinds: one bit per SnappedActions kind that landed. */
    void followLoopActions (std::uint32_t kinds);

    DataModel& dataModel;
    SnappedActions& snappedActions;
    MessageThreadRelay relay_events;

public:
    // After the relay that each report posts.
    EngineEvents events { [this] { relay_events.post(); } };
};

} // namespace morvane
