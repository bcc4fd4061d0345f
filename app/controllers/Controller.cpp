#include "app/controllers/Controller.h"

#include "app/model/ProjectDocument.h"

#include <algorithm>

namespace morvane
{

Controller::Controller (const bool& standalone)
    : data (standalone),
      update_standalone (data.dataModel.standalone.action, [this] { _initSubControllers(); }),
      action_sceneSelectionChanged (data.dataModel.main.performer.currentScene.action, [this] { _initSubControllers(); }),
      action_layerSelectionChanged (data.dataModel.main.performer.currentLayer.action, [this] { _initSubControllers(); }),
      action_layerContentsChanged (data.dataModel.main.session.group.action, [this] { _initSubControllers(); }),
      action_saveState ([this] { savePending.store (true); })
{
    engine = std::make_unique<EngineController> (data);

    auto& performer = data.dataModel.main.performer;
    performer.currentScene.action.perform();
    data.dataModel.standalone.set (standalone);
    _initSubControllers();
    performer.currentScene.action.perform();
}

Controller::~Controller() = default;

void Controller::loadFromJSONString (const std::string& text)
{
    try
    {
        ProjectDocument::readText (text, data.dataModel);
    }
    catch (const std::exception&)
    {
        // A host state that is not a project leaves the project as it was, silently.
    }
}

void Controller::_initSubControllers()
{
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

} // namespace morvane
