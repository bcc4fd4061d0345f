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
    Setup setup;
    Main main;
};

} // namespace morvane
