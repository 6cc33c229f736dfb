#pragma once
// Touch: one finger on the screen during one frame, in screen pixels with
// the origin at the bottom-left corner and y pointing up.

#include <glm/vec2.hpp>

namespace korvath {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0, 0};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
    // Where the finger went down.
    glm::vec2 startPosition{0, 0};
};

} // namespace korvath
