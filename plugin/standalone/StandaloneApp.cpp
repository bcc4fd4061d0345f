// The standalone app: JUCE's standalone window around the plug-in, with settings that leave
// the project to the app's own property file (see StandaloneWindowSettings). Compiled into the
// Standalone target only, which builds with JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP.

#include "aextras/DataModelLoader.h"
#include "plugin/CommonProcessor.h"
#include "plugin/QuitOnSignals.h"
#include "plugin/StandaloneWindowSettings.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <cstdio>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace morvane
{

class StandaloneApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        // Where JUCE's own standalone app keeps these settings.
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
       #if JUCE_LINUX || JUCE_BSD
        options.folderName = "~/.config";
       #endif

        auto* settings = new StandaloneWindowSettings (options.getDefaultFile(), options,
                                                       [] { AExtras::DataModelLoader::instance().forget(); });
        const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
        window = std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(), background, settings, true);
        window->setVisible (true);
        sayWhenThereIsNoMIDISystem();

        // Ctrl-C, a kill or a logout ends the app as its window would: the project is stored.
        quitOnSignals = std::make_unique<QuitOnSignals> ([this] { systemRequestedQuit(); });
    }

    void shutdown() override
    {
        quitOnSignals = nullptr;
        window = nullptr;
    }

    void systemRequestedQuit() override
    {
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            juce::Timer::callAfterDelay (100, []
                                         {
                                             if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                 app->systemRequestedQuit();
                                         });
        else
            quit();
    }

private:
    /** Once, at start: the output list says it too, and the monitor shows what would be sent. */
    void sayWhenThereIsNoMIDISystem() const
    {
        const auto* processor = dynamic_cast<const CommonProcessor*> (window->getAudioProcessor());

        if (processor != nullptr && ! processor->controller.data.midiPorts.hasMIDISystem())
            std::fprintf (stderr, "morvane-ff: no MIDI system: nothing leaves the MIDI port\n");
    }

    std::unique_ptr<juce::StandaloneFilterWindow> window;
    std::unique_ptr<QuitOnSignals> quitOnSignals;
};

} // namespace morvane

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication() { return new morvane::StandaloneApp(); }
