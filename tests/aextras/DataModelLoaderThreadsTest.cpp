/*
 * Tests DataModelLoader's Save when called from another thread. Such a call only raises
 * impl->pendingSaves and queues the work, and the message loop stores the document later. Queued
 * saves run in the order they were posted. A loader destroyed before the loop runs stores nothing,
 * and a save whose lifetime token has expired stores nothing.
 */
#include "LoaderFolder.h"
#include "aextras/DataModelLoader.h"
#include "app/model/ProjectDocument.h"

#include <gtest/gtest.h>

#include <thread>

namespace AExtras::test
{
namespace
{

// The thread is joined before returning, so the reference captures stay valid and only the queued
// work remains afterwards.
void saveFromAnotherThread (DataModelLoader& loader, const morvane::DataModel& model, std::weak_ptr<const void> alive)
{
    std::thread ([&] { loader.Save (model, alive); }).join();
}

void runMessageLoop()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

TEST (DataModelLoaderThreads, TwoSavesPostedBeforeTheMessageLoopRunsStoreTwice)
{
    LoaderFolder temporary;
    DataModelLoader loader (temporary.folder);
    morvane::DataModel model;
    const auto alive = std::make_shared<bool>();
    std::string afterFirstSave;

    saveFromAnotherThread (loader, model, alive);
    // Posted between the two saves, this runs between them in the loop. It sees the first stored
    // text, then changes the model. The second save then stores "changed", so a queued save reads
    // the model when it runs, not when it was posted.
    juce::MessageManager::callAsync ([&]
                                     {
                                         afterFirstSave = loader.getData();
                                         model.setup.midiOutput.value = "changed";
                                     });
    saveFromAnotherThread (loader, model, alive);
    EXPECT_EQ (loader.impl->pendingSaves, 2u);
    EXPECT_EQ (loader.getData(), "{}") << "nothing stored off the message thread";

    // Runs the loop for 100 ms, enough here for every queued call.
    runMessageLoop();

    EXPECT_EQ (loader.impl->pendingSaves, 0u);
    EXPECT_EQ (afterFirstSave, morvane::ProjectDocument::toText (morvane::DataModel())) << "the first save stored";
    EXPECT_EQ (loader.getData(), morvane::ProjectDocument::toText (model)) << "the second save stored";
}

TEST (DataModelLoaderThreads, ASaveStillQueuedWhenTheLoaderClosesStoresNothing)
{
    LoaderFolder temporary;
    auto loader = std::make_unique<DataModelLoader> (temporary.folder);
    morvane::DataModel model;
    const auto alive = std::make_shared<bool>();

    saveFromAnotherThread (*loader, model, alive);
    // impl is kept so its state can be checked after the loader is gone.
    const auto impl = loader->impl;
    loader.reset();
    runMessageLoop();

    EXPECT_EQ (impl->pendingSaves, 0u);
    EXPECT_EQ (impl->properties->getValue ("data", "{}"), "{}");
    EXPECT_FALSE (impl->properties->getFile().exists());
}

TEST (DataModelLoaderThreads, ASaveWhoseModelIsGoneStoresNothing)
{
    LoaderFolder temporary;
    DataModelLoader loader (temporary.folder);
    auto model = std::make_unique<morvane::DataModel>();
    auto alive = std::make_shared<bool>();

    saveFromAnotherThread (loader, *model, alive);
    // The token is released before the model is destroyed, so the queued save must see the expired
    // token and not touch the model.
    alive.reset();
    model.reset();
    runMessageLoop();

    EXPECT_EQ (loader.impl->pendingSaves, 0u);
    EXPECT_EQ (loader.getData(), "{}");
}

} // namespace
} // namespace AExtras::test
