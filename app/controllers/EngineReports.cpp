#include "app/controllers/EngineReports.h"

namespace morvane
{

EngineReports::EngineReports (DataModel& model, SnappedActions& actions, MessageThreadRelays& relays)
    : dataModel (model), snappedActions (actions), relay_events (relays, [this] { follow(); })
{
}

void EngineReports::follow()
{
    // Reports that did not fit are lost: the page then follows the scene as it stands.
    if (events.drain ([this] (const EngineEvent& event) { handle (event); }))
        dataModel.main.performer.currentScene.action.perform();

    if (events.takeSignal (EngineEvents::Signal::transition))
        dataModel.main.performer.hasActiveTransition.set (events.transitionActive.load());

    if (events.takeSignal (EngineEvents::Signal::outputsSent))
        dataModel.outputsSent.perform();
}

void EngineReports::handle (const EngineEvent& event)
{
    switch (event.kind)
    {
        case EngineEvent::Kind::sceneLanded:
            // The editors, the recorder and the host's "scene" follow the scene that plays.
            dataModel.main.performer.currentScene.action.perform();
            break;
        case EngineEvent::Kind::sceneAsked:
            snappedActions.currentSceneAsked.perform();
            break;
    }
}

} // namespace morvane
