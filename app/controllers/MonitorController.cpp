/*
 * Runs the monitor panel. The constructor ties the panel's controls to reactions, and shownChanged
 * attaches data.monitor and runs the timer only while the console button is both on and enabled.
 * On each tick, refresh drains the monitor into taken, prepends the messages to latest and passes
 * each filtered row to onRow, then showLines fills the lines with the newest messages that pass
 * the filter. clear forgets everything. passes is the one filter used by both onRow and the lines.
 */
#include "app/controllers/MonitorController.h"

#include <algorithm>
#include <cstdio>

namespace morvane
{

namespace
{
    // row indexes these with output % 3 and source % 5, so a value past the end wraps instead of
    // reading beyond the array.
    const char* const outputNames[] = { "X", "Y", "hit" };
    const char* const sourceNames[] = { "pad", "loop", "host", "send", "auto" };

    // Goes through set rather than assigning the value, the path that the reactions subscribed to
    // on.action below listen on.
    void flip (AbstractUI::ViewModel::Button& button) { button.on.set (! button.on.value); }

    void setText (AbstractUI::ViewModel::Label& label, const std::string& text)
    {
        // showLines calls this for every line on each tick, so returning early keeps changed from
        // firing when nothing moved.
        if (label.text == text)
            return;

        label.text = text;
        label.changed.perform();
    }

    /** The message and its whole value: "cc 19/51 14-bit 9823", "nrpn 300 = 8191". */
    std::string messageText (const MonitoredMessage& m)
    {
        char text[48];
        using Kind = MonitoredMessage::Kind;

        switch (m.kind)
        {
            case Kind::cc14:            std::snprintf (text, sizeof (text), "cc %d/%d 14-bit %d", m.number, m.number + 32, m.value); break;
            case Kind::nrpn:            std::snprintf (text, sizeof (text), "nrpn %d = %d", m.number, m.value); break;
            case Kind::pitchBend:       std::snprintf (text, sizeof (text), "bend = %d", m.value); break;
            case Kind::channelPressure: std::snprintf (text, sizeof (text), "pressure = %d", m.value); break;
            case Kind::noteOn:          std::snprintf (text, sizeof (text), "note on %d = %d", m.number, m.value); break;
            case Kind::noteOff:         std::snprintf (text, sizeof (text), "note off %d", m.number); break;
            case Kind::cc:              std::snprintf (text, sizeof (text), "cc %d = %d", m.number, m.value); break;
        }

        return text;
    }
} // namespace

// startMs is the origin for the times that describe prints. The reserve lets taken hold up to
// MessageMonitor::capacity messages without reallocating on each tick.
MonitorController::MonitorController (ControllerData& d)
    : data (d), startMs (juce::Time::getMillisecondCounterHiRes())
{
    auto& m = data.viewModel.mainView;
    taken.reserve (MessageMonitor::capacity);

    const auto react = [this] (AbstractUI::Action& action, std::function<void()> fn)
    { reactions.push_back (std::make_unique<AbstractUI::SubscribeWithoutUpdateToActionFunction> (action, std::move (fn))); };

    react (m.consoleButton.released, [&m] { flip (m.consoleButton); });
    // Both the on state and the enabled state feed shownChanged, since being shown needs the two
    // together.
    react (m.consoleButton.on.action, [this] { shownChanged(); });
    react (m.consoleButton.enabledChanged, [this] { shownChanged(); });
    react (m.monitorClearButton.released, [this] { clear(); });
    react (m.monitorPauseButton.released, [&m] { flip (m.monitorPauseButton); });
    react (m.monitorLoopsButton.released, [&m] { flip (m.monitorLoopsButton); });
    react (m.monitorLoopsButton.on.action, [this] { showLines(); });
    react (m.monitorLayerSwitch.hitUp, [&m]
           {
               if (m.monitorLayerSwitch.hitIndex < m.monitorLayerSwitch.options.size())
               {
                   m.monitorLayerSwitch.selected = m.monitorLayerSwitch.hitIndex;
                   m.monitorLayerSwitch.selectedChanged.perform();
               }
           });
    react (m.monitorLayerSwitch.selectedChanged, [this] { showLines(); });
    react (data.dataModel.main.performer.currentLayer.action, [this] { showLines(); });

    // One send reaction and one mute reaction per output; index is captured by value as the
    // command's output number.
    for (size_t output = 0; output < 3; ++output)
    {
        const auto index = (std::uint8_t) output;
        auto& mute = m.monitorMuteButtons[output];
        react (m.monitorSendButtons[output].released,
               [this, index] { data.engine.commands.push ({ EngineCommand::Kind::send, 0, index, false }); });
        react (mute.released, [&mute] { flip (mute); });
        react (mute.on.action,
               [this, &mute, index] { data.engine.commands.push ({ EngineCommand::Kind::mute, 0, index, mute.on.value }); });
    }

    shownChanged();
}

MonitorController::~MonitorController()
{
    stopTimer();
    data.monitor.attached = false;
}

void MonitorController::shownChanged()
{
    const auto& console = data.viewModel.mainView.consoleButton;
    // On but disabled counts as hidden: the monitor is detached and the timer stopped.
    const bool shown = console.on.value && console.enabled;
    data.monitor.attached = shown;

    if (shown)
        startTimer (refreshMs);
    else
        stopTimer();
}

void MonitorController::refresh()
{
    taken.clear();
    dropped += data.monitor.takeInto (taken);

    // A paused panel still drains the monitor, so nothing piles up, but it discards what it took
    // and leaves the lines as they were.
    if (data.viewModel.mainView.monitorPauseButton.on.value)
        return;

    for (const auto& message : taken)
    {
        // Each later message goes to the front, so after the loop the last one taken is the
        // newest; past 256 the oldest fall off the back.
        latest.push_front (message);

        if (latest.size() > keptMessages)
            latest.pop_back();

        if (onRow && passes (message))
            onRow (row (message));
    }

    showLines();
}

void MonitorController::clear()
{
    // Drains what the monitor already holds so it does not appear just after the clear; its
    // dropped count is discarded too.
    taken.clear();
    data.monitor.takeInto (taken);
    latest.clear();
    dropped = 0;
    showLines();
}

bool MonitorController::passes (const MonitoredMessage& message) const
{
    const auto& m = data.viewModel.mainView;

    if (! m.monitorLoopsButton.on.value && message.source == MonitoredMessage::Source::loop)
        return false;

    // Selection 0 shows every layer; any other selection compares with the current layer now, not
    // the layer when the message was sent.
    return m.monitorLayerSwitch.selected == 0 || message.layer == data.dataModel.main.performer.currentLayer.value;
}

void MonitorController::showLines()
{
    auto& m = data.viewModel.mainView;
    auto next = latest.begin();

    for (auto& line : m.monitorMessageLines)
    {
        // Each line continues after the previous match: with A passing, B failing and C passing,
        // line one shows A, line two shows C, and any lines left get empty text.
        next = std::find_if (next, latest.end(), [this] (const auto& message) { return passes (message); });
        setText (line, next != latest.end() ? describe (*next++) : std::string());
    }

    setText (m.monitorDroppedLabel, dropped > 0 ? "dropped: " + std::to_string (dropped) : std::string());
}

std::string MonitorController::describe (const MonitoredMessage& message) const
{
    char time[32];
    // Seconds since construction with three decimals: a message 1500 ms after startMs shows 1.500
    // s.
    std::snprintf (time, sizeof (time), "%.3f s   ", (message.time - startMs) / 1000.0);
    return time + row (message);
}

std::string MonitorController::row (const MonitoredMessage& message)
{
    const auto layer = message.layer == 0 ? std::string ("M") : std::to_string (message.layer);
    return "ch " + std::to_string (message.channel) + "   " + messageText (message) + "   layer " + layer + " "
           + outputNames[message.output % 3] + "   " + sourceNames[(size_t) message.source % 5] + (message.muted ? "   muted" : "");
}

} // namespace morvane
