/*
 * Checks that EngineCommands hands commands to drain in push order. It also checks that a push
 * into a full ring returns false, and that draining frees every slot for reuse over several
 * rounds.
 */
#include "app/engine/EngineCommands.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::test
{
namespace
{

// Keeps only each drained command's scene field, in the order drain hands them over.
std::vector<std::uint64_t> drainScenes (EngineCommands& commands)
{
    std::vector<std::uint64_t> scenes;
    commands.drain ([&] (const EngineCommand& c) { scenes.push_back (c.scene); });
    return scenes;
}

TEST (EngineCommands, ArriveInOrderAndAFullRingRefusesUntilTheEngineTakesThem)
{
    EngineCommands commands;
    EXPECT_TRUE (drainScenes (commands).empty());

    // Around the ring more than once, so slots are handed back and reused.
    for (std::uint64_t round = 0; round < 3; ++round)
    {
        for (std::uint64_t i = 0; i < EngineCommands::capacity; ++i)
            EXPECT_TRUE (commands.push ({ EngineCommand::Kind::cancel, round * 1000 + i }));

        EXPECT_FALSE (commands.push ({ EngineCommand::Kind::jump, 0 })) << "full";

        const auto scenes = drainScenes (commands);
        ASSERT_EQ (scenes.size(), EngineCommands::capacity);

        for (std::uint64_t i = 0; i < scenes.size(); ++i)
            EXPECT_EQ (scenes[i], round * 1000 + i);
    }

    EXPECT_TRUE (drainScenes (commands).empty());
}

} // namespace
} // namespace morvane::test
