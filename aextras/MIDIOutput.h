#pragma once

#include "aextras/IPort.h"

#include <memory>

namespace AExtras
{

class MIDIDeviceProvider;
struct MIDIOutput_Implementation;

/** The standalone program's MIDI output ports.

    Each port has its message queues, its own virtual source named after the port, and at
    most one opened external destination. Records queued on a port go out on its current
    device as soon as the queue's action is performed, on the performing thread. A port has
    no current device until setPortByName() or setPortByIndex() chose one; until then its
    records wait in the queues.

    Every operation that takes a port throws std::runtime_error ("MIDIData: bad port index")
    for a port that does not exist, and changes nothing.
*/
class MIDIOutput : public IPort
{
public:
    /** One port per name; an empty list makes no ports (the plug-in). Without a device
        provider the ports use the system's devices through JUCE.
    */
    explicit MIDIOutput (const std::vector<std::string>& portNames,
                         std::shared_ptr<MIDIDeviceProvider> devices = nullptr);
    ~MIDIOutput() override;

    MIDIOutput (MIDIOutput&&) noexcept;
    MIDIOutput& operator= (MIDIOutput&&) noexcept;

    /** The ports' own virtual sources that exist, then the system's destinations. */
    std::vector<std::string> getPortOptions() override;
    /** Whether the system has MIDI services at all; without them nothing leaves the ports. */
    bool hasMIDISystem() const;
    std::string getPortName (const size_t& port) override;
    size_t getPortIndex (const size_t& port) override;
    /** The port's own name selects its virtual source (closing the external device); another
        name opens the system destination of that name. A name that opens nothing keeps the
        current device. Message thread.
    */
    void setPortByName (const size_t& port, const std::string& name) override;
    /** setPortByName with the option at index; std::out_of_range beyond the options. */
    void setPortByIndex (const size_t& port, const size_t& index) override;
    /** The port's queues. Any thread; neither locks nor allocates. */
    MIDIDataModel& dataModelForPort (const size_t& port) override;

    /** Any thread; neither locks nor allocates. */
    size_t getNumPorts() const noexcept;

    std::unique_ptr<MIDIOutput_Implementation> impl;

private:
    void checkPort (size_t port) const;
};

} // namespace AExtras
