/*
 * One thread pushes 200000 events while this thread drains in a loop. Each event's kind must match
 * its scene's parity, and scenes must rise strictly. The number received must equal the pushes
 * that succeeded, and a drop must be reported exactly when some push failed.
 */
#include "app/engine/EngineEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace morvane::test
{
namespace
{

/** The audio thread pushes while the message thread drains: every event arrives whole and in
    order, or the reader hears that some were dropped.
*/
TEST (EngineEventsThreads, EventsPushedWhileTheReaderDrainsArriveWholeAndInOrder)
{
    constexpr std::uint64_t count = 200000;
    EngineEvents events;
    std::atomic<std::uint64_t> pushed { 0 };
    std::atomic<bool> done { false };

    std::thread audio ([&]
                       {
                           for (std::uint64_t i = 0; i < count; ++i)
                               if (events.push ({ i % 2 == 0 ? EngineEvent::Kind::sceneLanded : EngineEvent::Kind::sceneAsked, i }))
                                   pushed.fetch_add (1, std::memory_order_relaxed);

                           done = true;
                       });

    std::uint64_t received = 0, last = 0, disorder = 0;
    bool anyDropped = false;
    const auto drain = [&]
    {
        const bool dropped = events.drain ([&] (const EngineEvent& e)
                                           {
                                               // Even scenes are pushed as sceneLanded and odd ones
                                               // as sceneAsked, so an event whose kind and scene
                                               // came from different pushes counts as disorder.
                                               const bool kindMatches = (e.kind == EngineEvent::Kind::sceneLanded) == (e.scene % 2 == 0);
                                               // Scenes must rise, not run on consecutively, since
                                               // refused pushes leave gaps.
                                               disorder += (received > 0 && e.scene <= last) || ! kindMatches ? 1 : 0;
                                               last = e.scene;
                                               ++received;
                                           });
        anyDropped = anyDropped || dropped;
    };

    while (! done)
        drain();

    audio.join();
    // A last drain after the join collects whatever was pushed after the loop's final drain.
    drain();

    EXPECT_EQ (disorder, 0u);
    EXPECT_EQ (received, pushed.load());
    EXPECT_EQ (anyDropped, pushed.load() < count);
}

} // namespace
} // namespace morvane::test
