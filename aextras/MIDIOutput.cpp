/*
 * Sends the records queued in each port's data model to the device chosen for that port. Each port
 * has a data model, a virtual device made at construction, an optional opened external device, and
 * a handler whose seven functions are subscribed to the model's actions. Performing an action runs
 * the matching function, which drains that queue onto the port's current device. Until
 * setPortByName is called for a port, no handler is subscribed and its records stay queued. The
 * implementation's lock serialises choosing a device with reading the current one.
 */
#include "aextras/MIDIOutput.h"

#include "aextras/JUCEMIDIDevices.h"
#include "aextras/MIDIMessageBuilding.h"
#include "aextras/MIDIOutput_Implementation.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace AExtras
{

namespace
{
    using OutputHandler = MIDIOutput_Implementation::OutputHandler;

    // Records without a time field go at once, after what the device already has queued.
    template <typename Record>
    void send (MIDIDevice& output, const Record& record)
    {
        output.sendMessageNow (toMidiMessage (record));
    }

    /** A timed record keeps its place in the block it was generated in. */
    template <typename Record>
    void sendTimed (MIDIDevice& output, const Record& record)
    {
        output.sendMessageAt (toMidiMessage (record), record.time);
    }

    // These exact-match overloads win over the template, so the four timed record types are
    // scheduled at their time.
    void send (MIDIDevice& output, const ControlChange& record) { sendTimed (output, record); }
    void send (MIDIDevice& output, const NoteWithDuration& record) { sendTimed (output, record); }
    void send (MIDIDevice& output, const PitchBend& record) { sendTimed (output, record); }
    void send (MIDIDevice& output, const AfterTouch& record) { sendTimed (output, record); }

    /** Sends the queue's records one by one, taking each off under the lock and sending it
        after the lock is released.
    */
    template <typename Record>
    void transmit (RecordQueue<Record>& queue, std::mutex& lock, MIDIDevice* output)
    {
        // With no device, the records stay queued for a later one.
        if (output == nullptr)
            return;

        // Each record is taken off under the lock and sent with the lock released, so senders can
        // keep queuing while a message goes out. The loop ends once the queue is seen empty.
        for (;;)
        {
            {
                const std::lock_guard<std::mutex> guard (lock);

                if (queue.empty())
                    return;
            }

            Record record;
            {
                const std::lock_guard<std::mutex> guard (lock);

                // Each queue has a single consumer, the subscribed handler: nobody else takes records.
                if (queue.empty())
                    throw std::runtime_error ("MIDIDataModel error");

                record = std::move (queue.front());
                queue.pop_front();
            }

            send (*output, record);
        }
    }

    /** The queue, its lock and its action of one record type, for handler functions. */
    template <typename Record>
    struct Queue
    {
        // Pointers to members let one template serve all seven queues of any data model.
        RecordQueue<Record> MIDIDataModel::*records;
        std::mutex MIDIDataModel::*lock;
        AbstractUI::Action MIDIDataModel::*action;
    };

    template <typename Record>
    AbstractUI::ActionFunction::Function transmitFunction (OutputHandler& handler, Queue<Record> queue)
    {
        // The handler is captured by reference, and its model and output are read at each call, so
        // setPortByName can fill them in after the function is built.
        return [&handler, queue]
        {
            if (handler.model != nullptr)
                transmit (handler.model->*queue.records, handler.model->*queue.lock, handler.output);
        };
    }

    const Queue<NoteWithDuration> notes { &MIDIDataModel::notes, &MIDIDataModel::notesLock,
                                          &MIDIDataModel::notesAction };
    const Queue<ControlChange> controlChanges { &MIDIDataModel::controlChanges, &MIDIDataModel::controlChangesLock,
                                                &MIDIDataModel::controlChangesAction };
    const Queue<PitchBend> pitchBends { &MIDIDataModel::pitchBends, &MIDIDataModel::pitchBendsLock,
                                        &MIDIDataModel::pitchBendsAction };
    const Queue<PolyAftertouch> polyAftertouches { &MIDIDataModel::polyAftertouches,
                                                   &MIDIDataModel::polyAftertouchesLock,
                                                   &MIDIDataModel::polyAftertouchesAction };
    const Queue<ProgramChange> programChanges { &MIDIDataModel::programChanges, &MIDIDataModel::programChangesLock,
                                                &MIDIDataModel::programChangesAction };
    const Queue<AfterTouch> afterTouches { &MIDIDataModel::afterTouches, &MIDIDataModel::afterTouchesLock,
                                           &MIDIDataModel::afterTouchesAction };
    const Queue<SysExMessage> sysExMessages { &MIDIDataModel::sysExMessages, &MIDIDataModel::sysExMessagesLock,
                                              &MIDIDataModel::sysExMessagesAction };
} // namespace

//==============================================================================
MIDIOutput_Implementation::OutputHandler::OutputHandler()
    : transmit_note (transmitFunction (*this, notes)),
      transmit_cc (transmitFunction (*this, controlChanges)),
      transmit_pitchBend (transmitFunction (*this, pitchBends)),
      transmit_polyAftertouch (transmitFunction (*this, polyAftertouches)),
      transmit_programChange (transmitFunction (*this, programChanges)),
      transmit_afterTouch (transmitFunction (*this, afterTouches)),
      transmit_sysexMessage (transmitFunction (*this, sysExMessages))
{
}

void MIDIOutput_Implementation::OutputHandler::subscribe()
{
    // Dereferences model, so setPortByName sets it before calling this.
    transmit_note.subscribeWithoutUpdateTo (model->notesAction);
    transmit_cc.subscribeWithoutUpdateTo (model->controlChangesAction);
    transmit_pitchBend.subscribeWithoutUpdateTo (model->pitchBendsAction);
    transmit_polyAftertouch.subscribeWithoutUpdateTo (model->polyAftertouchesAction);
    transmit_programChange.subscribeWithoutUpdateTo (model->programChangesAction);
    transmit_afterTouch.subscribeWithoutUpdateTo (model->afterTouchesAction);
    transmit_sysexMessage.subscribeWithoutUpdateTo (model->sysExMessagesAction);
}

//==============================================================================
MIDIOutput::MIDIOutput (const std::vector<std::string>& portNames, std::shared_ptr<MIDIDeviceProvider> devices)
    : impl (std::make_unique<MIDIOutput_Implementation>())
{
    auto& d = *impl;
    // Without a provider, the system's MIDI services are used.
    d.devices = devices != nullptr ? std::move (devices) : std::make_shared<JUCEMIDIDeviceProvider>();
    d.portNames = portNames;

    for (const auto& name : portNames)
    {
        d.dataModels.push_back (std::make_unique<MIDIDataModel>());
        // The virtual device may be null, for example with no MIDI system; that port's name is
        // then left out of getPortOptions.
        d.virtualOutputs.push_back (d.devices->createVirtualDevice (name));
        d.handlers.push_back (std::make_unique<OutputHandler>());
    }

    d.externalOutputs.resize (portNames.size());
    // No port has a device yet, so getPortName returns an empty name until one is set.
    d.currentOutputs.resize (portNames.size(), nullptr);
}

MIDIOutput::~MIDIOutput() = default;
MIDIOutput::MIDIOutput (MIDIOutput&&) noexcept = default;
MIDIOutput& MIDIOutput::operator= (MIDIOutput&&) noexcept = default;

size_t MIDIOutput::getNumPorts() const noexcept
{
    // A moved-from output has no Impl and counts no ports.
    return impl != nullptr ? impl->dataModels.size() : 0;
}

void MIDIOutput::checkPort (size_t port) const
{
    if (port >= getNumPorts())
        throw std::runtime_error ("MIDIData: bad port index");
}

std::vector<std::string> MIDIOutput::getPortOptions()
{
    if (getNumPorts() == 0)
        return {};

    std::vector<std::string> options;

    // Options list only ports that have a virtual device, then the system's devices, so indexes
    // shift. With ports A and B, where B has no virtual device, and system device X, the options
    // are {A, X} and index 1 is X.
    for (size_t port = 0; port < impl->portNames.size(); ++port)
        if (impl->virtualOutputs[port] != nullptr)
            options.push_back (impl->portNames[port]);

    for (const auto& device : impl->devices->availableDevices())
        options.push_back (device.name);

    return options;
}

bool MIDIOutput::hasMIDISystem() const
{
    return impl != nullptr && impl->devices->hasMIDISystem();
}

std::string MIDIOutput::getPortName (const size_t& port)
{
    checkPort (port);
    // Held so the device is not swapped while its name is read.
    const std::lock_guard<std::mutex> guard (impl->lock);
    const auto* current = impl->currentOutputs[port];
    return current != nullptr ? current->getName() : std::string();
}

size_t MIDIOutput::getPortIndex (const size_t& port)
{
    const auto name = getPortName (port);
    const auto options = getPortOptions();
    const auto found = std::find (options.begin(), options.end(), name);

    // An unset port has an empty name, which no option matches, so it gets the largest size_t.
    return found != options.end() ? static_cast<size_t> (found - options.begin())
                                  : std::numeric_limits<size_t>::max();
}

void MIDIOutput::setPortByName (const size_t& port, const std::string& name)
{
    checkPort (port);
    auto& d = *impl;
    const std::lock_guard<std::mutex> guard (d.lock);

    // The old handler's subscriptions end here, after a transmit in progress has returned,
    // so no thread sends on a device while it is closed below.
    d.handlers[port] = std::make_unique<OutputHandler>();

    // The port's own name picks its virtual device and closes any external one.
    if (name == d.portNames[port])
    {
        d.externalOutputs[port].reset();
        d.currentOutputs[port] = d.virtualOutputs[port].get();
    }
    else
    {
        // Each device of that name that opens replaces the one before, closing it, so the last
        // match wins. When none opens, the port keeps the device it had.
        for (const auto& device : d.devices->availableDevices())
        {
            if (device.name != name || device.identifier.empty())
                continue;

            if (auto opened = d.devices->openDevice (device.identifier))
            {
                d.externalOutputs[port] = std::move (opened);
                d.currentOutputs[port] = d.externalOutputs[port].get();
            }
        }
    }

    auto& handler = *d.handlers[port];
    handler.model = d.dataModels[port].get();
    // The new handler gets the current device. If that is null, its functions send nothing.
    handler.output = d.currentOutputs[port];

    // Started before anything can send on the device.
    if (handler.output != nullptr)
        handler.output->startBackgroundThread();

    // Subscribed last, once the model and output are set and the device's thread has started.
    handler.subscribe();
}

void MIDIOutput::setPortByIndex (const size_t& port, const size_t& index)
{
    checkPort (port);
    // The options are listed afresh, and an index past their end throws std::out_of_range.
    setPortByName (port, getPortOptions().at (index));
}

MIDIDataModel& MIDIOutput::dataModelForPort (const size_t& port)
{
    checkPort (port);
    // The data model is owned here and keeps its address while the output lives, across moves too.
    return *impl->dataModels[port];
}

} // namespace AExtras
