/*
 * Builds one fixed large project for the benchmarks and caches it three ways. makeLargeProject
 * returns a fresh, editable copy. largeProject, largeDocument and largeText each keep a
 * function-local static that is built on the first call. Each one builds on the one before, so the
 * first call to largeText also builds the model and its JSON.
 */
#include "bench/LargeProject.h"

#include "app/model/ProjectDocument.h"

#include <random>
#include <vector>

namespace morvane::bench
{

namespace
{
    constexpr int layerCount = 8;
    constexpr int sceneCount = 8;
    constexpr int pointsPerCurve = 3600;

    std::vector<float> randomCurve (std::mt19937& random)
    {
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        std::vector<float> curve (pointsPerCurve);

        for (auto& point : curve)
            point = unit (random);

        return curve;
    }
} // namespace

std::unique_ptr<DataModel> makeLargeProject()
{
    auto model = std::make_unique<DataModel>();
    // The fixed seed gives identical curves on every run, so timings compare the same data.
    std::mt19937 random (42);
    std::vector<std::shared_ptr<Layer>> layers;

    for (int l = 0; l < layerCount; ++l)
    {
        auto layer = std::make_shared<Layer>();
        // Emptied so each layer holds exactly the sceneCount scenes added below, whatever a new
        // Layer starts with.
        layer->scenes.clear();

        for (int s = 0; s < sceneCount; ++s)
        {
            auto scene = std::make_shared<Scene>();
            scene->automationData.automation_X.set (randomCurve (random));
            scene->automationData.automation_Y.set (randomCurve (random));
            layer->scenes.push_back (std::move (scene));
        }

        layers.push_back (std::move (layer));
    }

    model->main.session.group.layers = std::move (layers);
    return model;
}

const DataModel& largeProject()
{
    // The project is built once, on first use, and kept for the rest of the process; C++ makes
    // this initialisation thread-safe.
    static const auto model = makeLargeProject();
    return *model;
}

const nlohmann::json& largeDocument()
{
    static const auto document = ProjectDocument::toJSON (largeProject());
    return document;
}

const std::string& largeText()
{
    static const auto text = ProjectDocument::dump (largeDocument());
    return text;
}

} // namespace morvane::bench
