#pragma once

#include "abstract_ui/ButtonViewModel.h"
#include "abstract_ui/LabelViewModel.h"
#include "abstract_ui/NSwitchViewModel.h"
#include "abstract_ui/SliderViewModel.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace morvane::ViewModel
{

/** Settings the page view models give their widgets while they are built. */
namespace WidgetSettings
{
    /** A switch's selected index that matches no segment: none is drawn as selected. */
    constexpr std::uint64_t noSegment = std::numeric_limits<std::uint64_t>::max();

    inline void initSlider (AbstractUI::ViewModel::Slider& slider, float min, float max, float defaultValue,
                            std::string title)
    {
        slider.min = min;
        slider.max = max;
        slider.defaultValue = defaultValue;
        slider.title = std::move (title);
    }

    /** A label centred both ways. */
    inline void initLabel (AbstractUI::ViewModel::Label& label, std::string text, float fontSize)
    {
        label.text = std::move (text);
        label.fontSize = fontSize;
        label.horizontalAlignment = 1;
        label.verticalAlignment = 1;
    }

    /** Fills and frames the button in colour and writes its title in it while off. */
    inline void setCustomColours (AbstractUI::ViewModel::Button& button, const std::string& colour)
    {
        button.customColours = true;
        button.colour = colour;
        button.offTextColour = colour;
    }

    /** Moves the slider to value within its range and tells its views. A slider with an
        empty range keeps its position rather than dividing by zero.
    */
    inline void showValue (AbstractUI::ViewModel::Slider& slider, float value)
    {
        const auto range = slider.max - slider.min;

        if (range != 0.0f)
            slider.position = (value - slider.min) / range;

        slider.valueUpdate.perform();
    }

    /** Large step switches that show no segment as selected: they act on hits only. */
    inline void makeStepSwitch (AbstractUI::ViewModel::NSwitch& stepSwitch)
    {
        stepSwitch.selected = noSegment;
        stepSwitch.fontSize = 18.0f;
    }
} // namespace WidgetSettings

} // namespace morvane::ViewModel
