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
    Setup setup;
    Main main;
};

} // namespace morvane
