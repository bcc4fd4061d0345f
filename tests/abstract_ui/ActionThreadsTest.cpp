/*
 * Stresses Action and FloatVectorValue across threads. One thread performs an action in a loop
 * while two others keep subscribing and unsubscribing functions to it. A subscriber held for the
 * whole test must run exactly once per perform, and the subscription lists must end at their
 * starting size. A second test reads a vector under the value's lock while another thread rewrites
 * it, and requires every read to see a whole write.
 */
#include "abstract_ui/Values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace AbstractUI
{

TEST (ActionThreads, PerformRacesSubscribeAndUnsubscribe)
{
    constexpr int minimumPerforms = 2000;
    constexpr int churnsPerThread = 2000;
    constexpr int churnThreads = 2;

    Action action;
    std::atomic<int> lifelongCalls { 0 }, churnCalls { 0 }, performs { 0 }, churnersDone { 0 };
    // Subscribed for the whole test without an initial run, so its count must equal performs
    // exactly.
    SubscribeWithoutUpdateToActionFunction lifelong (action, [&] { ++lifelongCalls; });

    // Keeps performing until both churners are done, so that every churn overlaps performs.
    std::thread performer ([&]
    {
        // Runs at least minimumPerforms times, then keeps going until churnersDone reaches
        // churnThreads.
        for (int i = 0; i < minimumPerforms || churnersDone < churnThreads; ++i)
        {
            action.perform();
            ++performs;
        }
    });

    const auto churn = [&]
    {
        const auto count = [&] { ++churnCalls; };

        for (int i = 0; i < churnsPerThread; ++i)
        {
            // The three scoped functions unsubscribe when each iteration ends, so churning leaves
            // nothing subscribed. Of them, only updated and manual run on subscribing, which gives
            // the 2 per churn below.
            SubscribeActionFunction updated (action, count);
            SubscribeWithoutUpdateToActionFunction silent (action, count);
            ActionFunction manual (count);
            manual.subscribeTo (action);
            manual.unsubscribeFrom (action);
            silent.unsubscribeFrom (action);
            silent.subscribeWithoutUpdateTo (action);
        }

        ++churnersDone;
    };

    std::thread firstChurner (churn), secondChurner (churn);
    firstChurner.join();
    secondChurner.join();
    performer.join();

    EXPECT_EQ (lifelongCalls, performs);
    EXPECT_EQ (action.subscribers.size(), 1u);
    EXPECT_EQ (lifelong.subscriptions.size(), 1u);

    // Each churn runs two functions on subscribing; a perform calls at most three per churner.
    const int initialCalls = churnThreads * churnsPerThread * 2;
    EXPECT_GE (churnCalls, initialCalls);
    // During any perform a churner holds at most three subscriptions (updated, silent, manual), so
    // each perform adds at most 2 × 3 churn calls.
    EXPECT_LE (churnCalls, initialCalls + performs * churnThreads * 3);
}

TEST (ActionThreads, FloatVectorReadUnderLockSeesWholeWrites)
{
    constexpr int writes = 2000;

    FloatVectorValue value;
    value.set ({ 1.0f });
    std::atomic<bool> writing { true };
    int reads = 0, tornReads = 0;

    // Write k copies of k, so that a torn or stale-sized read shows.
    std::thread writer ([&]
    {
        for (int k = 1; k <= writes; ++k)
            value.set (std::vector<float> (static_cast<std::size_t> (k), static_cast<float> (k)));

        writing = false;
    });

    // Keeps reading until the writer is done and at least once, so the check never passes with
    // zero reads.
    while (writing || reads == 0)
    {
        const std::lock_guard<std::mutex> guard (value.lock);
        const auto& values = value.values;
        // Write k holds k copies of k, so a whole vector has every element equal to its size. For
        // example, {3,3,3} has size 3, while a mix such as {3,3} or {2,3,3} counts as torn.
        const auto size = static_cast<float> (values.size());
        const bool whole = ! values.empty()
                        && std::all_of (values.begin(), values.end(), [size] (float v) { return v == size; });

        tornReads += whole ? 0 : 1;
        ++reads;
    }

    writer.join();

    EXPECT_EQ (tornReads, 0);
    // The last write is k = writes, so the final vector holds writes copies of writes.
    EXPECT_EQ (value.copy(), std::vector<float> (writes, static_cast<float> (writes)));
}

} // namespace AbstractUI
