#pragma once

#include "app/model/Main.h"
#include "app/model/Setup.h"

namespace morvane
{

/** The one tree of records that holds a project. A new model has one layer with one scene. */
struct DataModel
{
    AbstractUI::AtomicBoolValue standalone;       // run-time
    AbstractUI::AtomicFloatValue hostTempoValue;  // run-time; beats per minute
    /** Run-time: true while a document is read into the model; set and cleared (with their
        actions) around the read, so observers can wait for the whole document.
    */
    AbstractUI::AtomicBoolValue loading;
    /** Run-time: whether the host's parameters (true) or the pad (false) moved value X, Y or
        Hit last; the monitor names it as the source of what the touch sends.
    */
    std::atomic<bool> touchFromHost { false };
    /** Run-time: performed, on the audio thread, when what a layer's output sends changed
        (Layer::sentNow).
    */
    AbstractUI::Action outputsSent;
    Setup setup;
    Main main;
};

} // namespace morvane
