#pragma once
// Input: what the pointer, the fingers and the keyboard do this frame, read
// by game code, and the calls that feed raw events in (the window's event
// pump, or a test script that has no window). Positions are screen pixels
// with the origin at the bottom-left corner and y up. Without a world every
// read gives its neutral value and every event is dropped.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace korvath {

class Input {
public:
    // Mouse buttons: 0 left, 1 right, 2 middle. On touch screens the first
    // finger plays button 0.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();
    // Wheel steps this frame; y > 0 is away from the player.
    static glm::vec2 mouseScrollDelta();
    // True while the first finger, not a real mouse, moves the pointer.
    static bool mouseFromTouch();

    static int touchCount();
    // Index in [0, touchCount()); an out-of-range index gives an empty touch.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    // Distance between the first two fingers, now and at the end of the last frame (0 with fewer).
    static float pinchDistance();
    static float previousPinchDistance();
    static float pinchDelta() { return pinchDistance() - previousPinchDistance(); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Raw events, taken at the start of the next frame. A press and its
    // release in one frame are seen over two frames, so no click is lost.
    static void Post(const InputEvent& event);
    static void PostMouseMove(glm::vec2 position);
    static void PostMouseButton(int button, bool down, glm::vec2 position);
    static void PostWheel(glm::vec2 steps);
    static void PostTouchDown(int fingerId, glm::vec2 position);
    static void PostTouchMove(int fingerId, glm::vec2 position);
    static void PostTouchUp(int fingerId, glm::vec2 position);
    static void PostTouchCancel(int fingerId, glm::vec2 position);
    static void PostKey(KeyCode key, bool down);
};

} // namespace korvath
