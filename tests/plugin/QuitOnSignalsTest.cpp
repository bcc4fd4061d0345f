/*
 * Checks each signal in QuitOnSignals::handledSignals. Raising it must lead, once the message loop
 * runs, to the quit callback that deletes the standalone processor. The last model change must
 * then be in the property file.
 */
#include "plugin/QuitOnSignals.h"

#include "aextras/DataModelLoader.h"
#include "plugin/CommonProcessor.h"

#include <gtest/gtest.h>

namespace morvane::test
{
namespace
{

TEST (QuitOnSignals, EachSignalEndsTheAppThroughTheQuitThatStoresTheLastChange)
{
    auto& loader = AExtras::DataModelLoader::instance();

    for (const auto signal : QuitOnSignals::handledSignals)
    {
        loader.forget();
        // The wrapper type is standalone only while this instance is made, so later instances in
        // the process are not made as standalone.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
        std::unique_ptr<juce::AudioProcessor> app (createPluginFilter());
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;

        // The app's quit deletes the window and with it the processor.
        QuitOnSignals signals ([&app] { app = nullptr; });
        auto& session = dynamic_cast<CommonProcessor&> (*app).controller.data.dataModel.main.session;
        // Each signal uses its own text, so a store left by an earlier iteration cannot satisfy
        // the check.
        session.sessionID.value = "the last change " + std::to_string (signal);
        std::raise (signal);

        // Pumps up to 100 rounds of 10 ms until the callback has cleared app.
        for (int i = 0; i < 100 && app != nullptr; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        EXPECT_EQ (app, nullptr) << "signal " << signal;
        // A new loader on the same folder reads what is on the disk, not this process's copy in
        // memory.
        const auto stored = AExtras::DataModelLoader (loader.getFile().getParentDirectory()).getData();
        EXPECT_NE (stored.find ("the last change " + std::to_string (signal)), std::string::npos) << "signal " << signal;
    }

    loader.forget();
}

} // namespace
} // namespace morvane::test
