#pragma once

#include "aextras/MIDIDataModel.h"

#include <cstddef>
#include <string>
#include <vector>

namespace AExtras
{

/** A set of numbered MIDI output ports, each sending to one device chosen by name. */
class IPort
{
public:
    virtual ~IPort() = default;

    /** The names a port can be set to: the ports' own names, then the system's destinations. */
    virtual std::vector<std::string> getPortOptions() = 0;
    /** The name of the device the port sends to, or empty when it has none. */
    virtual std::string getPortName (const size_t& port) = 0;
    /** The position of getPortName (port) in getPortOptions(), or the largest size_t. */
    virtual size_t getPortIndex (const size_t& port) = 0;
    virtual void setPortByName (const size_t& port, const std::string& name) = 0;
    virtual void setPortByIndex (const size_t& port, const size_t& index) = 0;
    virtual MIDIDataModel& dataModelForPort (const size_t& port) = 0;
};

} // namespace AExtras
