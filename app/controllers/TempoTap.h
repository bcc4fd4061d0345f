#pragma once

#include "abstract_ui/Values.h"
#include "aextras/Timer.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace morvane
{

/** The tap-tempo counter: from the fourth tap of a series on, every tap sets the tempo to the
    mean of all the series' intervals. Intervals are measured with a clock; a background check
    in 33 ms steps ends a series after a pause of more than two seconds.
*/
class TempoTap
{
public:
    static constexpr int stepMs = 33;

    TempoTap();
    ~TempoTap();

    TempoTap (const TempoTap&) = delete;
    TempoTap& operator= (const TempoTap&) = delete;

    /** The button text: "tap" while idle, else the number of taps. Any thread. */
    std::string getText();

    /** One 33 ms step of the timeout check; the timer calls it, tests may too. Any thread. */
    void timeoutStep();

    std::string text = "tap";  // guarded by textLock
    std::mutex textLock;
    AbstractUI::Action textAction;   // performed after text changed, on the tap's or the timer's thread
    AbstractUI::AtomicFloatValue tempo;
    AbstractUI::Action tapAction;    // performing it is one tap
    AExtras::Timer timer;
    // The series: guarded by seriesLock, so that a tap and a timeout never interleave.
    std::uint64_t tapCount = 0;
    float elapsedMs = 0.0f;
    float timeoutMs = 2000.0f;
    std::vector<float> bpmList;
    double lastTapMs = 0.0;
    /** Milliseconds with sub-millisecond resolution; tests replace it before tapping. */
    std::function<double()> clock;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_tapAction;

private:
    void tap();
    void setText (std::string newText);

    std::mutex seriesLock;
};

} // namespace morvane
