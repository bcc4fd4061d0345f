#pragma once

#include "abstract_ui/Action.h"
#include "aextras/MIDIMessages.h"
#include "aextras/RecordQueue.h"

#include <mutex>

namespace AExtras
{

/** The message queues of one output port. A sender queues records under a queue's lock,
    releases it and then performs the queue's action; the port's handler drains the queue
    into the current device.
*/
struct MIDIDataModel
{
    /** Records one queue holds before its oldest give way (only while nothing drains it). */
    static constexpr size_t queueCapacity = 4096;

    RecordQueue<NoteWithDuration> notes { queueCapacity };
    std::mutex notesLock;
    AbstractUI::Action notesAction;

    RecordQueue<ControlChange> controlChanges { queueCapacity };
    std::mutex controlChangesLock;
    AbstractUI::Action controlChangesAction;

    RecordQueue<PitchBend> pitchBends { queueCapacity };
    std::mutex pitchBendsLock;
    AbstractUI::Action pitchBendsAction;

    RecordQueue<PolyAftertouch> polyAftertouches { queueCapacity };
    std::mutex polyAftertouchesLock;
    AbstractUI::Action polyAftertouchesAction;

    RecordQueue<ProgramChange> programChanges { queueCapacity };
    std::mutex programChangesLock;
    AbstractUI::Action programChangesAction;

    RecordQueue<AfterTouch> afterTouches { queueCapacity };
    std::mutex afterTouchesLock;
    AbstractUI::Action afterTouchesAction;

    RecordQueue<SysExMessage> sysExMessages { queueCapacity };
    std::mutex sysExMessagesLock;
    AbstractUI::Action sysExMessagesAction;
};

} // namespace AExtras
