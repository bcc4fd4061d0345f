#pragma once

#include "app/engine/LayerPlayer.h"
#include "app/engine/SingleSceneRecorder.h"

#include <memory>
#include <mutex>
#include <vector>

namespace morvane
{

/** The control-rate engine: one player per layer and one recorder for the current scene,
    ticked once per sample on the audio thread. Rebuilds its players whenever the list of
    layers or the current scene changes.
*/
class EngineController : public AExtras::IAudioProcessor
{
public:
    explicit EngineController (ControllerData& data);

    void reset() override {}
    void prepare (const size_t& sampleRate, const size_t& blockSize) override;
    /** Runs the block through every player in layer order, then through the recorder. Audio thread. */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;
    /** Moves the messages generated since the last call into list, layer by layer. Audio thread. */
    void processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>& list) override;

    /** Replaces the players, handing each layer's playback position over to a scene that
        takes over without retrigger. Message thread.
    */
    void _updateLayers();

    /** Moves the block's messages, layer by layer, into port 0 of the standalone output as
        Control Changes; the port sends them at once. Audio thread.
    */
    void _standaloneMidiOutput();

    ControllerData& data;
    std::vector<std::unique_ptr<LayerPlayer>> layerPlayers;  // guarded by layerPlayersLock
    std::mutex layerPlayersLock;
    std::unique_ptr<SingleSceneRecorder> sceneRecorder;      // guarded by sceneRecorderLock
    std::mutex sceneRecorderLock;
    AbstractUI::SubscribeActionFunction update_currentScene;
    AbstractUI::SubscribeActionFunction update_layers;
    std::uint64_t samplesPerTick = 440;

private:
    void replaceSceneRecorder();
};

} // namespace morvane
