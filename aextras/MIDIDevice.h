#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace AExtras
{

/** A MIDI output device as the system reports it. */
struct MIDIDeviceInfo
{
    std::string name;
    std::string identifier;
};

/** An opened MIDI output device: the port's virtual source or an external destination.
    Closed when destroyed.
*/
class MIDIDevice
{
public:
    virtual ~MIDIDevice() = default;

    virtual std::string getName() const = 0;
    virtual std::string getIdentifier() const = 0;
    /** Sends at once, after what was sent before it. Called on the audio thread in standalone
        operation: once the background thread runs, this neither allocates nor waits.
    */
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    /** Sends at that value of juce::Time::getMillisecondCounterHiRes(), or at once when it is
        past, after what was sent before it; the same thread rules as sendMessageNow.
    */
    virtual void sendMessageAt (const juce::MidiMessage& message, double millisecondCounter) = 0;
    /** Starts the thread that sends at the messages' times; until then messages go at once. */
    virtual void startBackgroundThread() = 0;
};

/** Where a port's devices come from: the system's MIDI services, or a fake in tests. */
class MIDIDeviceProvider
{
public:
    virtual ~MIDIDeviceProvider() = default;

    /** The output devices (destinations) the system offers, in its order. */
    virtual std::vector<MIDIDeviceInfo> availableDevices() = 0;
    /** The device with that identifier, or null when it cannot be opened. */
    virtual std::unique_ptr<MIDIDevice> openDevice (const std::string& identifier) = 0;
    /** A new virtual source other programs see as a MIDI input, or null when it cannot be made. */
    virtual std::unique_ptr<MIDIDevice> createVirtualDevice (const std::string& name) = 0;
    /** Whether the system has MIDI services at all (on Linux: an ALSA sequencer). */
    virtual bool hasMIDISystem() = 0;
};

} // namespace AExtras
