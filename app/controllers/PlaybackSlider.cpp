#include "app/controllers/PlaybackSlider.h"

#include <cmath>
#include <cstdio>

namespace morvane
{

PlaybackSlider::PlaybackSlider (MessageThreadRelays& relays, const Parts& p)
    : parts (p),
      relay_show (relays, [this] { show(); }),
      action_move (p.slider.valueSet, [this] { move(); }),
      update_value (p.value.action, [this] { relay_show.post(); }),
      action_reset (p.resetButton.released, [this] { parts.value.set (parts.defaultValue); }),
      update_record ([this] { updateRecord(); })
{
    update_record.subscribeWithoutUpdateTo (p.slider.touchChanged);
    update_record.subscribeWithoutUpdateTo (p.enable.action);
    show();
}

PlaybackSlider::~PlaybackSlider()
{
    if (parts.record.value)
        parts.record.set (false);
}

std::string PlaybackSlider::titleFor (const std::string& name, float value, bool asFactor)
{
    char text[32];

    if (! asFactor)
    {
        std::snprintf (text, sizeof (text), " %.0f%%", static_cast<double> (value) * 100.0);
        return name + text;
    }

    // Two decimals at most, without trailing zeros: "1x", "0.5x", "1.25x".
    std::snprintf (text, sizeof (text), " %.2f", static_cast<double> (value));
    std::string factor (text);

    if (factor.find ('.') != std::string::npos)
    {
        factor.erase (factor.find_last_not_of ('0') + 1);

        if (factor.back() == '.')
            factor.pop_back();
    }

    return name + factor + "x";
}

void PlaybackSlider::move()
{
    auto& slider = parts.slider;
    const float range = slider.max - slider.min;
    const float offset = range * slider.position;
    parts.value.set (slider.min + offset);
}

/** The position is left alone without a range or for a value that is no number. */
void PlaybackSlider::show()
{
    auto& slider = parts.slider;
    const float value = parts.value.value;
    const float range = slider.max - slider.min;

    if (range != 0.0f && std::isfinite (value))
        slider.position = (value - slider.min) / range;

    slider.title = titleFor (parts.name, value, parts.asFactor);
    slider.valueUpdate.perform();
    slider.appearanceChanged.perform();
}

/** Performed, so that the recorder starts a fresh recording on the message thread, and at the
    release plays what it took from its first point.
*/
void PlaybackSlider::updateRecord()
{
    const bool recording = parts.enable.value && parts.slider.touched;

    if (recording != parts.record.value)
        parts.record.set (recording);
}

} // namespace morvane
