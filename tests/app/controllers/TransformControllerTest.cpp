/*
 * Tests the transform: drags per mode move its controls within -1 and 1, and the centre is set on
 * touch. It also covers resets by touches and double taps, recording and looping the move motion,
 * baking with "apply", and hiding the transform row. Transforming keeps the pointer's absolute
 * position and also sets the per-drag deltas the view would report. The controller reads those
 * deltas and feeds them to the fixture's press and drag.
 */
#include "PadFixture.h"

#include <fstream>
#include <set>
#include <gmock/gmock.h>
#include <sstream>

namespace morvane::test
{
namespace
{

constexpr std::int64_t second = 44100;
// One motion point every 735 samples, which is a sixtieth of a second at 44100.
constexpr std::int64_t step = 735;

/** A pad whose pointer reports its drag steps as the pad's view does. */
struct Transforming : public Pad
{
    Transform& transform() { return model().main.session.transform; }
    TransformMotions& motions() { return processor->controller.engine->transformMotions; }

    void pressAt (float px, float py)
    {
        x = px;
        y = py;
        // The deltas are zeroed so the press itself carries no movement.
        view().xyView.deltaX.value = 0.0f;
        view().xyView.deltaY.value = 0.0f;
        press (x, y);
    }

    void dragBy (float dx, float dy)
    {
        // The controller reads these deltas; x and y keep the absolute point that drag receives.
        view().xyView.deltaX.value = dx;
        view().xyView.deltaY.value = dy;
        x += dx;
        y += dy;
        drag (x, y);
    }

    void loadLoopingProject()
    {
        // The project's JSON is read from the test data folder and loaded through the controller,
        // then settle lets the page and engine follow.
        std::ifstream in (std::string (MORVANE_TEST_DATA_DIR) + "/looping-project.json");
        std::stringstream text;
        text << in.rdbuf();
        processor->controller.loadFromJSONString (text.str());
        settle();
    }

    float x = 0.0f, y = 0.0f;
};

TEST (TransformController, DragsMoveTheModesControlsWithinMinusOneAndOne)
{
    struct Case
    {
        std::uint64_t mode;
        std::vector<std::pair<float, float>> drags;
        float moveX, moveY, rotate, scale, flipX, flipY;
    };

    // The second row adds 0.3 and 0.9, which clamps to 1. In flip mode (3), flipX starts at 1:
    // -0.4 gives 0.6; dy -1 twice gives 1 - 2 = -1. Mode 2 takes dx as rotate and dy as scale.
    const Case cases[] {
        { 1, { { 0.3f, 0.0f } }, 0.3f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
        { 1, { { 0.3f, 0.0f }, { 0.9f, -0.1f } }, 1.0f, -0.1f, 0.0f, 0.0f, 1.0f, 1.0f },
        { 2, { { 0.0f, 0.2f } }, 0.0f, 0.0f, 0.0f, 0.2f, 1.0f, 1.0f },
        { 2, { { -0.25f, 0.0f } }, 0.0f, 0.0f, -0.25f, 0.0f, 1.0f, 1.0f },
        { 3, { { -0.4f, -1.0f }, { 0.0f, -1.0f } }, 0.0f, 0.0f, 0.0f, 0.0f, 0.6f, -1.0f },
        { 0, { { 0.3f, 0.3f } }, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        Transforming pad;
        pad.choose (pad.view().transformModeSwitch, c.mode);
        EXPECT_EQ (pad.view().transformModeSwitch.selected, c.mode);
        EXPECT_EQ (pad.view().xyView.transformMode.value, c.mode != 0);

        pad.pressAt (0.2f, 0.2f);

        for (const auto& [dx, dy] : c.drags)
            pad.dragBy (dx, dy);

        pad.release();
        // After the release, a drag changes no control.
        pad.dragBy (0.5f, 0.5f);  // released: changes nothing

        const auto& t = pad.transform();
        const float got[] { t.moveX.value, t.moveY.value, t.rotate.value, t.scale.value, t.flipX.value, t.flipY.value };
        const float expected[] { c.moveX, c.moveY, c.rotate, c.scale, c.flipX, c.flipY };

        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR (got[i], expected[i], 1e-6f) << "mode " << c.mode << ", control " << i;

        // Only "off" lets the pad play the layer.
        EXPECT_EQ (pad.model().main.controls.valueX.value != 0.0f, c.mode == 0) << c.mode;
    }

    // The matrix follows: moveX 0.25 moves (0.3, 0.7) to (0.55, 0.7).
    Transforming pad;
    pad.choose (pad.view().transformModeSwitch, 1);
    pad.pressAt (0.5f, 0.5f);
    pad.dragBy (0.25f, 0.0f);
    // moveX 0.25 shifts every x by 0.25.
    EXPECT_NEAR (pad.transform().map (0.3f, 0.7f).x, 0.55f, 1e-6f);
}

TEST (TransformController, ATouchPutsTheCentreAtTheMiddleOrWhereItTouches)
{
    for (const bool keepCenter : { true, false })
    {
        Transforming pad;
        pad.choose (pad.view().transformModeSwitch, 2);

        if (keepCenter)
            pad.click (pad.view().centerButton);

        EXPECT_EQ (pad.view().centerButton.on.value, keepCenter);
        pad.pressAt (0.2f, 0.7f);
        // With "center" on, the centre stays at 0.5, 0.5. Otherwise the touch point becomes the
        // centre.
        EXPECT_EQ (pad.transform().centerX.value, keepCenter ? 0.5f : 0.2f);
        EXPECT_EQ (pad.transform().centerY.value, keepCenter ? 0.5f : 0.7f);
    }
}

TEST (TransformController, ResetsOnATouchInLoopOrOnceAndOnDoubleTaps)
{
    struct Case
    {
        const char* name;
        std::uint64_t holdMode, mode;
        int gesture;  // 0 a touch, 1 a double tap on the pad, 2 a double click on the mode switch
        bool moveReset, rotateReset, flipReset;
    };

    // A touch resets move in loop (2), and everything in once (3), but nothing in hold (1). A pad
    // double tap resets only the chosen mode's controls, and nothing in "off". A double click on
    // the switch resets everything in "off" and only flip in "flip". A reset flip returns to 1,
    // not 0.
    const Case cases[] {
        { "touch in loop, move", 2, 1, 0, true, false, false },
        { "touch in once, off", 3, 0, 0, true, true, true },
        { "touch in hold, move", 1, 1, 0, false, false, false },
        { "pad double tap, rotate", 0, 2, 1, false, true, false },
        { "pad double tap, off", 0, 0, 1, false, false, false },
        { "switch double click, off", 0, 0, 2, true, true, true },
        { "switch double click, flip", 0, 3, 2, false, false, true },
    };

    for (const auto& c : cases)
    {
        Transforming pad;
        pad.choose (pad.view().holdModeSwitch, c.holdMode);
        pad.choose (pad.view().transformModeSwitch, c.mode);
        auto& t = pad.transform();
        t.moveX.set (0.4f);
        t.rotate.set (0.3f);
        t.flipX.set (0.2f);
        t.automation_MoveX.set ({ 0.1f, 0.2f });
        t.automation_Rotate.set ({ 0.1f });
        t.automation_FlipY.set ({ 0.3f });

        if (c.gesture == 0)
            pad.pressAt (0.5f, 0.5f);
        else if (c.gesture == 1)
            pad.view().xyView.doubleTap.perform();
        else
            pad.view().transformModeSwitch.doubleHit.perform();

        EXPECT_EQ (t.moveX.value, c.moveReset ? 0.0f : 0.4f) << c.name;
        EXPECT_EQ (t.rotate.value, c.rotateReset ? 0.0f : 0.3f) << c.name;
        EXPECT_EQ (t.flipX.value, c.flipReset ? 1.0f : 0.2f) << c.name;
        EXPECT_EQ (t.automation_Rotate.copy().empty(), c.rotateReset) << c.name;
        EXPECT_EQ (t.automation_FlipY.copy().empty(), c.flipReset) << c.name;
        // A touch in a mode also takes that mode's curves over.
        EXPECT_EQ (t.automation_MoveX.copy().empty(), c.moveReset || (c.gesture == 0 && c.mode == 1)) << c.name;
    }
}

/** "move >" on, a drag in "move", the release: the recorded move loops and shifts the CC stream. */
TEST (TransformController, TheMoveMotionRecordsWhileTouchedAndLoopsAfterTheRelease)
{
    Transforming pad;
    pad.loadLoopingProject();
    pad.choose (pad.view().transformModeSwitch, 1);
    pad.click (pad.view().motionMoveButton);

    // With "move >" on, the touch arms recording at once.
    pad.pressAt (0.5f, 0.5f);
    EXPECT_TRUE (pad.motions().recordMove.value);

    for (int i = 0; i < 6; ++i)
    {
        pad.run (second / 10);
        pad.dragBy (0.05f, 0.0f);
    }

    // Seven runs of a tenth of a second record about 0.7 * 44100 / 735 = 42 points, climbing in
    // six drags of 0.05 to 0.3.
    pad.run (second / 10);
    pad.release();
    EXPECT_FALSE (pad.motions().recordMove.value);
    EXPECT_TRUE (pad.motions().playMove.value);

    const auto curve = pad.transform().automation_MoveX.copy();
    ASSERT_GT (curve.size(), 35u);
    EXPECT_LT (curve.front(), 0.01f);
    EXPECT_NEAR (curve.back(), 0.3f, 0.02f);

    // The move climbs again and again, a point every 735 samples.
    const auto releasedAt = pad.position;
    std::vector<float> played;

    // Three times the curve's length in steps plays it about three times through.
    for (int i = 0; i < 3 * (int) curve.size(); ++i)
    {
        pad.run (step);
        played.push_back (pad.transform().moveX.value);
    }

    // Counts each value that drops more than 0.2 below the one before it: the jump from about 0.3
    // back to about 0 when the loop restarts.
    const auto restarts = std::count_if (played.begin() + 1, played.end(), [&, i = 0] (float v) mutable {
        return v + 0.2f < played[(size_t) i++];
    });
    EXPECT_GE (restarts, 2) << "the recorded move loops";

    // The looping ramp of the scene plays shifted by the move: off its eight values.
    const std::set<int> ramp { 0, 18, 36, 54, 72, 90, 108, 127 };
    const auto sent = pad.sent (Pad::ccX, releasedAt);
    const auto shifted = std::count_if (sent.begin(), sent.end(), [&] (const CC& cc) { return ramp.count (cc.value) == 0; });
    EXPECT_GT (shifted, (long) sent.size() / 2);

    // "trigger" starts the move again from its first point.
    pad.click (pad.view().triggerButton);
    // "trigger" sets the play index to 0, so the next step plays the curve's first point.
    EXPECT_EQ (pad.motions().moveX.playIndex, 0u);
    pad.run (step);
    EXPECT_EQ (pad.transform().moveX.value, curve.front());
}

TEST (TransformController, ApplyBakesTheTransformIntoTheSceneAndLeavesItNeutralAndOff)
{
    Transforming pad;
    auto& t = pad.transform();
    auto& motion = pad.scene().automationData;
    motion.automation_X.set ({ 0.1f, 0.5f, 0.7f });
    motion.automation_Y.set ({ 0.2f, 0.3f, 0.4f, 0.9f });
    pad.choose (pad.view().transformModeSwitch, 1);
    pad.click (pad.view().motionMoveButton);
    t.moveX.set (0.2f);
    t.automation_MoveX.set ({ 0.2f });

    // Expected: "apply" adds moveX 0.2 to every X point (0.1 to 0.3, 0.5 to 0.7, 0.7 to 0.9) and
    // leaves Y as it was. It then zeroes the controls, turns the mode and the move motion off, and
    // empties the move curve.
    pad.click (pad.view().applyButton);

    const auto xs = motion.automation_X.copy();
    ASSERT_EQ (xs.size(), 3u);
    EXPECT_NEAR (xs[0], 0.3f, 1e-6f);
    EXPECT_NEAR (xs[1], 0.7f, 1e-6f);
    EXPECT_NEAR (xs[2], 0.9f, 1e-6f);
    EXPECT_THAT (motion.automation_Y.copy(), testing::Pointwise (testing::FloatNear (1e-6f), { 0.2f, 0.3f, 0.4f, 0.9f }));

    EXPECT_EQ (t.moveX.value, 0.0f);
    EXPECT_EQ (t.mode.value, 0u);
    EXPECT_EQ (pad.view().transformModeSwitch.selected, 0u);
    EXPECT_FALSE (pad.view().motionMoveButton.on.value);
    EXPECT_FALSE (pad.motions().playMove.value);
    EXPECT_TRUE (t.automation_MoveX.copy().empty());
    EXPECT_NEAR (t.map (0.3f, 0.7f).x, 0.3f, 1e-6f) << "the matrix is the identity again";
}

TEST (TransformController, HidingTheTransformRowSwitchesTheModeOff)
{
    Transforming pad;
    pad.click (pad.view().transformButton);
    pad.choose (pad.view().transformModeSwitch, 2);
    // Index 7 lies outside the switch, so the mode stays 2.
    pad.choose (pad.view().transformModeSwitch, 7);  // a hit outside the switch chooses nothing
    EXPECT_EQ (pad.transform().mode.value, 2u);

    // Hiding the row sets the mode to "off", which also clears the pad's transform mode.
    pad.click (pad.view().transformButton);
    EXPECT_EQ (pad.transform().mode.value, 0u);
    EXPECT_FALSE (pad.view().xyView.transformMode.value);
}

} // namespace
} // namespace morvane::test
