#pragma once
// PointerEventData: what the event system knows of one pointer (the mouse or
// one finger) while it presses, drags and releases; handed to every pointer
// event handler. Positions are screen pixels, origin bottom-left, y up.

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    // -1 for the mouse, the finger id for a touch.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    glm::vec2 position{0, 0};
    // Movement since the last frame.
    glm::vec2 delta{0, 0};
    glm::vec2 pressPosition{0, 0};
    glm::vec2 scrollDelta{0, 0};
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    // An InitializePotentialDrag handler may clear it to drag from the first pixel (sliders).
    bool useDragThreshold = true;

    // The topmost UI object under the pointer now, and at the press.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    // The object that took the press, the one the click goes to, and the one being dragged.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    // The innermost object the pointer is over that handles enter and exit.
    Ref<GameObject> pointerEnter;
};

} // namespace korvath
