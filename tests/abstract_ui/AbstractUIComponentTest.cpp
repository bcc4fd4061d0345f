/*
 * Tests how AbstractUIComponent turns mouse events and numbered hit sources into a view's hits,
 * and how it mirrors a view tree as child components. Positions are fractions of the component's
 * size and are not clamped: a click at 50, 25 in a 200 x 100 component gives 0.25, 0.25.
 * RecordingView logs every callback in order so a test can compare the whole sequence.
 */
#include "abstract_ui/LineLayoutViews.h"
#include "abstract_ui/ViewRendering.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    /** A view that records every hit callback as text and the hits themselves. */
    struct RecordingView : ViewBase
    {
        RecordingView()
        {
            onViewChanged = [this] { events.push_back ("changed"); };
            onHitDown = [this] (const Hit& h) { record ("down", h); };
            onHitChange = [this] (const Hit& h) { record ("drag", h); };
            onHitUp = [this] (const Hit& h) {
                record ("up", h);
                // Records whether the view still lists the hit while its up callback runs.
                heldDuringUp = hasHit (h.id);
            };
            onHitDouble = [this] (const Hit& h) { record ("double", h); };
        }

        void record (const std::string& what, const Hit& h)
        {
            events.push_back (what + std::to_string (h.id));
            received.push_back (h);
        }

        std::vector<std::string> events;
        std::vector<Hit> received;
        bool heldDuringUp = true;
    };

    juce::MouseEvent mouseEventAt (juce::Component& c, float x, float y)
    {
        const auto now = juce::Time::getCurrentTime();
        // Builds an undragged single click at x, y, with the component as both the event's
        // component and its originator.
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 { x, y },
                 {},
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY,
                 &c,
                 &c,
                 now,
                 { x, y },
                 now,
                 1,
                 false };
    }

    void expectHit (const Hit& h, std::uint64_t id, float x, float y, float startX, float startY)
    {
        EXPECT_EQ (h.id, id);
        EXPECT_FLOAT_EQ (h.x, x);
        EXPECT_FLOAT_EQ (h.y, y);
        EXPECT_FLOAT_EQ (h.startX, startX);
        EXPECT_FLOAT_EQ (h.startY, startY);
    }
} // namespace

TEST (ComponentHits, AClickWithoutMovementReportsTheSameContactTwice)
{
    RecordingView view;
    test::AttachedView attached (view, 200, 100);

    attached.component.mouseDown (mouseEventAt (attached.component, 50, 25));
    EXPECT_TRUE (view.hasHit (1));
    attached.component.mouseUp (mouseEventAt (attached.component, 50, 25));

    // Each hit callback comes after a "changed" notice, and the mouse always reports as source 1.
    EXPECT_EQ (view.events, (std::vector<std::string> { "changed", "down1", "changed", "up1" }));
    expectHit (view.received.at (0), 1, 0.25f, 0.25f, 0.25f, 0.25f);
    expectHit (view.received.at (1), 1, 0.25f, 0.25f, 0.25f, 0.25f);
    // The hit is already removed when onHitUp runs.
    EXPECT_FALSE (view.heldDuringUp);
    EXPECT_FALSE (view.isHit());
}

TEST (ComponentHits, TwoSourcesAreTrackedIndependently)
{
    RecordingView view;
    test::AttachedView attached (view, 100, 100);

    attached.component.hitDown (1, { 10, 10 });
    attached.component.hitDown (2, { 90, 90 });
    attached.component.hitDrag (2, { 80, 70 });
    attached.component.hitUp (1, { 10, 10 });

    ASSERT_TRUE (view.hasHit (2));
    // 80 / 100 and 70 / 100 give 0.8 and 0.7. The start stays at 0.9, 0.9, where source 2 went
    // down, and releasing source 1 leaves it untouched.
    expectHit (view.getMutableHit (2), 2, 0.8f, 0.7f, 0.9f, 0.9f);
    EXPECT_FALSE (view.hasHit (1));
}

TEST (ComponentHits, ADragBeyondTheComponentLeavesZeroToOne)
{
    RecordingView view;
    test::AttachedView attached (view, 100, 50);

    attached.component.hitDown (1, { 50, 25 });
    attached.component.hitDrag (1, { 150, -25 });

    // 150 / 100 = 1.5 and -25 / 50 = -0.5: positions outside the component pass through as they
    // are.
    expectHit (view.received.back(), 1, 1.5f, -0.5f, 0.5f, 0.5f);
}

TEST (ComponentHits, DragAndReleaseOfAnUnknownSourceAreIgnored)
{
    RecordingView view;
    test::AttachedView attached (view, 100, 50);

    attached.component.hitDrag (3, { 50, 25 });
    attached.component.hitUp (3, { 50, 25 });

    // Without a down, neither call reaches the view, not even as a change notice.
    EXPECT_TRUE (view.events.empty());
}

TEST (ComponentHits, ADoubleClickIsReportedWithoutBeingHeld)
{
    RecordingView view;
    test::AttachedView attached (view, 100, 50);

    attached.component.mouseDoubleClick (mouseEventAt (attached.component, 20, 10));

    // 20 / 100 and 10 / 50 both give 0.2. The start is reported as 0, 0, and the view holds no hit
    // afterwards.
    expectHit (view.received.at (0), 1, 0.2f, 0.2f, 0.0f, 0.0f);
    EXPECT_FALSE (view.isHit());
}

TEST (ComponentHits, HoverFollowsEnterAndExit)
{
    ViewBase view;
    test::AttachedView attached (view, 10, 10);

    attached.component.mouseEnter (mouseEventAt (attached.component, 1, 1));
    EXPECT_TRUE (view.getHover());
    attached.component.mouseExit (mouseEventAt (attached.component, 1, 1));
    EXPECT_FALSE (view.getHover());
}

//==============================================================================
TEST (ComponentTree, FollowsTheViewTree)
{
    HorizontalLayoutView root;
    ViewBase first, second;
    root.addSubViewBase (first);
    root.pushLayoutValue (LayoutValue::Pixels (30.7f));
    test::AttachedView attached (root, 100, 40);

    ASSERT_EQ (attached.component.getNumChildComponents(), 1);
    // The 30.7-pixel frame shows as a component 30 pixels wide, while the view keeps its
    // fractional width.
    EXPECT_EQ (attached.component.getChildComponent (0)->getBounds(), juce::Rectangle<int> (0, 0, 30, 40));
    EXPECT_FLOAT_EQ (first.getFrame().width, 30.7f);

    // A subview added to a live component gets a visible component at once.
    root.addSubViewBase (second);
    root.pushLayoutValue ({});
    root.setLayoutValue (1, {});
    ASSERT_EQ (attached.component.getNumChildComponents(), 2);
    auto* secondComponent = attached.component.getChildComponent (1);
    EXPECT_TRUE (secondComponent->isVisible());
    // The empty layout value gives the second view what the first leaves: its frame runs from 30.7
    // over 69.3 pixels, which the component shows as x 30 and width 69.
    EXPECT_EQ (secondComponent->getBounds(), juce::Rectangle<int> (30, 0, 69, 40));

    root.removeSubViewBase (second);
    EXPECT_EQ (attached.component.getNumChildComponents(), 1);
    // Removing the view also drops its entry from the component's children map.
    EXPECT_EQ (attached.component.children.count (&second), 0u);
}

TEST (ComponentTree, ResizingTheRootLaysOutEveryViewOnce)
{
    VerticalLayoutView root;
    HorizontalLayoutView row;
    ViewBase leaf;
    root.addSubViewBase (row);
    root.pushLayoutValue ({});
    row.addSubViewBase (leaf);
    row.pushLayoutValue (LayoutValue::Pixels (10.5f));
    test::AttachedView attached (root, 100, 40);
    int leafFrames = 0;
    // Wraps the leaf's existing onResized so that its calls are counted while it still keeps the
    // leaf's component in step.
    const auto sync = leaf.onResized;
    leaf.onResized = [&] {
        ++leafFrames;
        sync();
    };

    attached.component.setBounds (0, 0, 200, 80);

    // One root resize reaches the nested leaf exactly once, and the leaf takes the root's new
    // height of 80.
    EXPECT_EQ (leafFrames, 1);
    EXPECT_FLOAT_EQ (leaf.getFrame().width, 10.5f);
    EXPECT_FLOAT_EQ (leaf.getFrame().height, 80.0f);
}

TEST (ComponentTree, FlagsDecideVisibilityAndClicks)
{
    ViewBase view;
    test::AttachedView attached (view, 10, 10);
    const auto clicks = [&] {
        bool self = false, children = false;
        attached.component.getInterceptsMouseClicks (self, children);
        // True only when the component accepts clicks both for itself and for its children.
        return self && children;
    };

    EXPECT_TRUE (clicks());
    view.setEnabled (false);
    // Disabling the view, or making it ignore hits, makes the component refuse clicks.
    EXPECT_FALSE (clicks());
    view.setEnabled (true);
    view.setIgnoringHit (true);
    EXPECT_FALSE (clicks());

    view.setVisible (false);
    EXPECT_FALSE (attached.component.isVisible());
}

TEST (ComponentTree, PaintsThroughTheViewsContext)
{
    ViewBase view;
    juce::Component* initialisedWith = nullptr;
    JUCEImplementation context;
    context.fnInit = [&] (juce::Component& c) { initialisedWith = &c; };
    context.fnPaint = [] (juce::Component&, juce::Graphics& g) { g.fillAll (juce::Colours::red); };
    // The context is set before attaching, so fnInit receives the component that the attachment
    // creates.
    view.setImplementationContext (context);

    test::AttachedView attached (view, 8, 8);

    EXPECT_EQ (initialisedWith, &attached.component);
    // The component's paint goes through the context's fnPaint, which fills the whole area red.
    EXPECT_TRUE (test::pixelIs (attached.render(), 4, 4, juce::Colours::red));
}

TEST (ComponentTree, ADestroyedComponentNoLongerHearsItsView)
{
    HorizontalLayoutView view;
    ViewBase child;

    {
        test::AttachedView attached (view, 10, 10);
    }

    // Once the attachment is gone, redraws, frame changes and subview changes on the view must not
    // reach the destroyed component; the test passes if none of these calls fails.
    view.redraw();
    view.setFrame ({ 0, 0, 20, 20 });
    view.addSubViewBase (child);
    view.removeSubViewBase (child);
    SUCCEED();
}

} // namespace AbstractUI
