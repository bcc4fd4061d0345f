#pragma once

#include "aextras/RecordQueue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace AExtras
{

/** Sends MIDI messages at given times from a thread of its own, in the order they were queued.

    Times are juce::Time::getMillisecondCounterHiRes() values; a time already past sends as
    soon as the messages before it have gone. Queuing takes a short lock and neither allocates
    nor waits for sending (messages of up to eight bytes, which juce::MidiMessage holds in
    place), so the audio thread queues a block's messages at their sample positions. A full
    queue drops its oldest message.
*/
class MIDISendScheduler
{
public:
    using Send = std::function<void (const juce::MidiMessage&)>;

    /** send runs on the scheduler's thread only. */
    explicit MIDISendScheduler (Send send, size_t capacity = 4096);
    /** Stops the thread; messages already due are sent, those not yet due are dropped. */
    ~MIDISendScheduler();

    MIDISendScheduler (const MIDISendScheduler&) = delete;
    MIDISendScheduler& operator= (const MIDISendScheduler&) = delete;

    /** Any thread. */
    void sendAt (const juce::MidiMessage& message, double millisecondCounter);

private:
    struct Timed
    {
        double time = 0.0;
        juce::MidiMessage message;
    };

    void run();

    Send send;
    std::mutex lock;
    std::condition_variable queued;
    RecordQueue<Timed> messages;  // guarded by lock
    bool stopping = false;        // guarded by lock
    std::thread thread;
};

} // namespace AExtras
