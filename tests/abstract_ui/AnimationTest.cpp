/*
 * Drives AnimationController::Action step by step with chosen times, so the results depend on no
 * clock. Recorder collects each reported progress and counts completions. The controller tests
 * first shut the service down, then either call start or put actions into the map under its lock,
 * and drive tick and stop by hand.
 */
#include "abstract_ui/AnimationController.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    /** What one animation reported. */
    struct Recorder
    {
        std::function<void (double)> frame()
        {
            return [this] (double p) { progress.push_back (p); };
        }

        std::function<void()> done()
        {
            return [this] { ++completions; };
        }

        std::vector<double> progress;
        int completions = 0;
    };

    using Action = AnimationController::Action;
} // namespace

TEST (AnimationStep, ReportsProgressThenFinishesOnce)
{
    Recorder r;
    auto a = Action::Make (r.frame(), 100.0, r.done(), 1000.0);

    // Start 1000, duration 100. The step at 1050 gives (1050−1000)/100 = 0.5 and the one at 1100
    // gives 1.0. The next step reports 1.0 again and completes once, and later steps report
    // nothing. Only one of 999 and 1000 adds the leading 0.0.
    a.action (999.0);
    a.action (1000.0);
    a.action (1050.0);
    a.action (1100.0);
    a.action (1101.0);
    a.action (1200.0);

    EXPECT_EQ (r.progress, (std::vector<double> { 0.0, 0.5, 1.0, 1.0 }));
    EXPECT_EQ (r.completions, 1);
    EXPECT_EQ (a.state, Action::done);
}

TEST (AnimationStep, ZeroSecondsTakesTwoSteps)
{
    Recorder r;
    auto a = Action::Make (r.frame(), 0.0, r.done(), 1000.0);
    // A zero duration is raised to 0.1. The step at 1016 then reports a progress above 1 without
    // completing, and the second step reports 1.0 and completes.
    EXPECT_DOUBLE_EQ (a.duration, 0.1);

    a.action (1016.0);
    ASSERT_EQ (r.progress.size(), 1u);
    EXPECT_GT (r.progress[0], 1.0);
    EXPECT_EQ (r.completions, 0);

    a.action (1032.0);
    EXPECT_EQ (r.progress.back(), 1.0);
    EXPECT_EQ (r.completions, 1);
}

TEST (AnimationStep, TokensAreNewForEveryAction)
{
    // Tokens are above 0 and grow from one Make to the next; 0 is what start returns when it runs
    // nothing.
    const auto first = Action::Make ({}, 1.0, {}, 0.0);
    const auto second = Action::Make ({}, 1.0, {}, 0.0);

    EXPECT_GT (first.token, 0u);
    EXPECT_GT (second.token, first.token);
}

//==============================================================================
TEST (AnimationController, WhileNotRunningCompletesAtOnce)
{
    auto& controller = *AnimationController::instance();
    controller.shutdown();
    Recorder r;

    EXPECT_EQ (controller.start (r.frame(), 1.0, r.done()), 0u);
    EXPECT_EQ (r.completions, 1);
    EXPECT_TRUE (r.progress.empty());
}

TEST (AnimationController, TickForgetsFinishedAnimationsAndStopForgetsAny)
{
    auto& controller = *AnimationController::instance();
    controller.shutdown();
    Recorder finishing, stopped;
    const auto nowMs = 5000.0;

    {
        // Puts actions straight into the map, keyed by token, under the lock. start would complete
        // them at once, because the service is not running.
        const std::lock_guard<std::mutex> guard (controller.lock);
        auto a = Action::Make (finishing.frame(), 10.0, finishing.done(), nowMs);
        auto b = Action::Make (stopped.frame(), 1000.0, stopped.done(), nowMs);
        controller.actions.emplace (a.token, a);
        controller.actions.emplace (b.token, b);
    }

    // The first tick sets the start; at 5020 the 10-long animation is past its end, so it
    // completes and is removed while the 1000-long one remains.
    controller.tick (nowMs);
    controller.tick (nowMs + 20.0);
    EXPECT_EQ (finishing.completions, 1);
    EXPECT_EQ (controller.actions.size(), 1u);

    // An unknown token is ignored. A known one is removed without its done callback ever running.
    controller.stop (987654321);
    EXPECT_EQ (controller.actions.size(), 1u);
    controller.stop (controller.actions.begin()->first);
    EXPECT_TRUE (controller.actions.empty());
    EXPECT_EQ (stopped.completions, 0) << "stopping never completes";
}

} // namespace AbstractUI
