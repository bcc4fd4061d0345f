#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace morvane
{

/** What the engine reports to the page: one plain entry per event. */
struct EngineEvent
{
    enum class Kind : std::uint8_t
    {
        sceneLanded,  // scene: the index that plays now
        sceneAsked,   // a Program Change asked for the scene that plays: only the host hears of it
        takeFull,     // the take holds as many points as it can: it ends
        loopActionLanded  // action: a loop action (a SnappedActions kind) acted on the current scene
    };

    Kind kind = Kind::sceneLanded;
    std::uint64_t scene = 0;
    std::uint8_t action = 0;
};

/** The engine's reports on their way to the message thread.

    The audio thread is the one writer and the message thread the one reader of a ring of fixed
    capacity; neither allocates, locks or waits. Every push wakes the reader. A push into a
    full ring is dropped and noted: the reader then learns that it missed events and reads the
    engine's state as it is.

    Reports where only the latest counts are signals instead: any thread raises one (it is
    raised once however often), and the reader reads the value they stand for when it drains.
*/
class EngineEvents
{
public:
    static constexpr std::uint64_t capacity = 256;

    /** wake: called on the writer's thread after each push; must neither allocate nor wait
        (a relay's post()).
    */
    explicit EngineEvents (std::function<void()> wake = {}) : wakeReader (std::move (wake)) {}

    /** What a signal stands for; the reader reads it when it drains. */
    enum class Signal : std::uint32_t
    {
        outputsSent = 1,  // what the outputs show changed
        transition = 2    // transitionActive changed
    };

    /** Whether a scene of the current layer fades, as the engine last found. */
    std::atomic<bool> transitionActive { false };

    /** The one writer (the audio thread). False when the ring was full and the event dropped. */
    bool push (const EngineEvent& event) noexcept;

    /** Raises a signal and wakes the reader. Any thread. */
    void raise (Signal signal) noexcept;

    /** The one reader (the message thread): calls handle for every event pushed since the last
        call, oldest first; returns whether any was dropped since then.
    */
    bool drain (const std::function<void (const EngineEvent&)>& handle);

    /** Whether signal was raised since the last call; clears it. The reader. */
    bool takeSignal (Signal signal) noexcept;

private:
    struct Slot
    {
        std::atomic<std::uint8_t> kind { 0 };
        std::atomic<std::uint64_t> scene { 0 };
        std::atomic<std::uint8_t> action { 0 };
    };

    std::array<Slot, capacity> slots;
    std::atomic<std::uint64_t> written { 0 };
    std::atomic<std::uint64_t> read { 0 };
    std::atomic<bool> dropped { false };
    std::atomic<std::uint32_t> signals { 0 };
    std::function<void()> wakeReader;
};

} // namespace morvane
