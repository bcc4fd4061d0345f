#include "app/controllers/ControllerData.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::test
{
namespace
{

/** However many reports came since the page last followed, it follows once: a rebuild per
    landed scene would fall behind a host that changes scenes every block.
*/
TEST (EngineReports, ThePageFollowsOnceForAllTheReportsWaiting)
{
    using Kind = EngineEvent::Kind;

    struct Case
    {
        const char* name;
        std::vector<Kind> reports;
        int overflow;  // reports more than the ring holds
        int landed;    // performs of the current scene's action
        int asked;     // performs of currentSceneAsked
    };

    const Case cases[] {
        { "landings", { Kind::sceneLanded, Kind::sceneLanded, Kind::sceneLanded }, 0, 1, 0 },
        { "asks", { Kind::sceneAsked, Kind::sceneAsked }, 0, 0, 1 },
        { "aLandingBesideAnAsk", { Kind::sceneAsked, Kind::sceneLanded }, 0, 1, 0 },
        { "lostAsks", {}, 1, 1, 0 },
        { "nothing", {}, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ControllerData data (false);
        int landed = 0, asked = 0;
        AbstractUI::SubscribeWithoutUpdateToActionFunction onLanded (data.dataModel.main.performer.currentScene.action, [&] { ++landed; }),
            onAsked (data.snappedActions.currentSceneAsked, [&] { ++asked; });
        auto& events = data.engineReports.events;

        for (const auto kind : c.reports)
            events.push ({ kind, 1 });

        for (std::uint64_t i = 0; c.overflow > 0 && i < EngineEvents::capacity + 1; ++i)
            events.push ({ Kind::sceneAsked, 0 });

        data.engineReports.follow();
        EXPECT_EQ (landed, c.landed);
        EXPECT_EQ (asked, c.asked);
    }
}

} // namespace
} // namespace morvane::test
