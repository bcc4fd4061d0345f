#include "plugin/HostState.h"

#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <atomic>
#include <string>
#include <thread>

namespace morvane::test
{
namespace
{

/** Whether text is a whole project this version reads. */
bool readable (const std::string& text)
{
    try
    {
        DataModel scratch;
        ProjectDocument::readText (text, scratch);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// The standalone app's page edits on the message thread while the autosave's worker writes
// the property file and a host reads the state from a thread of its own: every read is a whole
// project, the host's reads reach the last edit within an interval, and the file holds it at the end.
TEST (HostStateThreads, TheWorkerWritesWhileThePageEditsAndAHostReads)
{
    auto& loader = AExtras::DataModelLoader::instance();
    loader.forget();
    {
        Controller controller (true);
        HostState hostState (controller);
        auto& session = controller.data.dataModel.main.session;
        std::atomic<bool> finished { false };
        std::atomic<int> reads { 0 }, unreadable { 0 };
        std::atomic<bool> lastEditRead { false };
        const std::string lastEdit = "edit 99";

        std::thread host ([&]
                          {
                              while (! finished)
                              {
                                  const auto text = hostState.read();
                                  unreadable += readable (text) ? 0 : 1;
                                  ++reads;

                                  if (text.find (lastEdit) != std::string::npos)
                                      lastEditRead = true;
                              }
                          });

        for (int i = 0; i < 100; ++i)
        {
            session.sessionID.set ("edit " + std::to_string (i));
            controller.autosave->storeIfChanged();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }

        const auto until = juce::Time::getMillisecondCounter() + 2000;

        while (! lastEditRead && juce::Time::getMillisecondCounter() < until)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        finished = true;
        host.join();
        controller.autosave->finish();

        EXPECT_GT (reads.load(), 0);
        EXPECT_EQ (unreadable.load(), 0);
        EXPECT_TRUE (lastEditRead.load()) << "the host's reads reach the last edit";
        EXPECT_NE (loader.getData().find (lastEdit), std::string::npos);
    }
    loader.forget();
}

} // namespace
} // namespace morvane::test
