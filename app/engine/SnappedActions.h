#pragma once

#include "abstract_ui/Action.h"
#include "app/engine/SongClock.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace morvane
{

struct Scene;

/** The actions that wait for the engine: one slot per kind, each holding the latest request.

    While the current scene's "snap actions" is on and the song clock runs, the page's scene
    changes, "trigger", "toggle", "+ pause", "reverse" and "ping" wait here for the next grid
    line; the host's scene changes always come here and land at their sample (or the line).
    The engine takes them on the audio thread at the sample they land on. A request replaces
    the one of its kind still waiting. Any thread; neither allocates nor waits.
*/
class SnappedActions
{
public:
    enum Kind : std::size_t
    {
        scene,    // value: the scene's index
        trigger,  // value: 1
        toggle,   // value: press, or press and release
        pause,    // "+ pause": the same values as toggle
        reverse,  // value: the state to set, 0 or 1
        ping,
        kindCount
    };

    static constexpr std::int64_t none = -1;
    /** A "toggle" or "+ pause" that was pressed, and one released again before its line. */
    static constexpr std::int64_t pressed = 1;
    static constexpr std::int64_t pressedAndReleased = 2;

    /** Files a request that may land from sample fromSample of the next block on (a Program
        Change inside its block; 0 for every other). fromParameter: a scene asked for by the
        host's "scene" parameter, which is not sent back to it.
    */
    void request (Kind kind, std::int64_t value, std::uint64_t fromSample = 0, bool fromParameter = false) noexcept;

    /** Files the request while scene's "snap actions" is on and the clock does not stand
        still, and a trigger whenever blocks run (it lands at the next block's start); false
        when the caller acts at once. Message thread.
    */
    bool requestIfSnapped (Kind kind, std::int64_t value, const Scene* scene, const SongClock& clock) noexcept;

    /** The request of a kind still waiting, or none. */
    std::int64_t waiting (Kind kind) const noexcept { return slots[kind].load (std::memory_order_acquire); }
    std::uint64_t fromSample (Kind kind) const noexcept { return from[kind].load (std::memory_order_relaxed); }

    /** Takes the kind's request; none when there is none. Audio thread. */
    std::int64_t take (Kind kind) noexcept;
    /** The releases of a "toggle" or "+ pause" whose press still waits land after it. Message thread. */
    bool releaseWaitingPress (Kind kind) noexcept;

    /** Whether the scene request waiting (or taken last) came from the "scene" parameter. */
    bool sceneFromParameter() const noexcept { return parameterRequest.load(); }
    /** Notes that a scene landed, and whether the parameter asked for it. Audio thread. */
    void sceneLanded (bool fromParameter) noexcept { landedFromParameter.store (fromParameter); }
    /** Whether the scene that landed last came from the "scene" parameter; asking clears it. */
    bool takeSceneFromParameter() noexcept { return landedFromParameter.exchange (false); }

    /** A request that did not land in its block may land from the start of the next. Audio thread. */
    void blockDone() noexcept;

    /** Does what the page does at once for a request of a kind but scene: what the engine does
        at the sample a request lands on. Any thread.
    */
    static void perform (Kind kind, std::int64_t value, Scene& scene);
    /** The release of "toggle" or "+ pause". */
    static void release (Scene& scene);

    /** Performed on the message thread when a Program Change asked for the scene that plays:
        nothing changes but the host's "scene", which shows it.
    */
    AbstractUI::Action currentSceneAsked;

    /** The engine restarted the current scene's motion for a trigger (a toggle, a release): the
        page shows it. Performed on the message thread, from the engine's reports.
    */
    AbstractUI::Action triggerLanded;

private:
    std::array<std::atomic<std::int64_t>, kindCount> slots { none, none, none, none, none, none };
    std::array<std::atomic<std::uint64_t>, kindCount> from {};
    std::atomic<bool> parameterRequest { false };
    std::atomic<bool> landedFromParameter { false };
};

} // namespace morvane
