#pragma once

#include "aextras/DataModelLoader.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <string>

namespace morvane::test
{

/** The process's property file, emptied before and after each test. */
struct ControllerTest : public ::testing::Test
{
    ControllerTest() { clearStore(); }
    ~ControllerTest() override { clearStore(); }

    static AExtras::DataModelLoader& loader() { return AExtras::DataModelLoader::instance(); }

    static void clearStore()
    {
        loader().impl->properties->removeValue ("data");
        loader().impl->properties->save();
    }

    static void store (const std::string& text)
    {
        loader().impl->properties->setValue ("data", juce::String (text));
        loader().impl->properties->save();
    }

    /** Runs the message loop until done() or two seconds have passed; true when done. */
    template <typename Condition>
    static bool runUntil (Condition done)
    {
        for (int i = 0; i < 200 && ! done(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return done();
    }

    static std::string fileText() { return loader().getFile().loadFileAsString().toStdString(); }
};

} // namespace morvane::test
