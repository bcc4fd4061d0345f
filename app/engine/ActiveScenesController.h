#pragma once

#include "app/engine/EngineContext.h"

#include <cstdint>
#include <memory>

namespace morvane
{

/** The transition logic of one layer: activates the current scene and advances the layer's
    fade-ins and fade-outs once per control tick.
*/
class ActiveScenesController
{
public:
    /** Also activates the current scene of the layer (updateScenesForLayer). tickPeriod: the
        seconds between two control ticks.
    */
    ActiveScenesController (EngineContext& data, std::shared_ptr<Layer> layer, float tickPeriod);

    /** Puts the current scene into the layer's active list (fading in) and fades out the one that
        was on; performs the layer's activeScenesAction. Message thread.
    */
    void updateScenesForLayer();

    /** Makes the layer's scene at index current as updateScenesForLayer() does, without
        performing the layer's action; the active list grows only within the room reserved for
        it. Audio thread, under the engine's player lock.
    */
    void activate (std::uint64_t index);

    /** "jump": every fading scene of the layer ends at once where it was heading. Audio thread. */
    void jump();

    /** "cancel": the layer's scene at index, if it still plays, is on again and every other
        active scene off. Audio thread.
    */
    void cancel (std::uint64_t index);

    /** Room in the layer's active list for every scene it has. Message thread. */
    void reserveActiveScenes();

    /** Advances the layer's transitions by one control tick and publishes whether the current
        layer is in a transition. Audio thread.
    */
    void transitionTick();

    EngineContext& data;
    std::shared_ptr<Layer> layer;
    /** The scene updateScenesForLayer() made current, or null. Message thread. */
    std::shared_ptr<Scene> currentScene;
    std::uint64_t sampleCounter = 0;
    float tickPeriod;  // seconds between two control ticks at the current sample rate

private:
    float firstSceneTransitionTime();
    float transitionTime (float firstSceneTime);
    void publishActiveTransition();
};

} // namespace morvane
