/*
 * Tests that a host reading a CommonProcessor's state gets the project it last restored. The
 * restore and the read run either on the message thread or on a separate thread that is joined at
 * once. Each test restores through setStateInformation and reads through getStateInformation or a
 * parameter. It then pumps the message loop and checks that the live DataModel and later reads
 * still agree. Cases run as loops inside one test, so each iteration starts from whatever the
 * previous one left.
 */
#include "tests/plugin/ProcessorFixture.h"

#include "app/model/ProjectDocument.h"

#include <thread>

namespace morvane::test
{
namespace
{

/** Restores and reads the processor's state as hosts do: on the message thread (this test's
    thread) or on a thread of the host's own, with or without the message loop in between.
*/
struct HostStateTest : public ProcessorFixture
{
    // Copies the MemoryBlock's bytes into a string, so two states compare by their exact content.
    static std::string stateOf (CommonProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block.toString().toStdString();
    }

    static void restore (CommonProcessor& p, const std::string& state)
    {
        p.setStateInformation (state.data(), (int) state.size());
    }

    /** Runs f on this thread, or on a host thread of its own while this one waits. */
    template <typename Function>
    static void on (bool hostThread, Function f)
    {
        // The new thread is joined at once, so the lambda's references stay valid. Anything f
        // posts to the message thread waits until runMessageLoop.
        if (hostThread)
            std::thread (f).join();
        else
            f();
    }

    /** A project named name, as an instance gives it to its host. */
    static std::string projectNamed (const std::string& name)
    {
        DataModel other;
        other.main.session.sessionID.value = name;
        // Values differ by name length (101 for "A", 102 for "BB"), so two projects differ in more
        // than their session ID.
        other.setup.controlFrequency.value = 100 + name.size();
        // A separate instance round-trips the model, so the result is exactly what
        // getStateInformation writes.
        const std::unique_ptr<CommonProcessor> instance (dynamic_cast<CommonProcessor*> (createPluginFilter()));
        restore (*instance, ProjectDocument::toText (other));
        return stateOf (*instance);
    }

    std::string live() { return ProjectDocument::toText (model()); }
};

TEST_F (HostStateTest, AReadRightAfterARestoreReturnsTheRestoredProject)
{
    struct Case
    {
        bool hostThread;
        bool loopBetween;
    };

    // All four combinations of restoring on a host thread and of running the message loop between
    // the restore and the next read.
    for (const auto c : { Case { false, false }, Case { false, true }, Case { true, false }, Case { true, true } })
    {
        SCOPED_TRACE (testing::Message() << "host thread " << c.hostThread << ", loop " << c.loopBetween);
        automate (0, 0.5f);
        runBlock();
        runBlock();
        const auto saved = stateOf (*processor);

        model().main.session.sessionID.set ("edited after the save");
        // The edit must make the state differ from saved, or the later equalities would pass
        // without the restore doing anything.
        ASSERT_NE (stateOf (*processor), saved);

        std::string read;
        on (c.hostThread, [&]
            {
                restore (*processor, saved);
                read = stateOf (*processor);
            });
        EXPECT_EQ (read, saved);

        if (c.loopBetween)
            runMessageLoop();

        // A second read, after the loop when c.loopBetween is set, must still give saved: pending
        // message-thread work may not bring back the edit.
        EXPECT_EQ (stateOf (*processor), saved);
        runMessageLoop();
        EXPECT_EQ (live(), saved);
    }
}

TEST_F (HostStateTest, TheSceneParameterReadsTheRestoredSceneAtOnce)
{
    // A project of three scenes playing its last; the host moved "scene" elsewhere meanwhile.
    DataModel three;
    // Adds two scenes to the first layer so that scene index 2 exists.
    auto& scenes = three.main.session.group.layers.front()->scenes;
    scenes.push_back (std::make_shared<Scene>());
    scenes.push_back (std::make_shared<Scene>());
    three.main.performer.currentScene.value = 2;
    const auto saved = ProjectDocument::toText (three);
    auto& scene = *processor->getParameters()[8];

    for (const bool hostThread : { false, true })
    {
        SCOPED_TRACE (testing::Message() << "host thread " << hostThread);
        automate (8, 0.5f);
        // Moves the parameter away and lets the loop apply it, so the read below matches only if
        // the restore itself updated the parameter.
        runMessageLoop();

        float read = -1.0f;
        on (hostThread, [&]
            {
                restore (*processor, saved);
                read = scene.getValue();
            });

        // Read inside the same call as the restore, before any message loop runs, so the parameter
        // must change at once. The test expects 2/127 for scene 2.
        EXPECT_FLOAT_EQ (read, 2.0f / 127.0f);
        runMessageLoop();
        EXPECT_FLOAT_EQ (scene.getValue(), 2.0f / 127.0f);
        EXPECT_EQ (model().main.performer.currentScene.value, 2u);
    }
}

TEST_F (HostStateTest, TheLastReadableRestoreWins)
{
    const auto a = projectNamed ("A");
    const auto b = projectNamed ("BB");
    // Parses as JSON, but main is a number, so it is not a readable project.
    const std::string bad = "{\"main\": 3}";
    // Each case is a sequence of restores and the state expected to win. An unreadable restore, in
    // the middle or last, leaves the last readable one in place.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases {
        { { a, b }, b },
        { { a, bad, b }, b },
        { { b, a, bad }, a },
    };

    for (const bool hostThread : { false, true })
    {
        for (const auto& [restores, expected] : cases)
        {
            SCOPED_TRACE (testing::Message() << "host thread " << hostThread << ", " << restores.size() << " restores");
            std::string read;
            // The structured binding is captured through an init-capture, because a binding cannot
            // be captured directly in every language version.
            on (hostThread, [&, &restores = restores]
                {
                    for (const auto& state : restores)
                        restore (*processor, state);

                    read = stateOf (*processor);
                });

            EXPECT_EQ (read, expected);
            runMessageLoop();
            EXPECT_EQ (live(), expected);
            EXPECT_EQ (stateOf (*processor), expected);
        }
    }
}

TEST_F (HostStateTest, ADuplicatedInstanceReadsBackTheStateItWasGiven)
{
    model().main.session.sessionID.set ("original");
    automate (1, 0.75f);
    runBlock();
    const auto saved = stateOf (*processor);

    for (const bool hostThread : { false, true })
    {
        // A new instance each iteration, so the second one does not start from the first one's
        // restore.
        const std::unique_ptr<CommonProcessor> copy (dynamic_cast<CommonProcessor*> (createPluginFilter()));
        std::string read;
        on (hostThread, [&]
            {
                restore (*copy, saved);
                read = stateOf (*copy);
            });

        EXPECT_EQ (read, saved) << "host thread " << hostThread;
        runMessageLoop();
        EXPECT_EQ (ProjectDocument::toText (copy->controller.data.dataModel), saved);
    }
}

} // namespace
} // namespace morvane::test
