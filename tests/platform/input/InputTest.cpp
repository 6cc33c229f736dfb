/*
 * Feeds made-up mouse, touch and key events into the input system and checks what game code polls
 * on the following frames. Posted events wait until a frame runs, so each test posts first,
 * advances with Frames and then reads. Down, up, delta and wheel values last for a single frame,
 * while held buttons, keys and touches persist until a release is posted. Touches also drive the
 * mouse, which lets mouse-only code work with a finger.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class InputTest : public test::WorldTest {};

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
    Input::PostMouseButton(0, true, {10, 20});
    // Both events arrive before the same frame. The release is held over to the next one; applied
    // together they would cancel out, and code that polls once a frame would miss the click.
    Input::PostMouseButton(0, false, {10, 20});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, MouseMovementAndWheelLastOneFrame) {
    // This move sets a known starting point, so the next one gives a delta of (130 - 100, 90 -
    // 100) = (30, -10).
    Input::PostMouseMove({100, 100});
    Frames(1);
    Input::PostMouseMove({130, 90});
    Input::PostWheel({0, 2});
    Frames(1);
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(30, -10));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 2));
    Frames(1);
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheFirstFingerPlaysTheMouse) {
    Input::PostTouchDown(7, {100, 100});
    Frames(1);
    // GetTouch takes an index into the current touches, not a finger id: finger 7 is found at
    // index 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::mouseFromTouch());

    // A frame without an event for the finger turns Began into Stationary; the touch itself stays
    // listed.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::PostTouchMove(7, {110, 95});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 95));

    Input::PostTouchUp(7, {110, 95});
    Frames(1);
    // A lifted finger stays in the list for one frame so that its Ended phase can be seen, and is
    // dropped on the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: an empty touch
}

TEST_F(InputTest, TwoFingersGiveThePinchDistanceNowAndBefore) {
    Input::PostTouchDown(0, {100, 100});
    Input::PostTouchDown(1, {200, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::pinchDistance(), 100);
    Input::PostTouchMove(0, {80, 100});
    Input::PostTouchMove(1, {230, 100});
    Frames(1);
    // The fingers are now at x = 80 and x = 230, so 150 apart; against 100 on the frame before,
    // that is a pinch delta of 50.
    EXPECT_FLOAT_EQ(Input::pinchDistance(), 150);
    EXPECT_FLOAT_EQ(Input::previousPinchDistance(), 100);
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 50);
    Input::PostTouchUp(1, {230, 100});
    // The first frame reports the finger as Ended, the second removes it. With one finger left
    // there is no pair to measure, so the distance is 0.
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::pinchDistance(), 0);
}

TEST_F(InputTest, KeysAreDownHeldAndUp) {
    Input::PostKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing is posted for this frame: the key stays held, and just its down edge goes away.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::PostKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, ScreenSizeIsPerWorldAndDefaultsTo720p) {
    EXPECT_EQ(Screen::size(), glm::vec2(1280, 720));
    Screen::SetSize(2340, 1080);
    EXPECT_EQ(Screen::width(), 2340);
    EXPECT_EQ(Screen::height(), 1080);
}

} // namespace
} // namespace korvath
