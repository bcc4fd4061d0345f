#pragma once

#include "app/controllers/ControllerData.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace morvane
{

/** Lets the host choose the current scene: through the "scene" host parameter and through
    incoming MIDI Program Changes (program number = scene index). A request selects the scene
    of that index, or the last scene when there are fewer, through the ordinary scene change,
    so the scenes cross-fade.

    Requests arrive on the host's threads (the audio thread, a parameter thread): there they
    only file the request with the engine (SnappedActions), which changes the scene at the
    request's sample, at the next grid line while "snap actions" is on, or after a running
    transition; only the latest request is kept. The page follows on the message thread.

    The parameter follows the current scene when it changes any other way (the pages, a
    Program Change, a load), so the host's lane shows the scene that plays; a change the
    parameter itself asked for is not sent back.
*/
class HostSceneController
{
public:
    /** The highest value of the "scene" parameter, as of a Program Change. */
    static constexpr std::uint64_t highestScene = 127;

    explicit HostSceneController (ControllerData& data);

    HostSceneController (const HostSceneController&) = delete;
    HostSceneController& operator= (const HostSceneController&) = delete;

    /** Shows a restored project's scene on the parameter at once, before the project itself
        is applied on the message thread. Any thread but the audio thread.
    */
    void showRestoredScene (std::uint64_t scene);

    /** Sends the parameter's value to the host; set where the parameter is registered.
        Called without performing the parameter's action, whose lock the host's thread takes
        while it holds the parameter's own lock.
    */
    std::function<void()> sendToHost;

    ControllerData& data;
    /** The "scene" host parameter's value, 0..127. */
    AbstractUI::AtomicSizeTValue parameter;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_parameter;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_currentScene;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_currentSceneAsked;

private:
    void parameterChanged() noexcept;
    void showCurrentScene();

    /** The parameter's value last heard or sent: hearing it again asks for nothing. */
    std::atomic<std::uint64_t> parameterSeen { 0 };
};

} // namespace morvane
