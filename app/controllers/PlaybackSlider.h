#pragma once

#include "abstract_ui/ButtonViewModel.h"
#include "abstract_ui/SliderViewModel.h"
#include "abstract_ui/Values.h"
#include "app/controllers/MessageThreadRelay.h"

#include <string>

namespace morvane
{

/** One of the timing panel's playback sliders ("min", "max", "speed") on one of the scene's
    playback values. A move sets the value; the value shows on the slider from the message
    thread, whichever thread changed it (its automation plays on the audio thread); the reset
    button restores the default; while the slider is touched with its ">" on, the value's
    automation records. Built and destroyed on the message thread.
*/
class PlaybackSlider
{
public:
    struct Parts
    {
        AbstractUI::ViewModel::Slider& slider;
        AbstractUI::ViewModel::Button& resetButton;
        AbstractUI::AtomicFloatValue& value;
        AbstractUI::AtomicBoolValue& enable;  // the ">" switch
        AbstractUI::AtomicBoolValue& record;  // the automation's record flag
        std::string name;
        float defaultValue;
        bool asFactor;  // "2x" rather than "50%"
    };

    PlaybackSlider (MessageThreadRelays& relays, const Parts& parts);
    /** A recording still running ends here: nothing would end it later. */
    ~PlaybackSlider();

    PlaybackSlider (const PlaybackSlider&) = delete;
    PlaybackSlider& operator= (const PlaybackSlider&) = delete;

    /** The slider's title for a value, such as "min 25%" or "speed 1.5x". */
    static std::string titleFor (const std::string& name, float value, bool asFactor);

    Parts parts;
    MessageThreadRelay relay_show;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_move;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_value;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_reset;
    AbstractUI::ActionFunction update_record;  // on the slider's touch and on the ">" switch

private:
    void move();
    void show();
    void updateRecord();
};

} // namespace morvane
