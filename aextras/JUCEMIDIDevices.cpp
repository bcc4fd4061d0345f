/*
 * Adapts juce::MidiOutput to the port's device interface, and lists, opens and creates system MIDI
 * outputs through it. Until startBackgroundThread runs, a device sends each message at once on the
 * caller's thread. After that, every message goes through its scheduler, whose callback sends on
 * the same output.
 */
#include "aextras/JUCEMIDIDevices.h"

#if JUCE_LINUX && JUCE_ALSA
 #include <alsa/asoundlib.h>
#endif

namespace AExtras
{

namespace
{
    std::unique_ptr<MIDIDevice> wrap (std::unique_ptr<juce::MidiOutput> output)
    {
        // A device that failed to open or be created gives null, not an empty wrapper.
        if (output == nullptr)
            return nullptr;

        return std::make_unique<JUCEMIDIDevice> (std::move (output));
    }

    /** Whether the system's MIDI services are there to make a virtual source. Without an ALSA
        sequencer JUCE fails to make one but keeps (leaks) the port it started, so it is only
        asked when the sequencer opens.
    */
    bool canCreateVirtualDevices()
    {
       #if JUCE_LINUX && JUCE_ALSA
        snd_seq_t* sequencer = nullptr;

        // Opening and closing a sequencer only tests that one is there.
        if (snd_seq_open (&sequencer, "default", SND_SEQ_OPEN_DUPLEX, 0) != 0)
            return false;

        snd_seq_close (sequencer);
       #endif
        // On other platforms the system's MIDI services are taken as present.
        return true;
    }
} // namespace

JUCEMIDIDevice::JUCEMIDIDevice (std::unique_ptr<juce::MidiOutput> outputToUse) : output (std::move (outputToUse)) {}

std::string JUCEMIDIDevice::getName() const
{
    return output->getName().toStdString();
}

std::string JUCEMIDIDevice::getIdentifier() const
{
    return output->getIdentifier().toStdString();
}

void JUCEMIDIDevice::sendMessageNow (const juce::MidiMessage& message)
{
    // A time of zero is always past, so the message goes at once, after those queued before it.
    sendMessageAt (message, 0.0);
}

void JUCEMIDIDevice::sendMessageAt (const juce::MidiMessage& message, double millisecondCounter)
{
    if (scheduler != nullptr)
        scheduler->sendAt (message, millisecondCounter);
    else
        output->sendMessageNow (message);
}

void JUCEMIDIDevice::startBackgroundThread()
{
    // Made once; later calls keep the running scheduler.
    if (scheduler == nullptr)
        scheduler = std::make_unique<MIDISendScheduler> ([this] (const juce::MidiMessage& m) { output->sendMessageNow (m); });
}

std::vector<MIDIDeviceInfo> JUCEMIDIDeviceProvider::availableDevices()
{
    std::vector<MIDIDeviceInfo> devices;

    for (const auto& device : juce::MidiOutput::getAvailableDevices())
        devices.push_back ({ device.name.toStdString(), device.identifier.toStdString() });

    return devices;
}

std::unique_ptr<MIDIDevice> JUCEMIDIDeviceProvider::openDevice (const std::string& identifier)
{
    return wrap (juce::MidiOutput::openDevice (identifier));
}

bool JUCEMIDIDeviceProvider::hasMIDISystem()
{
    return canCreateVirtualDevices();
}

std::unique_ptr<MIDIDevice> JUCEMIDIDeviceProvider::createVirtualDevice (const std::string& name)
{
    // Checked first, so no half-made virtual port is left behind.
    if (! canCreateVirtualDevices())
        return nullptr;

    return wrap (juce::MidiOutput::createNewDevice (name));
}

} // namespace AExtras
