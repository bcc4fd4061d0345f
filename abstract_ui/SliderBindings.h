#pragma once

#include "abstract_ui/SliderViewModel.h"
#include "abstract_ui/Values.h"

namespace AbstractUI::ViewModel
{

/** Maps a slider's position 0..1 onto value's range min..max and back. */
struct Bind_SliderAtomic
{
    Bind_SliderAtomic (AtomicFloatValue& boundValue, Slider& boundSlider);

    AtomicFloatValue& value;
    Slider& slider;
    ActionFunction sliderToValue;
    ActionFunction valueToSlider;
};

/** Bind_SliderAtomic for an integer value; positions map to values truncated toward zero. */
struct Bind_SliderAtomicSizeT
{
    Bind_SliderAtomicSizeT (AtomicSizeTValue& boundValue, Slider& boundSlider);

    AtomicSizeTValue& value;
    Slider& slider;
    ActionFunction sliderToValue;
    ActionFunction valueToSlider;
};

} // namespace AbstractUI::ViewModel
