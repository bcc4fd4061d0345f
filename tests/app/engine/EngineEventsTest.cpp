/*
 * Checks EngineEvents: pushes come out of drain in order with kind and scene intact, and each push
 * calls the wake callback given at construction. When the ring is full, the newest pushes are
 * refused and drain reports the loss once.
 */
#include "app/engine/EngineEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::test
{
namespace
{

// Returns the drained scenes and stores drain's drop flag in dropped.
std::vector<std::uint64_t> drainScenes (EngineEvents& events, bool& dropped)
{
    std::vector<std::uint64_t> scenes;
    dropped = events.drain ([&] (const EngineEvent& e) { scenes.push_back (e.scene); });
    return scenes;
}

TEST (EngineEvents, ArriveInOrderAndEveryPushWakesTheReader)
{
    int wakes = 0;
    EngineEvents events ([&] { ++wakes; });
    // Starts true, so the false read after drain shows that drain itself cleared it.
    bool dropped = true;

    EXPECT_TRUE (events.push ({ EngineEvent::Kind::sceneLanded, 2 }));
    EXPECT_TRUE (events.push ({ EngineEvent::Kind::sceneAsked, 5 }));
    EXPECT_EQ (wakes, 2);

    std::vector<EngineEvent> got;
    dropped = events.drain ([&] (const EngineEvent& e) { got.push_back (e); });
    ASSERT_EQ (got.size(), 2u);
    EXPECT_EQ (got[0].kind, EngineEvent::Kind::sceneLanded);
    EXPECT_EQ (got[0].scene, 2u);
    EXPECT_EQ (got[1].kind, EngineEvent::Kind::sceneAsked);
    EXPECT_EQ (got[1].scene, 5u);
    EXPECT_FALSE (dropped);
    EXPECT_TRUE (drainScenes (events, dropped).empty());
}

TEST (EngineEvents, AFullRingDropsTheNewestAndTellsTheReaderOnce)
{
    EngineEvents events;
    bool dropped = false;

    // Of capacity + 3 pushes, only the last three are refused; the scenes drained, from 0 to
    // capacity - 1, show that the oldest were kept.
    for (std::uint64_t i = 0; i < EngineEvents::capacity + 3; ++i)
        EXPECT_EQ (events.push ({ EngineEvent::Kind::sceneLanded, i }), i < EngineEvents::capacity);

    const auto scenes = drainScenes (events, dropped);
    ASSERT_EQ (scenes.size(), EngineEvents::capacity);
    EXPECT_EQ (scenes.front(), 0u);
    EXPECT_EQ (scenes.back(), EngineEvents::capacity - 1);
    EXPECT_TRUE (dropped);

    // Room again, and the loss was told only once.
    EXPECT_TRUE (events.push ({ EngineEvent::Kind::sceneLanded, 7 }));
    EXPECT_EQ (drainScenes (events, dropped), std::vector<std::uint64_t> { 7 });
    EXPECT_FALSE (dropped);
}

} // namespace
} // namespace morvane::test
