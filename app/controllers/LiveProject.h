#pragma once

#include "app/model/DataModel.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace morvane
{

/** The live project as other threads read it (a host saving its session from its own thread),
    and the one way whole-project rewrites reach it: a restored state, an import, "clear", the
    standalone app's stored project.

    A rewrite takes the readers' lock to start and to end; in between it writes the model on
    the message thread, and a reader gets the document being read in, never a half-written
    project.
*/
class LiveProject
{
public:
    explicit LiveProject (DataModel& model);

    LiveProject (const LiveProject&) = delete;
    LiveProject& operator= (const LiveProject&) = delete;

    /** The project's document. Any thread but the audio thread. */
    std::string read();

    /** Reads a whole project document into the model, or throws naming what was wrong and
        changes nothing. Message thread.
    */
    void rewrite (const std::string& text);

    /** Brings the model to a project document by changing only what differs (undo and redo),
        or throws naming what was wrong and changes nothing. Message thread.
    */
    void update (const nlohmann::json& document);

private:
    /** Runs write with the readers reading text until it ends, however it ends. */
    void writeWhileReadersGet (std::string text, const std::function<void()>& write);

    DataModel& model;
    std::mutex lock;
    std::optional<std::string> rewriting;  // guarded by lock
};

} // namespace morvane
