#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace morvane
{

/** What the page and the host ask the engine to do: one plain entry per command. */
struct EngineCommand
{
    enum class Kind : std::uint8_t
    {
        jump,    // every fade ends at once where it was heading
        cancel,  // every fade ends back at the scene before it: scene
        send,    // the current layer's output goes out once more with its value: output
        mute     // output sends nothing while on, from the block's first sample
    };

    Kind kind = Kind::jump;
    std::uint64_t scene = 0;
    std::uint8_t output = 0;  // 0 X, 1 Y, 2 hit
    bool on = false;
};

/** The commands on their way into the engine.

    Any thread pushes (the message thread, a host's threads, the audio thread itself) and the
    audio thread takes them at a block's start; nobody allocates, locks or waits. Each slot
    carries a sequence number that hands it from writer to reader and back, so the payload needs
    no atomics of its own. A push into a full ring is refused.
*/
class EngineCommands
{
public:
    static constexpr std::uint64_t capacity = 256;

    EngineCommands() noexcept;

    /** Any thread. False when the ring was full and the command dropped. */
    bool push (const EngineCommand& command) noexcept;

    /** The one reader (the audio thread): calls handle for every command pushed before, oldest first. */
    template <typename Handle>
    void drain (Handle&& handle) noexcept
    {
        EngineCommand command;

        while (take (command))
            handle (command);
    }

private:
    bool take (EngineCommand& command) noexcept;

    struct Slot
    {
        std::atomic<std::uint64_t> sequence { 0 };
        EngineCommand command;
    };

    std::array<Slot, capacity> slots;
    std::atomic<std::uint64_t> written { 0 };
    std::uint64_t read = 0;
};

} // namespace morvane
