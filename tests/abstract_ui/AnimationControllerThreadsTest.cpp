/*
 * Runs the real AnimationController service, reached through its singleton. The fixture inits it
 * before each test and shuts it down after. Tests poll until an animation completes on the service
 * thread, check that init twice and shutdown leave a single running flag, and check that an
 * AnimationBuilder stops its animation when destroyed. runningAnimations takes the controller's
 * lock because the service thread changes actions.
 */
#include "abstract_ui/AnimationBuilder.h"
#include "abstract_ui/AnimationController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace AbstractUI
{

namespace
{
    /** Starts the service for one test and stops it afterwards. */
    struct RunningService : testing::Test
    {
        void SetUp() override { controller.init(); }
        void TearDown() override { controller.shutdown(); }

        size_t runningAnimations()
        {
            const std::lock_guard<std::mutex> guard (controller.lock);
            return controller.actions.size();
        }

        AnimationController& controller = *AnimationController::instance();
    };

    using AnimationControllerThreads = RunningService;
} // namespace

TEST_F (AnimationControllerThreads, StepsAnAnimationToItsEnd)
{
    std::mutex recorded;
    std::vector<double> progress;
    std::atomic<int> completions { 0 };

    controller.start (
        [&] (double p) {
            const std::lock_guard<std::mutex> guard (recorded);
            progress.push_back (p);
        },
        0.08,
        [&] { ++completions; });

    // Polls for up to 200 × 10 ms, stopping early once the done callback has run.
    for (int i = 0; i < 200 && completions == 0; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    ASSERT_EQ (completions, 1);
    EXPECT_EQ (runningAnimations(), 0u);
    const std::lock_guard<std::mutex> guard (recorded);
    ASSERT_GE (progress.size(), 3u);
    EXPECT_TRUE (std::is_sorted (progress.begin(), progress.end()));
    // Progress must never go backwards, and the last frame reports exactly 1.0.
    EXPECT_EQ (progress.back(), 1.0);
}

TEST_F (AnimationControllerThreads, InitTwiceKeepsOneServiceAndShutdownStopsIt)
{
    // SetUp already called init; a second init must leave the service running rather than fail.
    controller.init();
    EXPECT_TRUE (controller.running);

    controller.shutdown();
    EXPECT_FALSE (controller.running);

    int completions = 0;
    // Once stopped, start returns token 0 and calls the done callback before returning, without
    // any frame.
    EXPECT_EQ (controller.start ([] (double) {}, 1.0, [&] { ++completions; }), 0u);
    EXPECT_EQ (completions, 1);
}

TEST_F (AnimationControllerThreads, BuilderJumpCompletesAndDestructionStops)
{
    std::atomic<int> completions { 0 };

    {
        // A duration of 60 keeps the animation running long enough for the checks before jump.
        AnimationBuilder animation (
            AnimationBuilder::Build().withDuration (60.0f).onDone ([&] { ++completions; }).result);
        animation.start();
        EXPECT_NE (animation.token, 0u);
        EXPECT_EQ (runningAnimations(), 1u);

        // jump completes the animation at once. Leaving the scope then destroys the builder, which
        // removes the entry without a second completion.
        animation.jump();
        EXPECT_EQ (completions, 1);
    }

    EXPECT_EQ (runningAnimations(), 0u);
    EXPECT_EQ (completions, 1);
}

} // namespace AbstractUI
