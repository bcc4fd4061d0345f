#pragma once

#include "app/engine/LayerPlayer.h"
#include "app/engine/SingleSceneRecorder.h"
#include "app/engine/TransformMotions.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace morvane
{

/** The control-rate engine: the transform's motions, one player per layer and one recorder
    for the current scene, ticked once per sample on the audio thread. Rebuilds its players whenever the list of
    layers or the current scene changes, and once after a whole document has been read;
    follows the current layer and the control frequency at once.
*/
class EngineController : public AExtras::IAudioProcessor
{
public:
    explicit EngineController (EngineContext& data);
    /** Ends the sounding notes and centres the bends; in standalone operation they leave on the port. */
    ~EngineController() override;

    void reset() override {}
    void prepare (const size_t& sampleRate, const size_t& blockSize) override;
    /** Places the block on the song clock, then runs it through the transform's motions, every
        player in layer order, then the recorder. A transform point that falls inside the block
        applies from its first sample. Waiting actions (SnappedActions) land at their sample:
        the block runs up to it, they act, and the block runs on. Audio thread.
    */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;
    /** Moves the messages the output stage sent since the last call into list, in the order
        they were sent. Audio thread.
    */
    void processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>& list) override;

    /** An incoming MIDI message at sample of the block about to run: every message comes in
        here. A Program Change on any channel chooses its scene from its sample (a later one of
        the block replaces it). Audio thread, before process(); neither allocates nor waits.
    */
    void receive (const std::uint8_t* bytes, std::size_t size, std::uint64_t sample) noexcept;

    /** A bypassed block: every sounding note ends and every bend returns to centre at the start
        of the next collected block; when the bypass ends, what is on is sent again. Audio thread.
    */
    void bypassBlock();

    /** The project the plug-in starts with plays its scenes at once, without a fade. On the
        thread that builds the plug-in, before the first block.
    */
    void startWithoutFades();

    /** Replaces the players: builds the new ones, then swaps them in under the player lock,
        where each takes over its layer's sent values and tick phase, a scene that takes over
        without retrigger gets the playback position of the one before it, and a layer that
        went ends its notes and bends. Message thread.
    */
    void _updateLayers();

    /** Moves the output stage's messages in sample order into port 0 of the standalone output,
        each timed at its sample after the block's start; the port's device sends them then.
        Audio thread.
    */
    void _standaloneMidiOutput();

    /** The session's tempo, or the host's while "host" is on: the song clock's when the host gives none. */
    double tempoInForce() const;

    /** The clocks at the last prepared sample rate and the project's control frequency. */
    EngineTiming timing() const;

    EngineContext& data;
    std::vector<std::unique_ptr<LayerPlayer>> layerPlayers;  // guarded by layerPlayersLock
    std::mutex layerPlayersLock;
    std::unique_ptr<SingleSceneRecorder> sceneRecorder;      // guarded by sceneRecorderLock
    std::mutex sceneRecorderLock;
    /** A bypass ended: the next block sends what is on once more. */
    std::atomic<bool> resendAfterBypass { false };
    /** The monitor's "send" per output, waiting for the block's end; audio thread only. */
    std::array<bool, 3> sendWaiting {};
    /** The standalone block's messages in sample order; audio thread only. */
    std::vector<AExtras::TimedRawMIDIData> standaloneBlock;
    /** When the block being processed started, on juce::Time::getMillisecondCounterHiRes(). */
    double blockStartMs = 0.0;
    /** The transform's own motions; ticked under layerPlayersLock, before the players. */
    TransformMotions transformMotions;
    std::atomic<std::uint64_t> sampleRate { EngineTiming::defaultSampleRate };
    std::atomic<std::uint64_t> samplesPerTick { EngineTiming {}.samplesPerTick };
    AbstractUI::SubscribeActionFunction update_currentScene;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_currentLayer;
    AbstractUI::SubscribeActionFunction update_layers;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_controlFrequency;
    AbstractUI::SubscribeWithoutUpdateToActionFunction update_loading;

private:
    bool loading() const { return data.dataModel.loading.value; }
    void followProject();
    void followLoadedProject();
    void followCurrentLayer();
    void replaceSceneRecorder();
    void applyTiming();
    /** The monitor's "send" requests: the current layer's outputs once more. Audio thread, under the player lock. */
    void resendRequested (size_t numSamples);
    void beginOutput();
    /** The commands that came since the last block, at its start. Audio thread. */
    void followCommands();
    void follow (const EngineCommand& command);
    /** The sample at or after first where a waiting action of kind lands in a block of
        numSamples, or numSamples. Under the player lock.
    */
    std::uint64_t landingOf (SnappedActions::Kind kind, std::uint64_t first, std::uint64_t numSamples, const Scene* scene) const;
    std::uint64_t nextLanding (std::uint64_t first, std::uint64_t numSamples, const Scene* scene) const;
    /** While a scene waits for a fade of the current layer, the sample after its next control
        tick, where the fade may have ended; else numSamples. Under the player lock.
    */
    std::uint64_t fadeCheck (std::uint64_t first, std::uint64_t numSamples) const;
    /** Lands every waiting action that nextLanding (first, ...) found at sample. Under the player lock. */
    void land (std::uint64_t first, std::uint64_t sample, std::uint64_t numSamples, Scene* scene);
    /** A loop action other than a scene change, at its sample. Under the player lock. */
    void landLoopAction (SnappedActions::Kind kind, std::int64_t value, Scene& scene);
    /** A trigger that landed restarts the scene's motion at its sample, not at its next step. */
    void restartAtOnce (const Scene& scene);

    /** Calls fn with every playing scene player of scene. Under the player lock. */
    template <typename Fn>
    void forEachScenePlayerOf (const Scene& scene, Fn&& fn)
    {
        for (auto& player : layerPlayers)
        {
            const std::lock_guard<std::mutex> guard (player->scenePlayersLock);

            for (const auto& scenePlayer : player->scenePlayers)
                if (scenePlayer != nullptr && scenePlayer->scene.get() == &scene)
                    fn (*scenePlayer);
        }
    }
    /** Plays the current layer's scene at index from sample, and tells the page. */
    void landScene (std::int64_t index, std::uint64_t sample);
    /** Whether a scene of the current layer fades. Under the player lock. */
    bool transitionRunning() const;
};

} // namespace morvane
