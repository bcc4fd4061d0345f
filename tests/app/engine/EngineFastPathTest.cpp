/*
 * Compares the engine's block processing with a reference that ticks each layer player, then the
 * scene recorder, one sample at a time. This runs over 40 seeded random projects of 120
 * random-sized blocks each. Both sides are built from the same seed and make the same draws in the
 * same order, so their projects, changes and block sizes match. Any difference in a block's
 * collected MIDI, or in the layers' final outputs, is reported with its seed.
 */
#include "EngineFixture.h"

#include <random>

namespace morvane::test
{
namespace
{

/** Builds the same random project from the same seed. */
class RandomProject
{
public:
    // The generator alone decides every value, so equal seeds give equal projects and equal
    // changes.
    explicit RandomProject (unsigned seed) : random (seed) {}

    void build (DataModel& model)
    {
        model.setup.controlFrequency.value = pick<std::uint64_t> ({ 60, 200, 1000 });
        auto& session = model.main.session;
        session.overrideTransportTransition.value = chance (0.2);
        session.overrideTransportTransitionTime.value = pick ({ 0.0f, 0.02f, 0.3f });
        session.transform.moveX.set (uniform (-0.2f, 0.2f));
        session.transform.rotate.set (uniform (0.0f, 1.0f));

        // Every layer gets the same count of 1 to 3 scenes.
        const auto sceneCount = static_cast<size_t> (1 + below (3));
        session.group.layers.clear();

        for (size_t l = 0, layerCount = 1 + below (4); l < layerCount; ++l)
            session.group.layers.push_back (makeLayer (sceneCount));

        model.main.performer.currentScene.value = below (sceneCount);
        // Drawn from 0 to 4, while there are 1 to 4 layers, so it can point past the last layer.
        model.main.performer.currentLayer.value = below (5);
    }

    /** Changes between blocks what a performer or a host changes. */
    void perform (Main& main)
    {
        auto& controls = main.controls;

        // Cases 0 to 5 each change one thing, while 6 and 7 change nothing, so about a quarter of
        // blocks run without a change.
        switch (below (8))
        {
            case 0: controls.valueX.value = uniform (0.0f, 1.0f); break;
            case 1: controls.valueY.value = uniform (0.0f, 1.0f); break;
            case 2: controls.valueHit.value = chance (0.5) ? 1.0f : 0.0f; break;
            case 3: main.performer.record.set (! main.performer.record.value); break;
            case 4: main.performer.currentScene.set (below (3)); break;
            case 5:
            {
                auto& layers = main.session.group.layers;
                auto& scene = *layers[below (layers.size())]->scenes.front();
                scene.automationData.settings.trigger.set (true);
                break;
            }
            default: break;
        }
    }

    // From 1 to 700 samples.
    size_t blockSize() { return 1 + below (700); }

private:
    std::shared_ptr<Layer> makeLayer (size_t sceneCount)
    {
        auto layer = std::make_shared<Layer>();

        for (auto* control : { &layer->x, &layer->y, &layer->hit })
        {
            // Channels run up to 19 and controllers up to 199, and min may exceed max, so mapping
            // is tested beyond the usual ranges.
            control->channel = static_cast<std::uint8_t> (below (20));
            control->cc = static_cast<std::uint8_t> (below (200));
            control->min = static_cast<std::uint8_t> (below (256));
            control->max = static_cast<std::uint8_t> (below (256));
            control->override_channel.value = chance (0.5);
            control->override_cc.value = chance (0.5);
        }

        layer->commonChannel.value = chance (0.5);
        layer->override_commonChannel.value = chance (0.5);
        layer->scenes.clear();

        for (size_t s = 0; s < sceneCount; ++s)
        {
            layer->scenes.push_back (makeScene());

            if (chance (0.6))
                layer->activeScenes.push_back (layer->scenes.back());
        }

        return layer;
    }

    std::shared_ptr<Scene> makeScene()
    {
        auto scene = std::make_shared<Scene>();
        auto& automation = scene->automationData;
        // X points range from -0.2 to 1.2, past 0 and 1, and a curve may have no points, since
        // below (60) can be 0.
        automation.automation_X.values = curve (-0.2f, 1.2f);
        automation.automation_Y.values = curve (0.0f, 1.0f);
        automation.automation_start.values = curve (0.0f, 0.4f);
        scene->playStartAutomation.value = chance (0.3);

        auto& settings = automation.settings;
        settings.start.value = uniform (0.0f, 0.4f);
        settings.end.value = uniform (0.6f, 1.0f);
        settings.speed.value = pick ({ 0.5f, 1.0f, 2.0f, 3.7f });
        settings.reverse.value = chance (0.3);
        settings.ping.value = chance (0.3);
        settings.loop.value = chance (0.8);
        settings.mix.value = pick ({ 1.0f, 0.5f, 0.3f });
        settings.play.value = chance (0.8);

        scene->holdMode.value = below (4);
        scene->snapLoop.value = chance (0.4);
        scene->loopQuantize.value = pick ({ 0.125f, 0.5f, 1.0f, 4.0f });
        scene->loopTakeStart.value = uniform (-1.0f, 3.0f);
        scene->toggle.value = chance (0.5);
        scene->retrigger.value = chance (0.5);
        scene->transitionTime.value = pick ({ 0.0f, 0.05f, 0.5f });
        // The transition state is drawn from 0 to 4.
        scene->transitionState.value = below (5);
        scene->transitionPosition.value = uniform (0.0f, 1.0f);
        return scene;
    }

    std::vector<float> curve (float lo, float hi)
    {
        std::vector<float> points (below (60));

        for (auto& point : points)
            point = uniform (lo, hi);

        return points;
    }

    // Each call takes one raw value from the generator, which keeps both sides' draws in step.
    std::uint64_t below (std::uint64_t n) { return random() % n; }
    bool chance (double p) { return std::bernoulli_distribution (p) (random); }
    float uniform (float lo, float hi) { return std::uniform_real_distribution<float> (lo, hi) (random); }

    template <typename T>
    T pick (std::initializer_list<T> values)
    {
        // Returns the element at a random index.
        return *(values.begin() + below (values.size()));
    }

    std::mt19937 random;
};

/** Runs one block sample by sample, the way every player and the recorder are defined. */
void processSampleBySample (EngineController& engine, size_t numSamples)
{
    // The song clock is given the block's length, sample rate and tempo before any player ticks.
    engine.data.songClock.beginBlock (numSamples, (double) engine.sampleRate.load(), engine.tempoInForce());

    // Each player ticks through the whole block before the next starts, and the recorder comes
    // last.
    for (auto& player : engine.layerPlayers)
        for (size_t i = 0; i < numSamples; ++i)
            player->sampleTick (i);

    if (engine.sceneRecorder != nullptr)
        for (size_t i = 0; i < numSamples; ++i)
            engine.sceneRecorder->sampleTick (i);
}

struct Side
{
    explicit Side (unsigned seed) : project (seed)
    {
        // The project is built before the engine is made and prepared at 44100 and 512, so the
        // engine starts from the random project.
        project.build (data.dataModel);
        engine = std::make_unique<EngineController> (data.engine);
        engine->prepare (44100, 512);
    }

    RandomProject project;
    ControllerData data { false };
    std::unique_ptr<EngineController> engine;
    std::vector<AExtras::TimedRawMIDIData> messages;
};

/** Runs a random project both ways; returns the first difference, or nothing. */
std::string compareBothWays (unsigned seed, std::size_t& compared)
{
    Side fast (seed), reference (seed);
    AExtras::BusReference none;

    for (int block = 0; block < 120; ++block)
    {
        const auto blockSize = fast.project.blockSize();
        // Discarded, so the reference's generator takes the same step as fast's before both draw
        // their changes.
        reference.project.blockSize();

        fast.project.perform (fast.data.dataModel.main);
        reference.project.perform (reference.data.dataModel.main);

        fast.engine->process (none, none, blockSize);
        fast.engine->processRawMIDIOutput (fast.messages);
        processSampleBySample (*reference.engine, blockSize);
        reference.engine->processRawMIDIOutput (reference.messages);

        // Messages match only when both lists have the same length and every pair has the same
        // time and bytes.
        const auto same = std::equal (fast.messages.begin(), fast.messages.end(), reference.messages.begin(),
                                      reference.messages.end(), [] (const auto& x, const auto& y)
                                      { return x.time == y.time && x.bytes == y.bytes; });

        if (! same)
            return "seed " + std::to_string (seed) + ", block " + std::to_string (block) + ": "
                   + std::to_string (fast.messages.size()) + " messages against "
                   + std::to_string (reference.messages.size());

        // Counts only the messages that matched.
        compared += fast.messages.size();
    }

    const auto& fastLayers = fast.data.dataModel.main.session.group.layers;
    const auto& referenceLayers = reference.data.dataModel.main.session.group.layers;

    // The final X and hit outputs must also agree, layer by layer; both sides have the same layer
    // count because they came from one seed.
    for (size_t l = 0; l < fastLayers.size(); ++l)
        if (fastLayers[l]->outputX.value != referenceLayers[l]->outputX.value
            || fastLayers[l]->outputHit.value != referenceLayers[l]->outputHit.value)
            return "seed " + std::to_string (seed) + ": outputs of layer " + std::to_string (l) + " differ";

    return {};
}

TEST (EngineFastPath, BlocksGiveTheSameMessagesAsTickingEverySample)
{
    std::size_t compared = 0;
    std::string difference;

    // The engine prints its scene hand-overs; keep them out of the test's output.
    testing::internal::CaptureStdout();

    // Stops at the first seed that differs.
    for (unsigned seed = 1; seed <= 40 && difference.empty(); ++seed)
        difference = compareBothWays (seed, compared);

    // The captured text is discarded.
    testing::internal::GetCapturedStdout();

    EXPECT_EQ (difference, "");
    // Requires more than 2000 matched messages, so projects that send almost nothing cannot pass
    // without comparing.
    EXPECT_GT (compared, 2000u) << "the sessions sent enough to compare";
}

} // namespace
} // namespace morvane::test
