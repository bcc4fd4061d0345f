#pragma once

#include "app/controllers/Controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::test
{

/** A plug-in's controller whose blocks a test runs, collecting what goes to the host. */
struct MonitorFixture : public ::testing::Test
{
    MonitorFixture()
    {
        controller.prepare (48000, 0);
        collected.reserve (4096);
    }

    ViewModel::MainView& view() { return controller.data.viewModel.mainView; }
    Controls& controls() { return controller.data.dataModel.main.controls; }

    static void click (AbstractUI::ViewModel::Button& button)
    {
        button.pressed.perform();
        button.released.perform();
    }

    /** Runs n samples and returns the messages for the host. Audio thread in threads tests. */
    const std::vector<AExtras::TimedRawMIDIData>& run (size_t n)
    {
        AExtras::BusReference none;
        controller.process (none, none, n);
        controller.processRawMIDIOutput (collected);
        return collected;
    }

    std::vector<std::string> lines()
    {
        std::vector<std::string> shown;

        for (const auto& line : view().monitorMessageLines)
            if (! line.text.empty())
                shown.push_back (line.text);

        return shown;
    }

    Controller controller { false };
    std::vector<AExtras::TimedRawMIDIData> collected;
};

} // namespace morvane::test
