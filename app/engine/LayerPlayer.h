#pragma once

#include "app/engine/ActiveScenesController.h"
#include "app/engine/CommonProcessingClass.h"
#include "app/engine/LayerMIDIOutput.h"
#include "app/engine/SingleScenePlayer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace morvane
{

/** Turns one layer into output values and Control Changes: mixes the motions of the layer's
    active scenes with their transition weights, lets the live touch drive the current layer,
    sets the hit value and generates MIDI whenever an output changed. Ticked once per sample
    on the audio thread, under the engine's player lock.
*/
class LayerPlayer : public CommonProcessingClass
{
public:
    /** Activates the layer's current scene. The MIDI output starts from the layer's outputs as
        they are; the engine hands it what the previous player of the layer sent (continueFrom).
    */
    LayerPlayer (EngineContext& data, std::shared_ptr<Layer> layer, const EngineTiming& timing = {});

    /** Carries on where the layer's previous player stopped: its control-tick phase and the
        value bytes it sent; the next sample sends whatever differs from them. Under the
        engine's player lock, with previous no longer ticking.
    */
    void continueFrom (const LayerPlayer& previous);

    /** Takes over the previous player's scene players of the scenes both play, so that their
        motions go on where they are instead of starting again. Before this player ticks; the
        previous one may still be ticking.
    */
    void adoptScenePlayers (LayerPlayer& previous);

    /** Whether this player made another scene current than previous did: a scene change. */
    bool changedScene (const LayerPlayer& previous) const;

    void sampleTick (const size_t& sampleIndex) override;
    /** Control ticks, transition steps and the motions of every scene player. */
    void setTiming (const EngineTiming& timing) override;

    /** Gives the same outputs and messages as calling sampleTick() for every sample of the block,
        but runs only the first sample and those on which a control tick or a motion step is due:
        the samples in between change nothing but counters. A value written by another thread
        during the block is taken up at the next sample that runs.
    */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;
    /** The same for the block's samples from first up to (not including) end. */
    void processRange (std::uint64_t first, std::uint64_t end);

    /** Changes the layer's scene to the one at index on the audio thread, as a rebuild for a
        new current scene would: the fades, the held outputs, a new scene player for the scene
        (a spare one built beforehand), its position when it does not retrigger, and notes
        end at sample. currentScene: the current layer's scene at index. Under the engine's
        player lock; neither allocates nor frees.
    */
    void switchScene (std::uint64_t index, const std::shared_ptr<Scene>& currentScene, std::uint64_t sample);

    /** A project has just been loaded: the layer's loop plays, whatever its stored play flag
        says, and a "once" motion stands still. Message thread, under the engine's player lock.
    */
    void startLoaded();

    enum class Output : std::uint8_t { x, y, hit };
    /** The layer's output has a new value: its MIDI output takes it up, and the current layer's
        X and Y go to the touch values. Audio thread, under the engine's player lock.
    */
    void outputChanged (Output output);

    std::shared_ptr<Layer> layer;
    std::vector<std::shared_ptr<SingleScenePlayer>> scenePlayers;  // guarded by scenePlayersLock
    /** A new player for each scene of the layer, for switchScene(); guarded by scenePlayersLock. */
    std::vector<std::shared_ptr<SingleScenePlayer>> spareScenePlayers;
    std::mutex scenePlayersLock;
    std::unique_ptr<LayerMIDIOutput> midiOutput;
    ActiveScenesController activeScenesController;
    std::uint64_t samplesPerPoint;  // of the scene players' motions; guarded by scenePlayersLock
    AbstractUI::SubscribeActionFunction update_activeScenes;
    std::shared_ptr<Scene> currentScenePtr;
    std::shared_ptr<Layer> currentLayerPtr;
    std::uint64_t lastSampleIndex = 0;
    std::atomic<bool> midiDirty { false };  // an output changed since MIDI was last generated
    /** Where the outputs were when the last scene came in: the position of every active scene
        that has none of its own (no take, or a hold mode that does not play one), so that a
        fade moves from where the outputs are.
    */
    std::atomic<float> heldX { 0.0f };
    std::atomic<float> heldY { 0.0f };

private:
    struct Mix
    {
        float x = 0.0f;
        float y = 0.0f;
        bool anyAutonomous = false;
        bool holdActive = false;
    };

    void rebuildScenePlayers();
    void noteForNewScene (bool noteEnded);
    void buildSpareScenePlayers();
    /** The player of scene among scenePlayers, or a spare one moved there; null when neither. */
    SingleScenePlayer* playerFor (const std::shared_ptr<Scene>& scene);
    std::uint64_t skipIdleSamples (std::uint64_t available);
    Mix mixScenePlayers();
    bool storeMotion (const Mix& mix);
    void motionToOutput();
    void applyLiveTouch();
    /** The touch's hit as it plays this layer: only the current layer is played. */
    float liveHit() const;
    void applyHit (bool holdActive);
    /** Whether the pad or the host's parameters moved the touch last. */
    MonitoredMessage::Source touchSource() const;
};

} // namespace morvane
