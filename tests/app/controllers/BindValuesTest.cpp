/*
 * Typed tests of BindValues for bool, float and size atomic values. Each case binds the fixture's
 * two values and counts each value's action performs with PerformCounter. It checks that binding
 * copies nothing at first. It checks that a set on either side reaches the other with one perform
 * on each and no echo back. It checks that two bindings of one pair finish with bounded counts.
 */
#include "app/controllers/BindValues.h"

#include "abstract_ui/PerformCounter.h"
#include "abstract_ui/Values.h"

#include <gtest/gtest.h>

namespace morvane
{

namespace
{
    using AbstractUI::PerformCounter;

    /** Two values, different from each other and from the type's default. */
    template <typename Value>
    struct Samples;

    template <>
    struct Samples<AbstractUI::AtomicBoolValue>
    {
        static constexpr bool first = true, second = false;
    };

    template <>
    struct Samples<AbstractUI::AtomicFloatValue>
    {
        static constexpr float first = 0.25f, second = -3.5f;
    };

    template <>
    struct Samples<AbstractUI::AtomicSizeTValue>
    {
        // second sets the top bit of a 64-bit word, so the test needs the value's full width to
        // round-trip.
        static constexpr std::uint64_t first = 7, second = 9223372036854775809u;
    };
} // namespace

template <typename Value>
class BindValuesTest : public testing::Test
{
protected:
    using Sample = Samples<Value>;

    Value valueA, valueB;
};

using BoundValueTypes = testing::Types<AbstractUI::AtomicBoolValue, AbstractUI::AtomicFloatValue, AbstractUI::AtomicSizeTValue>;
TYPED_TEST_SUITE (BindValuesTest, BoundValueTypes);

TYPED_TEST (BindValuesTest, ConstructionCopiesNothing)
{
    auto& a = this->valueA;
    auto& b = this->valueB;
    a.value = TestFixture::Sample::first;
    PerformCounter aChanges (a.action), bChanges (b.action);

    BindValues<TypeParam> binding (a, b);

    // Construction leaves b at its default: binding copies only on later changes.
    EXPECT_NE (b.value, TestFixture::Sample::first);
    EXPECT_EQ (aChanges.count, 0);
    EXPECT_EQ (bChanges.count, 0);
}

TYPED_TEST (BindValuesTest, EachSideCopiesIntoTheOtherOnceWithoutEcho)
{
    auto& a = this->valueA;
    auto& b = this->valueB;
    BindValues<TypeParam> binding (a, b);
    PerformCounter aChanges (a.action), bChanges (b.action);

    a.set (TestFixture::Sample::first);
    EXPECT_EQ (b.value, TestFixture::Sample::first);
    EXPECT_EQ (aChanges.count, 1);
    // One perform on a from its own set and one on b from the copy. The copy did not bounce back
    // into a.
    EXPECT_EQ (bChanges.count, 1);

    b.set (TestFixture::Sample::second);
    EXPECT_EQ (a.value, TestFixture::Sample::second);
    EXPECT_EQ (aChanges.count, 2);
    EXPECT_EQ (bChanges.count, 2);
    // Once both sets return, the copy guard reports that no copy is in progress.
    EXPECT_FALSE (bindValuesCopying());
}

// While an editor is replaced, the old and the new one bind the same pair for a moment.
TYPED_TEST (BindValuesTest, TwoBindingsOfOnePairEachCopyOnceAndNeverDeadlock)
{
    auto& a = this->valueA;
    auto& b = this->valueB;
    BindValues<TypeParam> older (a, b), newer (a, b);
    PerformCounter aChanges (a.action), bChanges (b.action);

    b.set (TestFixture::Sample::first);
    EXPECT_EQ (a.value, TestFixture::Sample::first);
    a.set (TestFixture::Sample::second);
    EXPECT_EQ (b.value, TestFixture::Sample::second);
    // Each set performs once on its own side and twice on the other, once per binding: a 2 + 1 =
    // 3, b 1 + 2 = 3.
    EXPECT_EQ (aChanges.count, 3);
    EXPECT_EQ (bChanges.count, 3);
}

} // namespace morvane
