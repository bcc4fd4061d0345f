/*
 * Installs one handler for every signal in handledSignals; the handler only stores the signal
 * number. The message thread's timer then takes that number and calls quit.
 */
#include "plugin/QuitOnSignals.h"

#include <atomic>

namespace morvane
{

namespace
{
    std::atomic<int> receivedSignal { 0 };
    static_assert (std::atomic<int>::is_always_lock_free, "set from a signal handler");

    void noteSignal (int signal) { receivedSignal.store (signal); }
} // namespace

QuitOnSignals::QuitOnSignals (std::function<void()> quitToCall, int pollMs) : quit (std::move (quitToCall))
{
    // Cleared first, so a signal noted under an earlier instance does not quit this one.
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset (&action.sa_mask);

    for (size_t i = 0; i < handledSignals.size(); ++i)
        sigaction (handledSignals[i], &action, &previous[i]);

    startTimer (pollMs);
}

QuitOnSignals::~QuitOnSignals()
{
    stopTimer();

    for (size_t i = 0; i < handledSignals.size(); ++i)
        sigaction (handledSignals[i], &previous[i], nullptr);
}

void QuitOnSignals::timerCallback()
{
    // exchange clears the flag, so each signal noted calls quit once.
    if (receivedSignal.exchange (0) != 0 && quit != nullptr)
        quit();
}

} // namespace morvane
