#include "PadFixture.h"

#include "support/AllocationCounter.h"

namespace morvane::test
{
namespace
{

// In VST3 a host's automation arrives inside the audio callback: the parameters' reactions, the
// scene editor's and the visualisation's among them, run there too.
TEST (PadRealTime, BlocksAllocateNothingWhileTheHostAutomatesEveryParameter)
{
    Pad pad;
    pad.choose (pad.view().holdModeSwitch, 2);
    pad.press (0.1f, 0.1f);
    pad.run (44100 / 2);
    pad.drag (0.9f, 0.6f);
    pad.run (44100 / 2);
    pad.release();
    pad.run (44100);

    auto& parameters = pad.processor->getParameters();
    std::size_t allocations = 0;
    int messages = 0;

    for (int block = 0; block < 400; ++block)
    {
        pad.midi.clear();
        {
            const ScopedAllocationCounter counter;

            for (int p = 0; p < 8; ++p)
            {
                const auto value = (float) ((block + p) % 7) / 6.0f;
                parameters[p]->setValue (value);
                parameters[p]->sendValueChangedMessageToListeners (value);
            }

            pad.processor->processBlock (pad.buffer, pad.midi);
            allocations += counter.count();
        }

        messages += pad.midi.getNumEvents();

        // The message thread catches up now and then, as it does between a host's blocks.
        if (block % 10 == 0)
            pad.settle();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (messages, 100);
}

} // namespace
} // namespace morvane::test
