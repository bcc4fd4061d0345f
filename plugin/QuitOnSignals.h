#pragma once

#include <juce_events/juce_events.h>

#include <array>
#include <csignal>
#include <functional>

namespace morvane
{

/** Ends the standalone app through its normal quit (which stores the project) when SIGINT,
    SIGTERM or SIGHUP arrives: Ctrl-C, a kill, a closed terminal or a logout. The handler only
    sets a flag; the message thread notices it within pollMs and calls quit. One per process:
    signal handlers belong to the process, and only the standalone app installs them. The
    previous handlers come back when it goes.
*/
class QuitOnSignals : private juce::Timer
{
public:
    static constexpr std::array<int, 3> handledSignals { SIGINT, SIGTERM, SIGHUP };

    explicit QuitOnSignals (std::function<void()> quitToCall, int pollMs = 50);
    ~QuitOnSignals() override;

    QuitOnSignals (const QuitOnSignals&) = delete;
    QuitOnSignals& operator= (const QuitOnSignals&) = delete;

private:
    void timerCallback() override;

    std::function<void()> quit;
    std::array<struct sigaction, handledSignals.size()> previous {};
};

} // namespace morvane
