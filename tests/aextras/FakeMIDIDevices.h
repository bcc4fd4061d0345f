/*
 * Stands in for the system MIDI layer in tests. FakeMIDIDeviceProvider lists the destinations a
 * test gives it, and every FakeMIDIDevice it opens shares one FakeMIDILog. For its lifetime, each
 * device keeps its name and identifier in the log's open sets and records every message it sends.
 * A test can then check what went out and which devices are open or started. The devices and
 * takeSent lock the log's mutex before touching it.
 */
#pragma once

#include "aextras/MIDIDevice.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace AExtras::test
{

/** One message as a fake device received it. */
struct SentMessage
{
    std::string device;
    std::vector<std::uint8_t> bytes;
    double time = 0.0;  // when it was to leave; 0: at once (not compared)

    // Equality ignores time, so expected messages need no timestamps.
    bool operator== (const SentMessage& other) const { return device == other.device && bytes == other.bytes; }
};

// Prints the device, then each byte as a decimal number, so gtest failures show readable messages.
inline std::ostream& operator<< (std::ostream& os, const SentMessage& m)
{
    os << m.device << ":";

    for (auto b : m.bytes)
        os << " " << int (b);

    return os;
}

/** What every device of one fake provider received and which devices are open. Thread-safe. */
struct FakeMIDILog
{
    // received counts every message, even when keepMessages is false and nothing is stored.
    void record (const std::string& device, const juce::MidiMessage& message, double time = 0.0)
    {
        const std::lock_guard<std::mutex> guard (lock);
        ++received;

        if (! keepMessages)
            return;

        const auto* data = message.getRawData();
        sent.push_back ({ device, std::vector<std::uint8_t> (data, data + message.getRawDataSize()), time });
    }

    std::vector<SentMessage> takeSent()
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Returns every recorded message and leaves the log empty, so each call sees only what
        // arrived since the last one.
        return std::exchange (sent, {});
    }

    std::mutex lock;
    std::vector<SentMessage> sent;
    bool keepMessages = true;  // false: only count, so that sending allocates nothing
    size_t received = 0;
    // Multisets let two devices with the same name be open at once; closing one removes a single
    // entry.
    std::multiset<std::string> open;  // names of the devices open now
    std::multiset<std::string> openIdentifiers;
    std::multiset<std::string> started;
};

class FakeMIDIDevice : public MIDIDevice
{
public:
    FakeMIDIDevice (MIDIDeviceInfo infoToUse, std::shared_ptr<FakeMIDILog> logToUse)
        : info (std::move (infoToUse)), log (std::move (logToUse))
    {
        const std::lock_guard<std::mutex> guard (log->lock);
        log->open.insert (info.name);
        log->openIdentifiers.insert (info.identifier);
    }

    ~FakeMIDIDevice() override
    {
        const std::lock_guard<std::mutex> guard (log->lock);
        // erase of find removes one copy only; the entry is there because the constructor inserted
        // it.
        log->open.erase (log->open.find (info.name));
        log->openIdentifiers.erase (log->openIdentifiers.find (info.identifier));
    }

    std::string getName() const override { return info.name; }
    std::string getIdentifier() const override { return info.identifier; }
    void sendMessageNow (const juce::MidiMessage& message) override { log->record (info.name, message); }
    void sendMessageAt (const juce::MidiMessage& message, double time) override { log->record (info.name, message, time); }

    void startBackgroundThread() override
    {
        const std::lock_guard<std::mutex> guard (log->lock);
        log->started.insert (info.name);
    }

    MIDIDeviceInfo info;
    std::shared_ptr<FakeMIDILog> log;
};

/** System destinations as a test lists them; any of them can be made to fail to open. */
class FakeMIDIDeviceProvider : public MIDIDeviceProvider
{
public:
    explicit FakeMIDIDeviceProvider (std::vector<MIDIDeviceInfo> destinationsToUse = {})
        : destinations (std::move (destinationsToUse))
    {
    }

    std::vector<MIDIDeviceInfo> availableDevices() override { return destinations; }

    // Returns nullptr for an unknown identifier or for one in failingIdentifiers, so a device can
    // be made to fail to open.
    std::unique_ptr<MIDIDevice> openDevice (const std::string& identifier) override
    {
        for (const auto& device : destinations)
            if (device.identifier == identifier && failingIdentifiers.count (identifier) == 0)
                return std::make_unique<FakeMIDIDevice> (device, log);

        return nullptr;
    }

    std::unique_ptr<MIDIDevice> createVirtualDevice (const std::string& name) override
    {
        if (! virtualDevicesWork)
            return nullptr;

        // A virtual device's identifier is "virtual:" followed by its name.
        return std::make_unique<FakeMIDIDevice> (MIDIDeviceInfo { name, "virtual:" + name }, log);
    }

    bool hasMIDISystem() override { return midiSystem; }

    std::vector<MIDIDeviceInfo> destinations;
    std::set<std::string> failingIdentifiers;
    bool virtualDevicesWork = true;
    bool midiSystem = true;
    // Made together with the provider, so every device the provider opens shares this log.
    std::shared_ptr<FakeMIDILog> log = std::make_shared<FakeMIDILog>();
};

} // namespace AExtras::test
