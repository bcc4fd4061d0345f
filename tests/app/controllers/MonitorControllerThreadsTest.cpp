/*
 * Checks the monitor across threads. In the first test, a second thread pushes into a
 * MessageMonitor while the test thread drains it with takeInto. In the second, the fixture's
 * blocks run on their own thread while the message thread clicks mute and send and dispatches the
 * panel's timer.
 */
#include "MonitorFixture.h"

#include <gmock/gmock.h>

#include <thread>

namespace morvane::test
{
namespace
{

TEST (MonitorThreads, TheRingHandsOverEachMessageOnceInOrderOrCountsItDropped)
{
    auto monitor = std::make_unique<MessageMonitor>();
    constexpr std::uint64_t pushed = 200000;

    std::thread audio ([&]
    {
        for (std::uint64_t n = 0; n < pushed; ++n)
        {
            MonitoredMessage m;
            m.time = (double) n;
            // Ties the value to the time (n modulo 16384), so a message mixed from two pushes
            // fails the check.
            m.value = (std::uint16_t) (n % 16384);
            monitor->push (m);
        }
    });

    std::vector<MonitoredMessage> taken;
    std::uint64_t dropped = 0;
    double last = -1.0;
    bool inOrder = true;

    // Loops until every pushed message is either taken or counted dropped. takeInto appends to
    // taken and returns the drops it reports.
    while (taken.size() + dropped < pushed)
    {
        const auto before = taken.size();
        dropped += monitor->takeInto (taken);

        for (auto i = before; i < taken.size(); ++i)
        {
            // Times must rise strictly across all takes, so no message comes back twice or out of
            // order.
            inOrder = inOrder && taken[i].time > last && taken[i].value == (std::uint64_t) taken[i].time % 16384;
            last = taken[i].time;
        }
    }

    audio.join();
    EXPECT_TRUE (inOrder);
    EXPECT_EQ (taken.size() + dropped, pushed);
}

using MonitorControllerThreads = MonitorFixture;

TEST_F (MonitorControllerThreads, TheShownPanelFollowsTheAudioThreadsMessages)
{
    click (view().consoleButton);
    std::atomic<bool> playing { true };

    std::thread audio ([this, &playing]
    {
        for (int block = 0; playing; ++block)
        {
            // X sweeps from 0 to 1 over each hundred blocks, so every block sends a new cc 21.
            controls().valueX.value = (float) (block % 100) / 99.0f;
            run (256);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    // The panel's timer refreshes it on the message thread meanwhile; the mute switch flips and
    // "send" is clicked there too, into the engine's commands.
    for (int i = 0; i < 10; ++i)
    {
        click (view().monitorMuteButtons[1]);
        click (view().monitorSendButtons[i % 3]);
        // Forty milliseconds of dispatch let the panel's timer refresh while the audio thread
        // keeps running.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    }

    playing = false;
    audio.join();
    controller.monitorController->refresh();
    // Once both threads stop, the panel is full and its newest row is an X message.
    EXPECT_EQ (lines().size(), ViewModel::MainView::monitorLines);
    EXPECT_THAT (lines()[0], testing::HasSubstr ("cc 21 = "));
}

} // namespace
} // namespace morvane::test
