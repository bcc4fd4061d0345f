#include "app/controllers/EngineReports.h"

namespace morvane
{

EngineReports::EngineReports (DataModel& model, SnappedActions& actions, MessageThreadRelays& relays)
    : dataModel (model), snappedActions (actions), relay_events (relays, [this] { follow(); })
{
}

void EngineReports::follow()
{
    bool landed = false;
    bool asked = false;
    bool full = false;

    // Scenes that landed since the last call count once: the page follows the one that plays.
    // Reports that did not fit are lost, and the page follows the scene as it stands all the same.
    const bool lost = events.drain ([&] (const EngineEvent& event)
                                    {
                                        landed = landed || event.kind == EngineEvent::Kind::sceneLanded;
                                        asked = asked || event.kind == EngineEvent::Kind::sceneAsked;
                                        full = full || event.kind == EngineEvent::Kind::takeFull;
                                    });

    // The editors, the recorder and the host's "scene" follow the scene that plays; a Program
    // Change for it only brings the host's "scene" back to it.
    if (landed || lost)
        dataModel.main.performer.currentScene.action.perform();
    else if (asked)
        snappedActions.currentSceneAsked.perform();

    auto& record = dataModel.main.performer.record;

    if (full && record.value)
        record.set (false);

    if (events.takeSignal (EngineEvents::Signal::transition))
        dataModel.main.performer.hasActiveTransition.set (events.transitionActive.load());

    if (events.takeSignal (EngineEvents::Signal::outputsSent))
        dataModel.outputsSent.perform();
}

} // namespace morvane
