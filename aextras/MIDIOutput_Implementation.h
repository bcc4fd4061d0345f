#pragma once

#include "abstract_ui/Action.h"
#include "aextras/MIDIDataModel.h"
#include "aextras/MIDIDevice.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace AExtras
{

/** The state behind MIDIOutput. Members are destroyed handlers first, queues last. */
struct MIDIOutput_Implementation
{
    /** Drains a port's queues into one device. Its functions are subscribed to the queues'
        actions once model and output are set, and run on the thread that performs them.
    */
    struct OutputHandler
    {
        OutputHandler();

        /** Subscribes each transmit function, without a first call, to its queue's action. */
        void subscribe();

        MIDIDataModel* model = nullptr;
        MIDIDevice* output = nullptr;  // null: records wait in the queues
        AbstractUI::ActionFunction transmit_note;
        AbstractUI::ActionFunction transmit_cc;
        AbstractUI::ActionFunction transmit_pitchBend;
        AbstractUI::ActionFunction transmit_polyAftertouch;
        AbstractUI::ActionFunction transmit_programChange;
        AbstractUI::ActionFunction transmit_afterTouch;
        AbstractUI::ActionFunction transmit_sysexMessage;
    };

    std::shared_ptr<MIDIDeviceProvider> devices;
    std::vector<std::string> portNames;
    std::mutex lock;  // guards the device lists and the handlers
    std::vector<std::unique_ptr<MIDIDataModel>> dataModels;
    std::vector<std::unique_ptr<MIDIDevice>> externalOutputs;
    std::vector<std::unique_ptr<MIDIDevice>> virtualOutputs;
    std::vector<MIDIDevice*> currentOutputs;
    std::vector<std::unique_ptr<OutputHandler>> handlers;
};

} // namespace AExtras
