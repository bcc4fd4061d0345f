#pragma once

#include "aextras/MIDIDevice.h"
#include "aextras/MIDISendScheduler.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace AExtras
{

/** A juce::MidiOutput as a port's device. Once started, every message leaves from the device's
    own scheduler thread, in order and at its time.
*/
class JUCEMIDIDevice : public MIDIDevice
{
public:
    explicit JUCEMIDIDevice (std::unique_ptr<juce::MidiOutput> output);

    std::string getName() const override;
    std::string getIdentifier() const override;
    void sendMessageNow (const juce::MidiMessage& message) override;
    void sendMessageAt (const juce::MidiMessage& message, double millisecondCounter) override;
    /** Message thread, before anything sends on this device. */
    void startBackgroundThread() override;

    std::unique_ptr<juce::MidiOutput> output;
    std::unique_ptr<MIDISendScheduler> scheduler;  // after output: stops before it closes
};

/** The system's MIDI output devices through juce::MidiOutput. Where the system has no MIDI
    services (no ALSA sequencer), it lists nothing and opens or creates nothing.
*/
class JUCEMIDIDeviceProvider : public MIDIDeviceProvider
{
public:
    std::vector<MIDIDeviceInfo> availableDevices() override;
    std::unique_ptr<MIDIDevice> openDevice (const std::string& identifier) override;
    std::unique_ptr<MIDIDevice> createVirtualDevice (const std::string& name) override;
    bool hasMIDISystem() override;
};

} // namespace AExtras
