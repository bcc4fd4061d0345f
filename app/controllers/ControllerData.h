#pragma once

#include "aextras/MIDIOutput.h"
#include "app/controllers/DocumentCapture.h"
#include "app/controllers/EngineReports.h"
#include "app/controllers/LiveProject.h"
#include "app/controllers/MessageThreadRelay.h"
#include "app/controllers/UndoHistory.h"
#include "app/engine/EngineContext.h"
#include "app/model/DataModel.h"
#include "app/model/DocumentRevision.h"
#include "app/views/RootViewModel.h"

namespace morvane
{

/** The run-time data shared by the controller, its sub-controllers, the engine and the views.
    One per plug-in instance; everything else keeps a reference to it.
*/
struct ControllerData
{
    explicit ControllerData (bool isStandalone) : standalone (isStandalone) {}

    ControllerData (const ControllerData&) = delete;
    ControllerData& operator= (const ControllerData&) = delete;

    const bool standalone;  // fixed at construction; false in the plug-in
    ViewModel::ViewModel viewModel;
    DataModel dataModel;
    // Advanced by every change of the document: who keeps a copy compares it instead.
    DocumentRevision revision { dataModel };
    // Whole-project rewrites go through it.
    LiveProject project { dataModel };
    // One port, "morvane-ff", in the standalone program; none in the plug-in.
    AExtras::MIDIOutput midiPorts { standalone ? std::vector<std::string> { "morvane-ff" }
                                               : std::vector<std::string> {} };
    // Carries reactions to the message thread from the threads that must not build them.
    MessageThreadRelays relays;
    // The document as the message thread last captured it, for the autosave and the host's reads.
    DocumentCapture capture { dataModel, revision, relays };
    // The user's steps, to undo and redo; the instance's own, never stored with the project.
    UndoHistory history { dataModel, revision, project, relays };
    // What the engine sent, for the monitor panel; and the monitor's mute and send switches.
    MessageMonitor monitor;
    // The one way out to the MIDI port (the host's output, or the standalone port 0): owns per
    // channel what was sent; guarded by the engine's player lock.
    OutputStage outputStage { monitor };
    // The song's position, from the host's play head or running on its own; audio thread only.
    SongClock songClock;
    // The scene changes and loop actions that wait for the engine to land them at their sample.
    SnappedActions snappedActions;
    // What the page and the host ask of the engine, taken at a block's start.
    EngineCommands engineCommands;
    // What the engine reports, followed on the message thread.
    EngineReports engineReports { dataModel, snappedActions, relays };
    // What the engine is given; it sees nothing else of the controllers.
    EngineContext engine { dataModel, revision, outputStage, monitor, songClock, snappedActions, midiPorts, engineCommands, engineReports.events };
};

} // namespace morvane
