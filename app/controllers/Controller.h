#pragma once

#include "app/controllers/ControllerData.h"
#include "app/controllers/HostSceneController.h"
#include "app/controllers/LayerEditor.h"
#include "app/controllers/LayersAndScenesController.h"
#include "app/controllers/MainViewController.h"
#include "app/controllers/MonitorController.h"
#include "app/controllers/ProjectAutosave.h"
#include "app/controllers/SceneEditor.h"
#include "app/controllers/SetupController.h"
#include "app/controllers/TransformController.h"
#include "app/controllers/TransitionsController.h"
#include "app/controllers/UndoController.h"
#include "app/engine/EngineController.h"

#include <atomic>
#include <memory>
#include <string>

namespace morvane
{

/** The application behind the host-facing processor: owns the shared run-time data, the
    engine and the sub-controllers, rebuilds the editors of the current layer and scene
    whenever they change, and in standalone operation keeps the project in the property file,
    stored a short time after any change and once more when the controller goes.
*/
class Controller : public AExtras::IAudioProcessor
{
public:
    explicit Controller (const bool& standalone);
    ~Controller() override;

    /** Reads a whole project document into the data model, or changes nothing when the text
        is not a valid project. Message thread.
    */
    void loadFromJSONString (const std::string& text);

    /** Rebuilds the editors of the current layer and scene. Message thread. */
    void _initSubControllers();

    void reset() override {}
    void prepare (const size_t& sampleRate, const size_t& blockSize) override;
    /** Runs the engine, then silences every output channel. Audio thread. */
    void process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples) override;
    void processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>& list) override;
    /** The host's tempo of this block: a new finite tempo of 0 or more goes into hostTempoValue
        at once, and its observers hear of it on the message thread. Audio thread.
    */
    void transportTempo (const float& bpm) override;
    /** The host's play head for the next block, read by the song clock. Audio thread. */
    void transport (const HostTransport& transport) noexcept { data.songClock.setHostTransport (transport); }

    ControllerData data;
    std::unique_ptr<SceneEditor> sceneEditor;
    std::unique_ptr<LayerEditor> layerEditor;
    std::unique_ptr<EngineController> engine;
    std::unique_ptr<TransformController> transformController;
    std::unique_ptr<LayersAndScenesController> layersAndScenesController;
    std::unique_ptr<TransitionsController> transitionsController;
    std::unique_ptr<MainViewController> mainViewController;
    std::unique_ptr<SetupController> setupController;
    std::unique_ptr<HostSceneController> hostSceneController;
    std::unique_ptr<MonitorController> monitorController;
    std::unique_ptr<UndoController> undoController;
    AbstractUI::SubscribeActionFunction update_standalone;
    AbstractUI::SubscribeActionFunction action_sceneSelectionChanged;
    AbstractUI::SubscribeActionFunction action_layerSelectionChanged;
    AbstractUI::SubscribeWithoutUpdateToActionFunction action_layerContentsChanged;
    /** The standalone app's: stores the project a short time after any change. */
    std::unique_ptr<ProjectAutosave> autosave;
    MessageThreadRelay relay_hostTempo;

private:
    void standaloneChanged();
    void loadStoredState();
};

} // namespace morvane
