#include "app/controllers/MonitorController.h"

#include "app/engine/EngineController.h"

#include <cstdio>

namespace morvane
{

namespace
{
    const char* const outputNames[] = { "X", "Y", "hit" };

    void flip (AbstractUI::ViewModel::Button& button) { button.on.set (! button.on.value); }

    void setText (AbstractUI::ViewModel::Label& label, const std::string& text)
    {
        if (label.text == text)
            return;

        label.text = text;
        label.changed.perform();
    }
} // namespace

MonitorController::MonitorController (ControllerData& d)
    : data (d), startMs (juce::Time::getMillisecondCounterHiRes())
{
    auto& m = data.viewModel.mainView;
    taken.reserve (MessageMonitor::capacity);

    const auto react = [this] (AbstractUI::Action& action, std::function<void()> fn)
    { reactions.push_back (std::make_unique<AbstractUI::SubscribeWithoutUpdateToActionFunction> (action, std::move (fn))); };

    react (m.consoleButton.released, [&m] { flip (m.consoleButton); });
    react (m.consoleButton.on.action, [this] { shownChanged(); });
    react (m.monitorClearButton.released, [this] { clear(); });
    react (m.monitorPauseButton.released, [&m] { flip (m.monitorPauseButton); });

    for (size_t output = 0; output < 3; ++output)
    {
        react (m.monitorSendButtons[output].released, [this, output] { data.monitor.sendRequested[output] = true; });
        react (m.monitorMuteButtons[output].released, [&m, output] { flip (m.monitorMuteButtons[output]); });
        react (m.monitorMuteButtons[output].on.action,
               [this, &m, output] { data.monitor.muted[output] = m.monitorMuteButtons[output].on.value; });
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
    const bool shown = data.viewModel.mainView.consoleButton.on.value;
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

    if (data.viewModel.mainView.monitorPauseButton.on.value)
        return;

    for (const auto& message : taken)
    {
        latest.push_front (message);

        if (latest.size() > ViewModel::MainView::monitorLines)
            latest.pop_back();
    }

    showLines();
}

void MonitorController::clear()
{
    taken.clear();
    data.monitor.takeInto (taken);
    latest.clear();
    dropped = 0;
    showLines();
}

void MonitorController::showLines()
{
    auto& m = data.viewModel.mainView;

    for (size_t line = 0; line < m.monitorMessageLines.size(); ++line)
        setText (m.monitorMessageLines[line], line < latest.size() ? describe (latest[line]) : std::string());

    setText (m.monitorDroppedLabel, dropped > 0 ? "dropped: " + std::to_string (dropped) : std::string());
}

std::string MonitorController::describe (const MonitoredMessage& message) const
{
    const auto& bytes = message.bytes;
    const auto layer = message.layer == EngineController::noLayer ? std::string ("-")
                                                                   : (message.layer == 0 ? std::string ("M") : std::to_string (message.layer));
    char what[32];

    switch (bytes[0] & 0xF0)
    {
        case 0xC0: std::snprintf (what, sizeof (what), "program %d", bytes[1]); break;
        case 0xD0: std::snprintf (what, sizeof (what), "pressure = %d", bytes[1]); break;
        case 0xE0: std::snprintf (what, sizeof (what), "bend = %d", bytes[1] | bytes[2] << 7); break;
        case 0x90: std::snprintf (what, sizeof (what), "note on %d = %d", bytes[1], bytes[2]); break;
        case 0x80: std::snprintf (what, sizeof (what), "note off %d", bytes[1]); break;
        default:   std::snprintf (what, sizeof (what), "cc %d = %d", bytes[1], bytes[2]); break;
    }

    char text[128];
    std::snprintf (text, sizeof (text), "%.3f s   ch %d   %s   layer %s %s%s", (message.time - startMs) / 1000.0,
                   (bytes[0] & 0x0F) + 1, what, layer.c_str(), outputNames[message.output % 3],
                   message.muted ? "   muted" : "");
    return text;
}

} // namespace morvane
