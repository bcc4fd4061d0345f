#include "plugin/CommonProcessorEditor.h"

#include "plugin/CommonProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace morvane
{

// The visualisation and the transform change the pad's model from other threads; the pads
// queue their repaints to the message thread, and editors close whenever the host likes.
TEST (CommonProcessorEditorThreads, PadChangesFromOtherThreadsWhileEditorsComeAndGo)
{
    std::unique_ptr<CommonProcessor> processor (dynamic_cast<CommonProcessor*> (createPluginFilter()));
    auto& pad = processor->controller.data.viewModel.mainView.xyView;
    std::atomic<bool> done { false };

    std::thread visualisation ([&]
                               {
                                   for (int i = 0; ! done; ++i)
                                   {
                                       pad.updateCurrent.perform();
                                       pad.transformMode.set (i % 2 == 0);
                                       std::this_thread::yield();
                                   }
                               });

    for (int i = 0; i < 20; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    done = true;
    visualisation.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

} // namespace morvane
