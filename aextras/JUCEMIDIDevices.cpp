#include "aextras/JUCEMIDIDevices.h"

namespace AExtras
{

namespace
{
    std::unique_ptr<MIDIDevice> wrap (std::unique_ptr<juce::MidiOutput> output)
    {
        if (output == nullptr)
            return nullptr;

        return std::make_unique<JUCEMIDIDevice> (std::move (output));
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
    output->sendMessageNow (message);
}

void JUCEMIDIDevice::startBackgroundThread()
{
    output->startBackgroundThread();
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

std::unique_ptr<MIDIDevice> JUCEMIDIDeviceProvider::createVirtualDevice (const std::string& name)
{
    return wrap (juce::MidiOutput::createNewDevice (name));
}

} // namespace AExtras
