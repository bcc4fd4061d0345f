#pragma once

#include "app/model/DataModel.h"

#include <nlohmann/json.hpp>

#include <string>

namespace morvane
{

/** The one way whole-project rewrites reach the live project: a restored state, an import,
    "clear", the standalone app's stored project, undo and redo. Each checks the document on a
    scratch model first, so a bad one changes nothing. Readers on other threads read the
    project's capture (DocumentCapture), which the message thread takes between rewrites.
*/
class LiveProject
{
public:
    explicit LiveProject (DataModel& model);

    LiveProject (const LiveProject&) = delete;
    LiveProject& operator= (const LiveProject&) = delete;

    /** Reads a whole project document into the model, or throws naming what was wrong and
        changes nothing. Message thread.
    */
    void rewrite (const std::string& text);

    /** Brings the model to a project document by changing only what differs (undo and redo),
        or throws naming what was wrong and changes nothing. Message thread.
    */
    void update (const nlohmann::json& document);

private:
    DataModel& model;
};

} // namespace morvane
