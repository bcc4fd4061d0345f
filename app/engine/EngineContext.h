#pragma once

#include "aextras/MIDIOutput.h"
#include "app/engine/EngineCommands.h"
#include "app/engine/EngineEvents.h"
#include "app/engine/MessageMonitor.h"
#include "app/engine/OutputStage.h"
#include "app/engine/SnappedActions.h"
#include "app/engine/SongClock.h"
#include "app/model/DataModel.h"
#include "app/model/DocumentRevision.h"

namespace morvane
{

/** What the engine works with, given by whoever owns it: the document it plays, the one way
    out to the MIDI port, the song clock, the actions that wait for it, the queue of commands
    into it and the queue of its reports to the page.
*/
struct EngineContext
{
    DataModel& dataModel;
    DocumentRevision& revision;
    OutputStage& outputStage;
    MessageMonitor& monitor;
    SongClock& songClock;
    SnappedActions& snappedActions;
    AExtras::MIDIOutput& midiPorts;
    EngineCommands& commands;
    EngineEvents& events;
};

} // namespace morvane
