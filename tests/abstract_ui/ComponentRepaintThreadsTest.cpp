/*
 * Checks that changes made to ViewBase and widgets from other threads only queue work for the JUCE
 * message thread. Any number of repaint requests before a run of the dispatch loop become a single
 * repaint. Frame and visibility reach the component only when the loop runs. Jobs or changes that
 * race the component's destruction do nothing. RepaintCounter stands in as the component's cached
 * image, so each invalidate call counts as one repaint.
 */
#include "abstract_ui/ButtonView.h"
#include "abstract_ui/ViewRendering.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace AbstractUI
{

namespace
{
    /** Counts the repaints of the component it is installed on. */
    struct RepaintCounter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        // Returning true reports the invalidation as handled; each call counts one repaint.
        bool invalidateAll() override { return count(); }
        bool invalidate (const juce::Rectangle<int>&) override { return count(); }
        void releaseResources() override {}

        bool count()
        {
            ++repaints;
            return true;
        }

        int repaints = 0;
    };

    RepaintCounter& countRepaintsOf (juce::Component& component)
    {
        auto* counter = new RepaintCounter();
        // The component owns the counter, so the returned reference lasts as long as the attached
        // component.
        component.setCachedComponentImage (counter);  // the component owns it
        counter->repaints = 0;                        // installing it repaints once
        return *counter;
    }

    void onAnotherThread (const std::function<void()>& f)
    {
        std::thread worker (f);
        // Joining before returning means every request is queued before the test looks at the
        // counter.
        worker.join();
    }

    void runMessageLoop()
    {
        // Runs the message loop for 50 ms so that queued jobs execute on this thread.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
} // namespace

TEST (ComponentRepaintThreads, RequestsFromAnotherThreadBecomeOneRepaint)
{
    ViewBase view;
    test::AttachedView attached (view, 10, 10);
    auto& counter = countRepaintsOf (attached.component);

    onAnotherThread ([&] {
        view.redraw();
        view.redraw();
        view.redraw();
    });

    // The three redraws together queued one job, and nothing has repainted before the loop runs.
    EXPECT_EQ (counter.repaints, 0);
    runMessageLoop();
    EXPECT_EQ (counter.repaints, 1);

    // Once the job has run, the next request queues a new one.
    onAnotherThread ([&] { view.redraw(); });
    runMessageLoop();
    EXPECT_EQ (counter.repaints, 2);
}

TEST (ComponentRepaintThreads, AWidgetChangedOnAnotherThreadRepaintsOnce)
{
    ViewModel::Button model;
    View::Button button (model);
    test::AttachedView attached (button, 60, 30);
    auto& counter = countRepaintsOf (attached.component);

    onAnotherThread ([&] {
        // A value change, its perform and a title change on one thread still add up to one
        // repaint.
        model.on.value = true;
        model.on.action.perform();
        model.titleChanged.perform();
    });
    runMessageLoop();

    EXPECT_EQ (counter.repaints, 1);
}

TEST (ComponentRepaintThreads, BoundsFromAnotherThreadAreAppliedOnTheMessageThread)
{
    ViewBase view;
    test::AttachedView attached (view, 10, 10);

    onAnotherThread ([&] {
        view.setFrame ({ 5.9f, 1, 20.5f, 30 });
        view.setVisible (false);
    });

    EXPECT_EQ (attached.component.getBounds(), juce::Rectangle<int> (0, 0, 10, 10));
    runMessageLoop();
    // The fractional frame is truncated: x 5.9 becomes 5, width 20.5 becomes 20.
    EXPECT_EQ (attached.component.getBounds(), juce::Rectangle<int> (5, 1, 20, 30));
    EXPECT_FALSE (attached.component.isVisible());
}

TEST (ComponentRepaintThreads, ChangesWhileTheComponentIsDestroyedReachNothing)
{
    ViewModel::Button model;
    View::Button button (model);
    auto attached = std::make_unique<test::AttachedView> (button, 60, 30);
    std::atomic<bool> stop { false };

    std::thread changer ([&] {
        while (! stop)
            model.titleChanged.perform();
    });

    runMessageLoop();
    // The component is destroyed while the other thread is still performing titleChanged; the test
    // passes if it reaches its end.
    attached.reset();
    stop = true;
    changer.join();
    runMessageLoop();
    SUCCEED();
}

TEST (ComponentRepaintThreads, JobsQueuedForADestroyedComponentDoNothing)
{
    ViewBase view;
    auto attached = std::make_unique<test::AttachedView> (view, 10, 10);

    onAnotherThread ([&] {
        view.redraw();
        view.setFrame ({ 0, 0, 5, 5 });
    });
    // The component dies after the jobs were queued but before the loop runs them, so they must
    // find nothing to change.
    attached.reset();

    runMessageLoop();
    SUCCEED();
}

} // namespace AbstractUI
