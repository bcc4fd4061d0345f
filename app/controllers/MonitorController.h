#pragma once

#include "app/controllers/ControllerData.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace morvane
{

/** The monitor panel ("console"): lists the latest messages that went out, newest first, with
    their time, channel, controller (or program), value, layer and output; "clear" empties the
    list and "pause" holds it. For each output of the current layer, "send" sends its current
    value once more and "mute" keeps it from sending (run-time only, never stored).

    While the panel is shown the engine hands its messages over (MessageMonitor) and the list is
    refreshed every refreshMs; while it is hidden nothing is handed over or refreshed. Message
    thread.
*/
class MonitorController : private juce::Timer
{
public:
    static constexpr int refreshMs = 33;

    explicit MonitorController (ControllerData& data);
    ~MonitorController() override;

    /** Takes what the engine handed over and shows it (unless paused). The timer calls it. */
    void refresh();

    /** One message as a line of the list. */
    std::string describe (const MonitoredMessage& message) const;

private:
    void timerCallback() override { refresh(); }
    void shownChanged();
    void clear();
    void showLines();

    ControllerData& data;
    const double startMs;
    std::vector<MonitoredMessage> taken;
    std::deque<MonitoredMessage> latest;  // newest first
    std::uint64_t dropped = 0;
    std::vector<std::unique_ptr<AbstractUI::ActionFunction>> reactions;
};

} // namespace morvane
