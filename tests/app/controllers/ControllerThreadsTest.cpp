/*
 * Checks that the standalone Controller saves the project by itself, once soon after a change and
 * once when destroyed.
 */
#include "ControllerFixture.h"

#include "app/controllers/Controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane::test
{
namespace
{

// The background save crosses from the timer's thread to the message thread.
using ControllerThreads = ControllerTest;

TEST_F (ControllerThreads, StandaloneSavesSoonAfterAChangeAndWhenDestroyed)
{
    auto controller = std::make_unique<Controller> (true);
    auto& model = controller->data.dataModel;

    model.main.session.sessionID.value = "changed by touch";
    model.main.controls.valueX.set (0.25f);
    // runUntil drives the message loop for up to 2 s until the loader's data holds the new session
    // ID.
    EXPECT_TRUE (runUntil ([&] { return loader().getData().find ("changed by touch") != std::string::npos; }));

    model.main.session.sessionID.value = "changed before closing";
    // The destructor must write this last change, which is checked in the file itself.
    controller.reset();
    EXPECT_NE (fileText().find ("changed before closing"), std::string::npos);
}

} // namespace
} // namespace morvane::test
