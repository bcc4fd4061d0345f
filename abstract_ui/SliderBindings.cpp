#include "abstract_ui/SliderBindings.h"

#include <cmath>

namespace AbstractUI::ViewModel
{

namespace
{
    float valueAtPosition (const Slider& slider)
    {
        // Separate statements, so that no fused multiply-add changes the rounding.
        const float range = slider.max - slider.min;
        const float offset = range * slider.position;
        return slider.min + offset;
    }

    /** Converting a negative, NaN or too large float to an integer is undefined: clamp first. */
    std::uint64_t truncateToUnsigned (float f)
    {
        const float twoToThe64 = 18446744073709551616.0f;

        if (! (f > 0.0f))
            return 0;

        return static_cast<std::uint64_t> (f < twoToThe64 ? f : std::nextafter (twoToThe64, 0.0f));
    }

    /** A slider without a range has no position for any value. */
    void showValue (Slider& slider, float value)
    {
        const float range = slider.max - slider.min;

        if (range == 0.0f)
            return;

        slider.position = (value - slider.min) / range;
        slider.valueUpdate.perform();
    }
} // namespace

Bind_SliderAtomic::Bind_SliderAtomic (AtomicFloatValue& boundValue, Slider& boundSlider)
    : value (boundValue),
      slider (boundSlider),
      sliderToValue ([this] { value.set (valueAtPosition (slider)); }),
      valueToSlider ([this] { showValue (slider, value.value.load()); })
{
    sliderToValue.subscribeWithoutUpdateTo (slider.valueSet);
    valueToSlider.subscribeTo (value.action);
}

Bind_SliderAtomicSizeT::Bind_SliderAtomicSizeT (AtomicSizeTValue& boundValue, Slider& boundSlider)
    : value (boundValue),
      slider (boundSlider),
      sliderToValue ([this] { value.set (truncateToUnsigned (valueAtPosition (slider))); }),
      valueToSlider ([this] { showValue (slider, static_cast<float> (value.value.load())); })
{
    sliderToValue.subscribeWithoutUpdateTo (slider.valueSet);
    valueToSlider.subscribeTo (value.action);
}

} // namespace AbstractUI::ViewModel
