#pragma once

#include "app/controllers/ControllerData.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvane
{

/** The monitor panel ("console"): lists the latest whole messages that went out, newest first,
    with their time, channel, message and value, layer, output and source (pad, loop, host,
    send, or "auto" for a note-off or a bend's centre that the output stage sent on its own);
    "clear" empties the list and "pause" holds it. The filter shows every layer or the current
    one, and "loops" off hides what loops play. For each output of the current layer, "send"
    sends its current value once more and "mute" keeps it from sending (run-time only, never
    stored).

    While the panel is shown the engine hands its messages over (MessageMonitor) and the list is
    refreshed every refreshMs; while it is hidden nothing is handed over or refreshed. Message
    thread.
*/
class MonitorController : private juce::Timer
{
public:
    static constexpr int refreshMs = 33;
    /** Messages kept for the filter to choose from. */
    static constexpr size_t keptMessages = 256;

    explicit MonitorController (ControllerData& data);
    ~MonitorController() override;

    /** Takes what the engine handed over and shows it (unless paused). The timer calls it. */
    void refresh();

    /** One message as a line of the list. */
    std::string describe (const MonitoredMessage& message) const;

    /** One message without its time: channel, message, layer, output, source, "muted". */
    static std::string row (const MonitoredMessage& message);

    /** Called with the row of every message that passes the filter as refresh() takes it (the
        renderer prints them). Optional.
    */
    std::function<void (const std::string&)> onRow;

private:
    void timerCallback() override { refresh(); }
    void shownChanged();
    void clear();
    void showLines();
    bool passes (const MonitoredMessage& message) const;

    ControllerData& data;
    const double startMs;
    std::vector<MonitoredMessage> taken;
    std::deque<MonitoredMessage> latest;  // newest first
    std::uint64_t dropped = 0;
    std::vector<std::unique_ptr<AbstractUI::ActionFunction>> reactions;
};

} // namespace morvane
