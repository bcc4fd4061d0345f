#include "app/engine/EngineCommands.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace morvane::test
{
namespace
{

/** Three threads push (the page, a host's thread, the audio thread itself) while the engine
    takes: every command arrives whole, once, and in each writer's order.
*/
TEST (EngineCommandsThreads, CommandsFromSeveralThreadsArriveWholeOnceAndInEachWritersOrder)
{
    constexpr std::uint64_t writers = 3, perWriter = 50000;
    EngineCommands commands;
    std::atomic<std::uint64_t> finished { 0 };

    // The writer in the high bits, its count in the low ones; a refused push is tried again.
    std::vector<std::thread> threads;

    for (std::uint64_t w = 0; w < writers; ++w)
        threads.emplace_back ([&, w]
                              {
                                  for (std::uint64_t i = 0; i < perWriter;)
                                      if (commands.push ({ EngineCommand::Kind::cancel, (w << 32) | i }))
                                          ++i;
                                      else
                                          std::this_thread::yield();

                                  finished.fetch_add (1);
                              });

    std::array<std::uint64_t, writers> next {};
    std::uint64_t disorder = 0;
    const auto drain = [&]
    {
        commands.drain ([&] (const EngineCommand& c)
                        {
                            const auto w = c.scene >> 32;
                            const bool inOrder = w < writers && (c.scene & 0xFFFFFFFFu) == next[w];
                            disorder += inOrder ? 0 : 1;

                            if (w < writers)
                                next[w] = (c.scene & 0xFFFFFFFFu) + 1;
                        });
    };

    while (finished.load() < writers)
        drain();

    for (auto& t : threads)
        t.join();

    drain();

    EXPECT_EQ (disorder, 0u);

    for (const auto n : next)
        EXPECT_EQ (n, perWriter);
}

} // namespace
} // namespace morvane::test
