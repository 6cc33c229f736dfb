#pragma once
// InputEvent: one raw event from the window or a test script, queued until
// the next frame starts. Positions are screen pixels, origin bottom-left, y up.

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace korvath {

struct InputEvent {
    enum class Kind { MouseMove, MouseButton, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, Key };
    Kind kind = Kind::MouseMove;
    glm::vec2 position{0, 0};  // pointer position, or the wheel's (x, y) steps
    int button = 0;            // mouse button 0 left, 1 right, 2 middle; finger id for touches
    bool down = false;         // button or key pressed; focus gained
    KeyCode key = KeyCode::None;
};

} // namespace korvath
