/*
 * Tests ViewBase's bookkeeping without drawing anything. It covers active hits kept one per id,
 * fixed error texts when asking for a hit that is absent, and sub-view callbacks arriving in
 * order. It also checks that onResized fires after each frame or flag setter, and that the
 * implementation context is stored before onContextInit fires. expectErrorText compares the whole
 * message, so any change of wording fails a test.
 */
#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/ViewBase.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

namespace
{
    // Sets only id and x; x tells apart two hits added with the same id.
    Hit hitWithId (std::uint64_t id, float x = 0.5f)
    {
        Hit hit;
        hit.id = id;
        hit.x = x;
        return hit;
    }

    /** Runs f, expecting a runtime error with exactly the given text. */
    template <typename Function>
    void expectErrorText (Function&& f, const std::string& text)
    {
        // Any exception of another type is not caught here, so gtest reports it as an uncaught
        // exception in the test.
        try
        {
            f();
            ADD_FAILURE() << "no error thrown";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ (e.what(), text);
        }
    }
} // namespace

// Adding id 1 twice keeps two entries and the later x, 0.3. Removing id 2 a second time is allowed
// and changes nothing.
TEST (ViewBaseHits, AreKeptByIdAndReplacedInPlace)
{
    ViewBase view;
    EXPECT_FALSE (view.isHit());

    view.addHit (hitWithId (1, 0.1f));
    view.addHit (hitWithId (2));
    view.addHit (hitWithId (1, 0.3f));

    EXPECT_EQ (view.hits.size(), 2u);
    EXPECT_FLOAT_EQ (view.getMutableHit (1).x, 0.3f);

    view.getMutableHit (2).x = 0.9f;
    view.removeHit (1);
    EXPECT_FLOAT_EQ (view.getFirstHit().x, 0.9f);

    view.removeHit (2);
    view.removeHit (2);
    EXPECT_FALSE (view.isHit());
}

TEST (ViewBaseHits, AskingForAContactThatIsNotDownThrows)
{
    ViewBase view;
    view.addHit (hitWithId (1));

    EXPECT_FALSE (view.hasHit (2));
    // Only id 1 is down, so asking for 2 throws rather than adding a hit.
    expectErrorText ([&] { view.getMutableHit (2); }, "AbstractUI Error: getMutableHit() bad call");

    view.removeHit (1);
    expectErrorText ([&] { view.getFirstHit(); }, "AbstractUI Error: getFirstHit() bad call");
}

TEST (ViewBase, TreeChangesReachTheCallbacksInOrder)
{
    ViewBase parent, a, b;
    std::vector<std::string> events;
    parent.onSubViewBaseAdded = [&] (ViewBase& v) { events.push_back (&v == &a ? "+a" : "+b"); };
    parent.onSubViewBaseRemoved = [&] (ViewBase& v) { events.push_back (&v == &a ? "-a" : "-b"); };

    parent.addSubViewBase (a);
    parent.addSubViewBase (b);
    parent.removeSubViewBase (a);
    EXPECT_EQ (parent.getSubViewBases(), std::vector<ViewBase*> { &b });

    parent.addSubViewBase (a);
    // a was added again after b, so the list is [b, a]; removing everything reports -b then -a, in
    // list order.
    parent.removeAllSubviewBases();

    EXPECT_EQ (events, (std::vector<std::string> { "+a", "+b", "-a", "+a", "-b", "-a" }));
    EXPECT_TRUE (parent.getSubViewBases().empty());
}

// Each of the four setters fires onResized once, including those that change only a flag.
TEST (ViewBase, EveryFlagOrFrameChangeCallsOnResized)
{
    ViewBase view;
    int calls = 0;
    view.onResized = [&] { ++calls; };

    view.setFrame ({ 1, 2, 3, 4 });
    view.setVisible (false);
    view.setEnabled (false);
    view.setIgnoringHit (true);

    EXPECT_EQ (calls, 4);
    EXPECT_FLOAT_EQ (view.getFrame().height, 4.0f);
    EXPECT_FALSE (view.isVisible() || view.isEnabled());
    EXPECT_TRUE (view.isIgnoringHit());
}

TEST (ViewBase, ImplementationContextIsStoredThenAnnounced)
{
    ViewBase view;
    bool initialised = false;
    bool announcedAfterStore = false;
    // holds is checked inside the callback, so a true result proves the context was stored before
    // onContextInit ran.
    view.onContextInit = [&] { announcedAfterStore = view.implementation.holds<JUCEImplementation>(); };

    EXPECT_FALSE (view.implementation.holds<JUCEImplementation>());
    expectErrorText ([&] { view.implementation.get<JUCEImplementation>(); }, "bad type requested");

    JUCEImplementation context;
    context.fnInit = [&] (juce::Component&) { initialised = true; };
    view.setImplementationContext (context);

    juce::Component component;
    view.implementation.get<JUCEImplementation>().fnInit (component);
    EXPECT_TRUE (announcedAfterStore);
    EXPECT_TRUE (initialised);
    // get of a type other than the stored one throws the same text as get before anything was
    // stored.
    expectErrorText ([&] { view.implementation.get<int>(); }, "bad type requested");
}

} // namespace AbstractUI
