/*
 * Tests the bindings that keep a slider view model and an atomic value in step. Each binding maps
 * the value into the slider's normalised position using min and max, and maps a moved position
 * back to the value. withRange sets the range before a binding is built, because the binding
 * already reads it at construction. moveTo acts like a user drag. PerformCounter counts how often
 * an action fires, which shows whether a step notified its listeners.
 */
#include "abstract_ui/PerformCounter.h"
#include "abstract_ui/SliderBindings.h"

#include <gtest/gtest.h>

#include <limits>

namespace AbstractUI::ViewModel
{

namespace
{
    // Returns the same slider so the range can be set inline, inside a binding's constructor
    // arguments.
    Slider& withRange (Slider& slider, float min, float max)
    {
        slider.min = min;
        slider.max = max;
        return slider;
    }

    // Fires both change actions after moving, as a drag would, so a binding that reacts to either
    // one sees the new position.
    void moveTo (Slider& slider, float position)
    {
        slider.position = position;
        slider.valueChanged.perform();
        slider.valueSet.perform();
    }
} // namespace

TEST (SliderViewModel, DefaultsFormatValuesWithSixDecimals)
{
    const Slider slider;

    EXPECT_EQ (slider.fnStringValue (0.5f), "0.500000");
    EXPECT_EQ (slider.fontSize, 12u);
    EXPECT_TRUE (slider.enabled);
}

//==============================================================================
TEST (SliderAtomic, ConstructionShowsTheValue)
{
    Slider slider;
    AtomicFloatValue value;
    value.value = 1.0f;
    PerformCounter updates (slider.valueUpdate);

    // The position is (value - min) / (max - min): (1 - -1) / 4 = 0.5. The binding announces it
    // once through valueUpdate.
    Bind_SliderAtomic binding (value, withRange (slider, -1.0f, 3.0f));

    EXPECT_FLOAT_EQ (slider.position, 0.5f);
    EXPECT_EQ (updates.count, 1);
}

TEST (SliderAtomic, PositionSetsTheValue)
{
    Slider slider;
    AtomicFloatValue value;
    Bind_SliderAtomic binding (value, withRange (slider, -1.0f, 3.0f));
    PerformCounter valueChanges (value.action);

    // The value is min + position * (max - min): -1 + 0.25 * 4 = 0. One action fires on the value.
    moveTo (slider, 0.25f);

    EXPECT_FLOAT_EQ (value.value, 0.0f);
    EXPECT_EQ (valueChanges.count, 1);
}

TEST (SliderAtomic, ValueSetsThePositionWithoutClamping)
{
    Slider slider;
    AtomicFloatValue value;
    Bind_SliderAtomic binding (value, withRange (slider, -1.0f, 3.0f));
    PerformCounter updates (slider.valueUpdate);

    // (2 + 1) / 4 = 0.75, 5 gives 6 / 4 = 1.5 and -3 gives -2 / 4 = -0.5, so values outside the
    // range leave the position outside 0..1.
    value.set (2.0f);
    EXPECT_FLOAT_EQ (slider.position, 0.75f);

    value.set (5.0f);
    EXPECT_FLOAT_EQ (slider.position, 1.5f);

    value.set (-3.0f);
    EXPECT_FLOAT_EQ (slider.position, -0.5f);

    EXPECT_EQ (updates.count, 3);
}

TEST (SliderAtomic, EmptyRangeLeavesThePositionAlone)
{
    Slider slider;
    slider.position = 0.3f;
    AtomicFloatValue value;
    PerformCounter updates (slider.valueUpdate);

    // With min equal to max there is no span to divide by, so the position stays at 0.3 and no
    // update fires. The reverse direction still yields 2 + 0.9 * 0 = 2.
    Bind_SliderAtomic binding (value, withRange (slider, 2.0f, 2.0f));
    value.set (7.0f);

    EXPECT_FLOAT_EQ (slider.position, 0.3f);
    EXPECT_EQ (updates.count, 0);

    moveTo (slider, 0.9f);
    EXPECT_FLOAT_EQ (value.value, 2.0f);
}

//==============================================================================
TEST (SliderAtomicSizeT, ValueSetsThePosition)
{
    Slider slider;
    AtomicSizeTValue value;
    value.value = 4;

    // 4 / 16 = 0.25 at construction, then 12 / 16 = 0.75 after the set.
    Bind_SliderAtomicSizeT binding (value, withRange (slider, 0.0f, 16.0f));
    EXPECT_FLOAT_EQ (slider.position, 0.25f);

    value.set (12);
    EXPECT_FLOAT_EQ (slider.position, 0.75f);
}

TEST (SliderAtomicSizeT, PositionSetsTheValueClampedAndTruncated)
{
    struct Case
    {
        float min, max, position;
        std::uint64_t expected;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();

    // Each value is min + position * (max - min), clamped at zero and truncated toward zero. 0.99
    // * 16 = 15.84 gives 15. -0.5 * 16 = -8 and -16 + 0.25 * 32 = -8 both give 0, and NaN gives 0.
    // A result of 1e30 is held at the largest float below 2^64. 1e19, above 2^63, converts without
    // losing its top bit.
    const Case cases[] {
        { 0.0f, 16.0f, 0.99f, 15 },
        { 0.0f, 16.0f, 0.5f, 8 },
        { 0.0f, 16.0f, -0.5f, 0 },
        { -16.0f, 16.0f, 0.25f, 0 },
        { 0.0f, 16.0f, nan, 0 },
        { 0.0f, 1.0e30f, 1.0f, 18446742974197923840u },  // the largest float below 2^64
        { 0.0f, 1.0e19f, 1.0f, 9999999980506447872u },   // 1e19 as a float, above 2^63
    };

    for (const auto& c : cases)
    {
        // Labels any failure with the case's inputs, because every case runs inside this one test.
        SCOPED_TRACE (testing::Message() << "min " << c.min << ", max " << c.max << ", position " << c.position);

        Slider slider;
        AtomicSizeTValue value;
        Bind_SliderAtomicSizeT binding (value, withRange (slider, c.min, c.max));
        PerformCounter valueChanges (value.action);

        moveTo (slider, c.position);

        EXPECT_EQ (value.value, c.expected);
        EXPECT_EQ (valueChanges.count, 1);
    }
}

} // namespace AbstractUI::ViewModel
