// The control-rate engine at 48 kHz in blocks of 256 samples: every layer plays two looping
// motions of 3,600 points, one scene on and one in a minute-long fade-in.

#include "app/controllers/SceneEditor.h"
#include "app/engine/EngineController.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

constexpr size_t sampleRate = 48000;
constexpr size_t blockSize = 256;
constexpr size_t pointsPerMotion = 3600;

std::shared_ptr<morvane::Scene> makeScene (size_t index, bool on)
{
    auto scene = std::make_shared<morvane::Scene>();
    std::vector<float> x (pointsPerMotion), y (pointsPerMotion);

    for (size_t i = 0; i < pointsPerMotion; ++i)
    {
        const auto phase = static_cast<float> (i) * 0.01f + static_cast<float> (index);
        x[i] = 0.5f + 0.5f * std::sin (phase);
        y[i] = 0.5f + 0.5f * std::cos (phase * 1.3f);
    }

    scene->automationData.automation_X.values = std::move (x);
    scene->automationData.automation_Y.values = std::move (y);
    scene->holdMode.value = 2;
    scene->transitionTime.value = 60.0f;
    scene->transitionState.value = on ? morvane::transitionOn : morvane::transitionFadeIn;
    return scene;
}

/** Builds the session before the engine so that its players start with both scenes active. */
void makeSession (morvane::DataModel& model, size_t layerCount)
{
    auto& layers = model.main.session.group.layers;
    layers.clear();

    for (size_t l = 0; l < layerCount; ++l)
    {
        auto layer = std::make_shared<morvane::Layer>();
        layer->scenes = { makeScene (l, true), makeScene (l + 100, false) };
        layer->activeScenes = layer->scenes;
        layers.push_back (layer);
    }
}

/** The block as every player and the recorder define it: one sampleTick per sample. */
void processSampleBySample (morvane::EngineController& engine, size_t numSamples)
{
    for (auto& player : engine.layerPlayers)
        for (size_t i = 0; i < numSamples; ++i)
            player->sampleTick (i);

    for (size_t i = 0; i < numSamples; ++i)
        engine.sceneRecorder->sampleTick (i);
}

/** The transform's six motions loop 600-point curves into its controls, and so move the
    transform's matrix, as "move >", "rotate >", "scale >" and "flip >" make them.
*/
void playTransformMotions (morvane::EngineController& engine, morvane::Transform& transform)
{
    std::vector<float> curve (600);

    for (size_t i = 0; i < curve.size(); ++i)
        curve[i] = 0.1f * std::sin (static_cast<float> (i) * 0.02f);

    for (auto* motion : { &transform.automation_MoveX, &transform.automation_MoveY, &transform.automation_Rotate,
                          &transform.automation_Scale, &transform.automation_FlipX, &transform.automation_FlipY })
        motion->set (curve);

    auto& motions = engine.transformMotions;

    for (auto* play : { &motions.playMove, &motions.playRotate, &motions.playScale, &motions.playFlip })
        play->set (true);
}

/** Every scene follows a session tempo of 137 BPM against the 120 it was recorded at, and loops
    600-point automations of its playback start (0 to 0.25), end (0.75 to 1) and speed (0.5
    to 2), as the timing panel's "tempo" and ">" switches make them.
*/
void playTempoAndRangeAutomations (morvane::DataModel& model)
{
    model.main.session.tempo.value = 137.0f;
    std::vector<float> start (600), end (600), speed (600);

    for (size_t i = 0; i < start.size(); ++i)
    {
        const auto wave = 0.5f + 0.5f * std::sin (static_cast<float> (i) * 0.03f);
        start[i] = 0.25f * wave;
        end[i] = 0.75f + 0.25f * wave;
        speed[i] = 0.5f + 1.5f * wave;
    }

    for (const auto& layer : model.main.session.group.layers)
    {
        for (const auto& scene : layer->scenes)
        {
            auto& motion = scene->automationData;
            scene->timeBaseTempo.value = true;
            motion.automation_start.values = start;
            motion.automation_end.values = end;
            motion.automation_speed.values = speed;

            for (auto* enable : { &motion.enableMotionStart, &motion.enableMotionEnd, &motion.enableMotionSpeed })
                enable->value = true;
        }
    }
}

/** Every output of every layer sends 14-bit Control Changes with a curve and 50 ms of smoothing. */
void useExpressiveOutputs (morvane::DataModel& model)
{
    for (const auto& layer : model.main.session.group.layers)
    {
        for (auto* control : { &layer->x, &layer->y, &layer->hit })
        {
            control->type = (std::uint8_t) morvane::OutputType::cc14;
            control->curve = 0.3f;
            control->smoothing = 50.0f;
            control->override_type.value = control->override_curve.value = control->override_smoothing.value = true;
        }
    }
}

/** Every scene's loop follows the song clock at a grid of 1/8 ("snap loop"). */
void snapLoops (morvane::DataModel& model)
{
    for (const auto& layer : model.main.session.group.layers)
    {
        for (const auto& scene : layer->scenes)
        {
            scene->snapLoop.value = true;
            scene->loopQuantize.value = 0.5f;
            scene->enableActionQuantize.value = true;
            scene->quantize.value = 0.5f;
        }
    }
}

template <bool sampleBySample, bool withSceneEditor = false, bool withTransformMotions = false, bool withTempoAndRange = false,
          bool withMonitor = false, bool withExpressiveOutputs = false, bool withSnappedLoops = false>
void runEngine (benchmark::State& state)
{
    const auto layerCount = static_cast<size_t> (state.range (0));
    morvane::ControllerData data (false);
    makeSession (data.dataModel, layerCount);

    if constexpr (withExpressiveOutputs)
        useExpressiveOutputs (data.dataModel);

    if constexpr (withSnappedLoops)
        snapLoops (data.dataModel);

    if constexpr (withTempoAndRange)
        playTempoAndRangeAutomations (data.dataModel);

    morvane::EngineController engine (data.engine);
    engine.prepare (sampleRate, blockSize);

    // An open editor's scene editor: its visualisation redraws the live shape every 33 ms on
    // its own thread while the fading scene keeps it busy.
    std::unique_ptr<morvane::SceneEditor> sceneEditor;

    if constexpr (withSceneEditor)
        sceneEditor = std::make_unique<morvane::SceneEditor> (data, data.dataModel.main.getCurrentScenePtr(),
                                                              data.dataModel.main.getCurrentLayerPtr());

    if constexpr (withTransformMotions)
        playTransformMotions (engine, data.dataModel.main.session.transform);

    // A shown monitor panel: every message is handed over (the ring's oldest give way untaken).
    data.monitor.attached = withMonitor;

    AExtras::BusReference none;
    std::vector<AExtras::TimedRawMIDIData> messages;
    size_t messageCount = 0;

    for (auto _ : state)
    {
        // A performer's "trigger" waiting for the next line of the actions' grid, always.
        if constexpr (withSnappedLoops)
            data.snappedActions.request (morvane::SnappedActions::trigger, 1);

        if constexpr (sampleBySample)
            processSampleBySample (engine, blockSize);
        else
            engine.process (none, none, blockSize);

        engine.processRawMIDIOutput (messages);
        messageCount += messages.size();
    }

    const auto samples = static_cast<double> (state.iterations()) * static_cast<double> (blockSize);
    state.counters["cpu_share"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["s_per_layer_sample"] = benchmark::Counter (samples * static_cast<double> (layerCount),
                                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["messages_per_s_audio"] = static_cast<double> (messageCount) / (samples / sampleRate);
}

void BM_Engine (benchmark::State& state)
{
    runEngine<false> (state);
}

/** The same work ticked sample by sample, for comparison with the engine's blocks. */
void BM_EngineSampleBySample (benchmark::State& state)
{
    runEngine<true> (state);
}

/** BM_Engine with a scene editor and its visualisation attached. */
void BM_EngineWithSceneEditor (benchmark::State& state)
{
    runEngine<false, true> (state);
}

/** BM_Engine with the transform's six motions playing. */
void BM_EngineWithTransformMotions (benchmark::State& state)
{
    runEngine<false, false, true> (state);
}

/** BM_Engine with every scene following the tempo and playing its range and speed automations. */
void BM_EngineWithTempoAndRangeAutomations (benchmark::State& state)
{
    runEngine<false, false, false, true> (state);
}

/** BM_Engine with the monitor panel shown. */
void BM_EngineWithMonitor (benchmark::State& state)
{
    runEngine<false, false, false, false, true> (state);
}

/** BM_Engine with 14-bit outputs, curves and smoothing on every output. */
void BM_EngineWithExpressiveOutputs (benchmark::State& state)
{
    runEngine<false, false, false, false, false, true> (state);
}

/** BM_Engine with every loop locked to the song clock, and a "trigger" always waiting for the
    next 1/8 line of the snapped actions' grid, where the block is split.
*/
void BM_EngineWithSnappedLoops (benchmark::State& state)
{
    runEngine<false, false, false, false, false, false, true> (state);
}

} // namespace

BENCHMARK (BM_Engine)->Arg (1)->Arg (4)->Arg (16);
BENCHMARK (BM_EngineWithSnappedLoops)->Arg (1)->Arg (4)->Arg (16);
BENCHMARK (BM_EngineWithMonitor)->Arg (1)->Arg (4)->Arg (16);
BENCHMARK (BM_EngineWithExpressiveOutputs)->Arg (1)->Arg (16);
BENCHMARK (BM_EngineWithTransformMotions)->Arg (1)->Arg (4)->Arg (16);
BENCHMARK (BM_EngineWithTempoAndRangeAutomations)->Arg (1)->Arg (4)->Arg (16);
BENCHMARK (BM_EngineWithSceneEditor)->Arg (1)->Arg (4)->Arg (16);
BENCHMARK (BM_EngineSampleBySample)->Arg (1)->Arg (16);
