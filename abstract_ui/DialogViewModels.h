#pragma once

#include "abstract_ui/Action.h"

#include <string>

namespace AbstractUI::ViewModel
{

/** An open-file request and its outcome. */
struct DialogFileOpenAsync
{
    std::string title;
    std::string extension;  // without the dot; the dialog filters on "*." + extension
    std::string path;       // the chosen file's full path, after success
    Action fileChosen;      // performed after path was set
    Action cancelled;       // performed when nothing usable was chosen
};

/** A save-file request and its outcome. */
struct DialogFileSaveAsync
{
    std::string title;
    std::string extension;  // without the dot; the dialog filters on "*." + extension
    std::string fileName;   // kept for the caller; the dialog does not read it
    std::string path;       // the chosen full path, after success; the file need not exist
    Action fileChosen;
    Action cancelled;
};

} // namespace AbstractUI::ViewModel
