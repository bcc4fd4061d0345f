#pragma once

#include "app/controllers/ControllerData.h"
#include "app/controllers/MessageThreadRelay.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace morvane
{

/** Lets the host choose the current scene: through the "scene" host parameter and through
    incoming MIDI Program Changes (program number = scene index). A request selects the scene
    of that index, or the last scene when there are fewer, through the ordinary scene change,
    so the scenes cross-fade. A request made while a transition runs waits for its end; only
    the latest request is kept.

    The parameter follows the current scene when it changes any other way (the pages, a
    Program Change, a load), so the host's lane shows the scene that plays; a change the
    parameter itself asked for is not sent back.

    Requests arrive on the host's threads (the audio thread, a parameter thread): there they
    only store a value and raise a relay; the scene changes on the message thread.
*/
class HostSceneController
{
public:
    /** The highest value of the "scene" parameter and of a Program Change. */
    static constexpr std::uint64_t highestScene = 127;

    explicit HostSceneController (ControllerData& data);

    HostSceneController (const HostSceneController&) = delete;
    HostSceneController& operator= (const HostSceneController&) = delete;

    /** Shows a restored project's scene on the parameter at once, before the project itself
        is applied on the message thread. Any thread but the audio thread.
    */
    void showRestoredScene (std::uint64_t scene);

    /** An incoming Program Change's program. Any thread; neither allocates nor waits. */
    void programChange (std::uint8_t program) noexcept;

    /** Sends the parameter's value to the host; set where the parameter is registered.
        Called without performing the parameter's action, whose lock the host's thread takes
        while it holds the parameter's own lock.
    */
    std::function<void()> sendToHost;

    ControllerData& data;
    /** The "scene" host parameter's value, 0..127. */
    AbstractUI::AtomicSizeTValue parameter;
    std::atomic<std::uint64_t> program { 0 };
    MessageThreadRelay relay_parameter;
    MessageThreadRelay relay_programChange;
    MessageThreadRelay relay_waiting;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_parameter;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_currentScene;

private:
    struct Request
    {
        std::uint64_t scene;
        bool fromParameter;
    };

    void parameterChanged();
    void request (Request r);
    void applyWaiting();
    void select (const Request& r);
    void showCurrentScene();
    bool transitionRunning();
    std::uint64_t sceneCount();

    // Message thread only.
    std::optional<Request> waiting;
    std::uint64_t parameterSeen = 0;  // the parameter's value last heard or sent
    bool selectingForParameter = false;
};

} // namespace morvane
