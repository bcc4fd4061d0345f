// Writing and reading a large project's document, against the JSON library's own dump and parse.

#include "app/model/DataModelJSON.h"
#include "app/model/ProjectDocument.h"

#include <benchmark/benchmark.h>

#include <random>
#include <sys/resource.h>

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

/** 8 layers × 8 scenes, every scene with X and Y motions of 3,600 points. */
std::unique_ptr<morvane::DataModel> makeLargeProject()
{
    auto model = std::make_unique<morvane::DataModel>();
    std::mt19937 random (42);
    std::vector<std::shared_ptr<morvane::Layer>> layers;

    for (int l = 0; l < layerCount; ++l)
    {
        auto layer = std::make_shared<morvane::Layer>();
        layer->scenes.clear();

        for (int s = 0; s < sceneCount; ++s)
        {
            auto scene = std::make_shared<morvane::Scene>();
            scene->automationData.automation_X.set (randomCurve (random));
            scene->automationData.automation_Y.set (randomCurve (random));
            layer->scenes.push_back (std::move (scene));
        }

        layers.push_back (std::move (layer));
    }

    model->main.session.group.layers = std::move (layers);
    return model;
}

const morvane::DataModel& largeProject()
{
    static const auto model = makeLargeProject();
    return *model;
}

const nlohmann::json& largeDocument()
{
    static const auto document = morvane::ProjectDocument::toJSON (largeProject());
    return document;
}

const std::string& largeText()
{
    static const auto text = morvane::ProjectDocument::dump (largeDocument());
    return text;
}

rusage resourceUsage()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage;
}

/** Peak memory, and the page faults per iteration since before: memory the allocator takes
    fresh from the system each time, which the kernel must map and clear.
*/
void reportMemory (benchmark::State& state, const rusage& before)
{
    const auto after = resourceUsage();
    state.counters["peak_rss_MiB"] = static_cast<double> (after.ru_maxrss) / 1024.0;
    state.counters["document_MiB"] = static_cast<double> (largeText().size()) / (1024.0 * 1024.0);
    state.counters["page_faults"] = benchmark::Counter (static_cast<double> (after.ru_minflt - before.ru_minflt),
                                                        benchmark::Counter::kAvgIterations);
}

void BM_SaveToJSON (benchmark::State& state)
{
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (morvane::ProjectDocument::toJSON (largeProject()));

    reportMemory (state, before);
}

void BM_SaveToText (benchmark::State& state)
{
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (morvane::ProjectDocument::toText (largeProject()));

    reportMemory (state, before);
}

void BM_RawDump (benchmark::State& state)
{
    largeDocument();
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (largeDocument().dump (4, ' ', false));

    reportMemory (state, before);
}

void BM_LoadParseAndRead (benchmark::State& state)
{
    morvane::DataModel model;
    largeText();
    const auto before = resourceUsage();

    for (auto _ : state)
        morvane::ProjectDocument::readText (largeText(), model);

    reportMemory (state, before);
}

void BM_RawParse (benchmark::State& state)
{
    largeText();
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (nlohmann::json::parse (largeText()));

    reportMemory (state, before);
}

} // namespace

BENCHMARK (BM_SaveToJSON)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveToText)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RawDump)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LoadParseAndRead)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RawParse)->Unit (benchmark::kMillisecond);
