#include "app/controllers/Controller.h"

#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace morvane
{

Controller::Controller (const bool& standalone)
    : data (standalone),
      update_standalone (data.dataModel.standalone.action, [this] { standaloneChanged(); }),
      action_sceneSelectionChanged (data.dataModel.main.performer.currentScene.action, [this] { _initSubControllers(); }),
      action_layerSelectionChanged (data.dataModel.main.performer.currentLayer.action, [this] { _initSubControllers(); }),
      action_layerContentsChanged (data.dataModel.main.session.group.action, [this] { _initSubControllers(); }),
      relay_hostTempo (data.relays, [this] { data.dataModel.hostTempoValue.action.perform(); })
{
    engine = std::make_unique<EngineController> (data.engine);
    transformController = std::make_unique<TransformController> (data, engine->transformMotions);
    layersAndScenesController = std::make_unique<LayersAndScenesController> (data);
    transitionsController = std::make_unique<TransitionsController> (data);
    mainViewController = std::make_unique<MainViewController> (data);
    setupController = std::make_unique<SetupController> (data);
    hostSceneController = std::make_unique<HostSceneController> (data);
    monitorController = std::make_unique<MonitorController> (data);
    undoController = std::make_unique<UndoController> (data);

    auto& performer = data.dataModel.main.performer;
    performer.currentScene.action.perform();
    data.dataModel.standalone.set (standalone);
    _initSubControllers();
    performer.currentScene.action.perform();

    // The project it starts with (the standalone app's stored one too) plays its scene at once.
    engine->startWithoutFades();
}

Controller::~Controller()
{
    // Only the standalone app owns the property file: a plug-in instance closing must not
    // replace the app's project with its own.
    if (autosave != nullptr && juce::MessageManager::existsAndIsCurrentThread())
        autosave->finish();

    autosave.reset();
}

void Controller::standaloneChanged()
{
    if (data.dataModel.standalone.value)
    {
        data.viewModel.setupView.displayMIDI.set (true);
        loadStoredState();
        autosave = std::make_unique<ProjectAutosave> (data.capture, AExtras::DataModelLoader::instance());
    }

    _initSubControllers();
}

void Controller::loadStoredState()
{
    auto& loader = AExtras::DataModelLoader::instance();
    const auto stored = loader.getData();

    // Nothing stored yet (the first start): the new project stays, without a complaint.
    if (stored == "{}")
        return;

    try
    {
        data.project.rewrite (stored);
    }
    catch (const std::exception& e)
    {
        std::printf ("%s: couldn't load state: '%s'\n", "morvane-ff", e.what());
        loader.keepAside (stored);  // the new project replaces it at the next save
        data.project.rewrite (ProjectDocument::toText (DataModel {}));
    }
}

void Controller::loadFromJSONString (const std::string& text)
{
    try
    {
        // The steps belong to the project they were made on: a host restoring another one
        // (not the same one, as its own undo may) leaves nothing to undo.
        const auto restored = nlohmann::json::parse (text);
        const bool another = ! UndoHistory::changesBetween (*data.capture.now().document, restored).empty();
        data.project.rewrite (text);

        if (another)
            data.history.clear();
    }
    catch (const std::exception&)
    {
        // A host state that is not a project leaves the project as it was, silently.
    }
}

void Controller::_initSubControllers()
{
    // Each editor is complete before the one it replaces goes.
    auto& main = data.dataModel.main;

    try
    {
        auto editedScene = main.getCurrentScenePtr();
        auto editedLayer = main.getCurrentLayerPtr();

        if (editedLayer == nullptr)
            throw std::out_of_range ("no layer");

        auto layerEditorReplacement = std::make_unique<LayerEditor> (data, std::move (editedScene), std::move (editedLayer));
        layerEditor = std::move (layerEditorReplacement);
        auto scene = main.getCurrentScenePtr();
        auto layer = main.getCurrentLayerPtr();
        auto editor = std::make_unique<SceneEditor> (data, std::move (scene), std::move (layer));
        sceneEditor = std::move (editor);
    }
    catch (const std::out_of_range&)
    {
        // No scene to edit: editors of a scene that is gone must not stay.
        sceneEditor.reset();
        layerEditor.reset();
    }

    auto& slider = data.viewModel.setupView.layerSelectionSlider;

    if (slider.max != slider.min)
    {
        const auto layer = (float) data.dataModel.main.performer.currentLayer.value.load();
        slider.position = (layer - slider.min) / (slider.max - slider.min);
        slider.valueUpdate.perform();
    }
}

void Controller::prepare (const size_t& sampleRate, const size_t& blockSize)
{
    engine->prepare (sampleRate, blockSize);
}

void Controller::process (const AExtras::BusReference& input, AExtras::BusReference& output, size_t numSamples)
{
    engine->process (input, output, numSamples);

    for (std::uint64_t c = 0; c < output.numChannels; ++c)
    {
        const auto& channel = output.channels[c];

        if (channel.samples != nullptr)
            std::fill_n (channel.samples, std::min<std::uint64_t> (numSamples, channel.numSamples), 0.0f);
    }
}

void Controller::processRawMIDIOutput (std::vector<AExtras::TimedRawMIDIData>& list)
{
    engine->processRawMIDIOutput (list);
}

void Controller::transportTempo (const float& bpm)
{
    auto& tempo = data.dataModel.hostTempoValue.value;

    if (! std::isfinite (bpm) || bpm < 0.0f || bpm == tempo.load())
        return;

    tempo.store (bpm);
    relay_hostTempo.post();
}

} // namespace morvane
