/*
 * Tests the two-sided link between Action and ActionFunction. An action keeps a subscribers list,
 * and each function keeps subscriptions entries whose second member points back at an action. The
 * tests check that both sides stay in step through subscribing, unsubscribing, destruction in
 * either order, copying and moving. CountingFunction counts how often its callback runs.
 * subscribeTo runs the function once when it subscribes; subscribeWithoutUpdateTo does not.
 */
#include "abstract_ui/Action.h"

#include <gtest/gtest.h>

#include <memory>

namespace AbstractUI
{

namespace
{
    struct CountingFunction : ActionFunction
    {
        // The lambda captures this, so it bumps this object's calls. It can only run after
        // construction, when a subscribe call is made, so calls is already initialised by then.
        CountingFunction() : ActionFunction ([this] { ++calls; }) {}

        // Matches by pointer identity, so a copy of an action at another address does not count as
        // the same subscription.
        bool isSubscribedTo (const Action& action) const
        {
            for (const auto& entry : subscriptions)
                if (entry.second == &action)
                    return true;

            return false;
        }

        int calls = 0;
    };
} // namespace

TEST (Action, SubscribingTwiceLeavesOneEntry)
{
    Action action;
    CountingFunction function;

    // The second subscribe to the same action must add no entry on either side, or perform would
    // run the function twice.
    function.subscribeWithoutUpdateTo (action);
    function.subscribeWithoutUpdateTo (action);
    action.perform();

    EXPECT_EQ (action.subscribers.size(), 1u);
    EXPECT_EQ (function.subscriptions.size(), 1u);
    EXPECT_EQ (function.calls, 1);
}

TEST (Action, SubscribeToRunsOnceAndWithoutUpdateDoesNot)
{
    Action action;
    CountingFunction updated, notUpdated;

    // subscribeTo runs the function at once, so updated is at 1 before any perform, while
    // notUpdated stays at 0.
    updated.subscribeTo (action);
    notUpdated.subscribeWithoutUpdateTo (action);

    EXPECT_EQ (updated.calls, 1);
    EXPECT_EQ (notUpdated.calls, 0);

    action.perform();

    EXPECT_EQ (updated.calls, 2);
    EXPECT_EQ (notUpdated.calls, 1);
}

TEST (Action, SubscribeToListSkipsNullsAndRunsOncePerAction)
{
    Action first, second;
    CountingFunction function;

    // Null entries are skipped rather than subscribed: the two real actions give two calls and two
    // entries, not four.
    function.subscribeTo ({ &first, nullptr, &second, nullptr });

    EXPECT_EQ (function.calls, 2);
    EXPECT_TRUE (function.isSubscribedTo (first));
    EXPECT_TRUE (function.isSubscribedTo (second));
    EXPECT_EQ (function.subscriptions.size(), 2u);
}

TEST (Action, UnsubscribeFromEndsBothSides)
{
    Action action;
    CountingFunction function;
    function.subscribeWithoutUpdateTo (action);

    // Unsubscribing must clear the action's subscribers list as well as the function's
    // subscriptions, so the following perform reaches nothing.
    function.unsubscribeFrom (action);
    action.perform();

    EXPECT_TRUE (action.subscribers.empty());
    EXPECT_TRUE (function.subscriptions.empty());
    EXPECT_EQ (function.calls, 0);
}

TEST (Action, DestroyingTheActionFirstUnsubscribesItsFunctions)
{
    CountingFunction function;
    Action kept;
    function.subscribeWithoutUpdateTo (kept);

    {
        // When this action goes out of scope it removes its entry from the function. Only kept
        // remains, and the function holds no pointer to the dead action.
        Action destroyed;
        function.subscribeWithoutUpdateTo (destroyed);
    }

    EXPECT_EQ (function.subscriptions.size(), 1u);
    EXPECT_TRUE (function.isSubscribedTo (kept));

    kept.perform();
    EXPECT_EQ (function.calls, 1);
}

TEST (Action, DestroyingTheFunctionFirstUnsubscribesIt)
{
    Action action;
    CountingFunction kept;
    kept.subscribeWithoutUpdateTo (action);

    // Held in a unique_ptr so the function can die while the action lives, the opposite order from
    // the test above.
    auto destroyed = std::make_unique<CountingFunction>();
    destroyed->subscribeWithoutUpdateTo (action);
    destroyed.reset();

    EXPECT_EQ (action.subscribers.size(), 1u);
    action.perform();
    EXPECT_EQ (kept.calls, 1);
}

//==============================================================================
class ActionCopy : public testing::Test
{
protected:
    // Both functions subscribe to source without running, so every test starts with calls at 0 and
    // two subscribers on source.
    ActionCopy()
    {
        first.subscribeWithoutUpdateTo (source);
        second.subscribeWithoutUpdateTo (source);
    }

    void expectSubscribedOnlyTo (const Action& action)
    {
        for (const auto* function : { &first, &second })
        {
            EXPECT_EQ (function->subscriptions.size(), 1u);
            EXPECT_TRUE (function->isSubscribedTo (action));
        }
    }

    void expectCalls (int expected)
    {
        EXPECT_EQ (first.calls, expected);
        EXPECT_EQ (second.calls, expected);
    }

    CountingFunction first, second;
    Action source;
};

TEST_F (ActionCopy, CopyConstructionSubscribesBothToTheCopy)
{
    // Copying subscribes source's functions to the copy and runs each once. Source keeps them too,
    // so a perform on either action runs both functions.
    Action copy (source);
    expectCalls (1);

    copy.perform();
    expectCalls (2);

    source.perform();
    expectCalls (3);
}

TEST_F (ActionCopy, CopyAssignmentAddsToExistingSubscribers)
{
    Action target;
    CountingFunction existing;
    existing.subscribeWithoutUpdateTo (target);

    // Assignment adds source's subscribers to target's own instead of replacing them. That gives 1
    // existing plus 2 copied, 3 in all, and only the copied ones run on assignment.
    target = source;
    expectCalls (1);
    EXPECT_EQ (existing.calls, 0);

    target.perform();
    expectCalls (2);
    EXPECT_EQ (existing.calls, 1);
    EXPECT_EQ (target.subscribers.size(), 3u);
    EXPECT_EQ (source.subscribers.size(), 2u);
}

TEST_F (ActionCopy, MoveConstructionLeavesSubscribersOnTheTargetOnly)
{
    // Moving hands the subscriptions over: each function's only entry now points at target and
    // source is left empty. Each function still runs once, as it does on a copy.
    Action target (std::move (source));
    expectCalls (1);
    expectSubscribedOnlyTo (target);
    EXPECT_TRUE (source.subscribers.empty());

    target.perform();
    expectCalls (2);
}

TEST_F (ActionCopy, MoveAssignmentLeavesSubscribersOnTheTargetOnly)
{
    Action target;
    CountingFunction existing;
    existing.subscribeWithoutUpdateTo (target);

    // Move assignment keeps target's existing subscriber, which runs only on the later perform,
    // and takes over source's two, which run once on assigning.
    target = std::move (source);
    expectCalls (1);
    expectSubscribedOnlyTo (target);
    EXPECT_EQ (existing.calls, 0);

    target.perform();
    expectCalls (2);
    EXPECT_EQ (existing.calls, 1);
}

} // namespace AbstractUI
