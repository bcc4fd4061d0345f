/*
 * Tests bindings between actions and values. Bind_ToggleButtonAtomic flips an atomic bool on each
 * click and mirrors it into a display bool, also when the state changes elsewhere. The momentary
 * bindings set their target to one fixed value on every perform and leave the other value alone.
 * PerformCounter counts performs of a value's action, which separates real changes from writes
 * made directly to value.
 */
#include "abstract_ui/Bindings.h"
#include "abstract_ui/PerformCounter.h"

#include <gtest/gtest.h>

namespace AbstractUI
{

//==============================================================================
class ToggleButtonAtomic : public testing::Test
{
protected:
    Action click;
    AtomicBoolValue state;
    BoolValue display;
};

TEST_F (ToggleButtonAtomic, ConstructionMirrorsStateWithoutToggling)
{
    state.value = true;
    PerformCounter stateChanges (state.action), displayChanges (display.action);

    // Construction copies state into display, so display performs once, but it neither flips nor
    // performs state.
    Bind_ToggleButtonAtomic binding (click, state, display);

    EXPECT_TRUE (state.value);
    EXPECT_TRUE (display.value);
    EXPECT_EQ (stateChanges.count, 0);
    EXPECT_EQ (displayChanges.count, 1);
}

TEST_F (ToggleButtonAtomic, EachClickFlipsStateAndDisplayFollows)
{
    Bind_ToggleButtonAtomic binding (click, state, display);
    PerformCounter stateChanges (state.action), displayChanges (display.action);

    click.perform();
    EXPECT_TRUE (state.value);
    EXPECT_TRUE (display.value);

    click.perform();
    EXPECT_FALSE (state.value);
    EXPECT_FALSE (display.value);

    EXPECT_EQ (stateChanges.count, 2);
    EXPECT_EQ (displayChanges.count, 2);
}

TEST_F (ToggleButtonAtomic, StateChangedElsewhereReachesDisplay)
{
    Bind_ToggleButtonAtomic binding (click, state, display);

    // A change made outside the binding reaches display through state's action. The click that
    // follows flips from this new true to false.
    state.set (true);
    EXPECT_TRUE (display.value);

    click.perform();
    EXPECT_FALSE (state.value);
    EXPECT_FALSE (display.value);
}

//==============================================================================
template <typename Case>
class MomentaryBinding : public testing::Test
{
protected:
    Action action;
    BoolValue target, other;
};

struct MomentaryOneCase
{
    using Binding = Bind_MomentaryOne;
    static constexpr bool sets = true;
};

struct MomentaryZeroCase
{
    using Binding = Bind_MomentaryZero;
    static constexpr bool sets = false;
};

using MomentaryCases = testing::Types<MomentaryOneCase, MomentaryZeroCase>;
// The same test runs for Bind_MomentaryOne, which sets true, and Bind_MomentaryZero, which sets
// false.
TYPED_TEST_SUITE (MomentaryBinding, MomentaryCases);

TYPED_TEST (MomentaryBinding, SetsTargetOnEachPerformAndNeverTouchesOther)
{
    constexpr bool sets = TypeParam::sets;
    this->target.value = ! sets;
    this->other.value = ! sets;
    PerformCounter targetChanges (this->target.action), otherChanges (this->other.action);

    // The binding takes other as well, but this test checks that it never writes or performs it.
    typename TypeParam::Binding binding (this->action, this->target, this->other);
    EXPECT_EQ (this->target.value, ! sets);
    EXPECT_EQ (targetChanges.count, 0);

    this->action.perform();
    EXPECT_EQ (this->target.value, sets);
    EXPECT_EQ (targetChanges.count, 1);

    // Resets target without a perform, so the next perform is a real change again and the count
    // reaches 2.
    this->target.value = ! sets;
    this->action.perform();
    EXPECT_EQ (this->target.value, sets);
    EXPECT_EQ (targetChanges.count, 2);

    EXPECT_EQ (this->other.value, ! sets);
    EXPECT_EQ (otherChanges.count, 0);
}

} // namespace AbstractUI
