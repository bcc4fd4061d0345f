#include "aextras/MIDISendScheduler.h"

#include <chrono>

namespace AExtras
{

MIDISendScheduler::MIDISendScheduler (Send sendToUse, size_t capacity)
    : send (std::move (sendToUse)), messages (capacity), thread ([this] { run(); })
{
}

MIDISendScheduler::~MIDISendScheduler()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopping = true;
    }

    queued.notify_one();
    thread.join();
}

void MIDISendScheduler::sendAt (const juce::MidiMessage& message, double millisecondCounter)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        messages.push_back ({ millisecondCounter, message });
    }

    queued.notify_one();
}

void MIDISendScheduler::run()
{
    std::unique_lock<std::mutex> guard (lock);

    while (! stopping)
    {
        if (messages.empty())
        {
            queued.wait (guard);
            continue;
        }

        const auto wait = messages.front().time - juce::Time::getMillisecondCounterHiRes();

        if (wait > 0.0)
        {
            // A newer message cannot be due before this one: it waits behind it.
            queued.wait_for (guard, std::chrono::duration<double, std::milli> (wait));
            continue;
        }

        const auto message = messages.front().message;
        messages.pop_front();
        guard.unlock();
        send (message);
        guard.lock();
    }

    // What was due when the scheduler stopped still leaves (a note's end as its owner goes).
    const auto now = juce::Time::getMillisecondCounterHiRes();

    while (! messages.empty() && messages.front().time <= now)
    {
        send (messages.front().message);
        messages.pop_front();
    }
}

} // namespace AExtras
