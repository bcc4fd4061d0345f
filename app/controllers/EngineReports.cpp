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
    std::uint32_t loopActions = 0;

    // Scenes that landed since the last call count once: the page follows the one that plays.
    // Reports that did not fit are lost, and the page follows the scene as it stands all the same.
    const bool lost = events.drain ([&] (const EngineEvent& event)
                                    {
                                        landed = landed || event.kind == EngineEvent::Kind::sceneLanded;
                                        asked = asked || event.kind == EngineEvent::Kind::sceneAsked;
                                        full = full || event.kind == EngineEvent::Kind::takeFull;

                                        if (event.kind == EngineEvent::Kind::loopActionLanded && event.action < 32)
                                            loopActions |= 1u << event.action;
                                    });

    // The editors, the recorder and the host's "scene" follow the scene that plays; a Program
    // Change for it only brings the host's "scene" back to it.
    if (landed || lost)
        dataModel.main.performer.currentScene.action.perform();
    else if (asked)
        snappedActions.currentSceneAsked.perform();

    if (loopActions != 0)
        followLoopActions (loopActions);

    auto& record = dataModel.main.performer.record;

    if (full && record.value)
        record.set (false);

    if (events.takeSignal (EngineEvents::Signal::transition))
        dataModel.main.performer.hasActiveTransition.set (events.transitionActive.load());

    if (events.takeSignal (EngineEvents::Signal::outputsSent))
        dataModel.outputsSent.perform();
}

/** The engine changed the current scene's loop values without their actions: the editors, the
    host's parameters and the revision's subscribers hear of them here. A scene changed since
    shows its own values again, which is harmless.
*/
void EngineReports::followLoopActions (std::uint32_t kinds)
{
    std::shared_ptr<Scene> scene;

    try
    {
        scene = dataModel.main.getCurrentScenePtr();
    }
    catch (const std::out_of_range&)
    {
        return;
    }

    const auto landed = [kinds] (SnappedActions::Kind kind) { return ((kinds >> kind) & 1u) != 0; };
    auto& settings = scene->automationData.settings;

    if (landed (SnappedActions::toggle) || landed (SnappedActions::pause))
        scene->toggle.action.perform();

    if (landed (SnappedActions::reverse))
        settings.reverse.action.perform();

    if (landed (SnappedActions::ping))
        settings.ping.action.perform();

    if (landed (SnappedActions::trigger))
        snappedActions.triggerLanded.perform();
}

} // namespace morvane
