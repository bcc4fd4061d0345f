#pragma once

#include "app/controllers/Controller.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace morvane
{

/** The project as the host reads and restores it.

    A host reads the state back right after restoring it (duplicating a track, undo snapshots,
    session saves after a load), often before the message loop has run, and from a thread of
    its own while the plug-in's message thread is busy. So:
    - a restore on the message thread (or with the message manager locked) is applied at once;
    - a restore from any other thread is checked at once and applied later on the message
      thread; until then read() returns that accepted document;
    - a later restore wins over an earlier one that has not been applied yet;
    - a document that cannot be read changes nothing;
    - otherwise read() returns the project as last captured (DocumentCapture): fresh on the
      message thread, at most an interval old on any other, and always a whole project.
    The audio thread takes none of these locks.
*/
class HostState
{
public:
    explicit HostState (Controller& controller);
    /** Waits for an apply running on the message thread (under LV2 on Linux a thread of its
        own, while hosts delete the processor from theirs); applies posted later do nothing.
    */
    ~HostState();

    HostState (const HostState&) = delete;
    HostState& operator= (const HostState&) = delete;

    /** The last document restored, or the project's latest capture. Any thread but the audio thread. */
    std::string read();

    /** Takes a document as the project (see above) and returns the scene it selects, or
        nothing when it cannot be read. Any thread but the audio thread.
    */
    std::optional<std::uint64_t> restore (std::string text);

private:
    /** What posted applies reach the controller through; it outlives the processor while a
        post still holds it.
    */
    struct Shared
    {
        explicit Shared (Controller& c) : controller (&c) {}

        /** Reads the restore still pending, if any, into the live project. Holds applyLock. */
        void applyPending();

        std::mutex applyLock;  // held while a document is applied; the destructor waits on it
        Controller* controller;

        std::mutex documentLock;  // guards the two below and every read of the live project
        std::optional<std::string> pending;   // accepted, not applied yet
        std::optional<std::string> applying;  // being read into the live project now
    };

    std::shared_ptr<Shared> shared;
};

} // namespace morvane
