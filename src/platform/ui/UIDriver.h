#pragma once
// UIDriver: presses, drags and drops on widgets by object name or path, the
// way a player would, through the real input and event path, stepping the
// current world one frame per pointer move. For tests and scripted runs
// with no window. Each call fails (false, one warning naming the widget and
// why) when the widget is missing, inactive, or covered by another one.

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace korvath {

class GameObject;

class UIDriver {
public:
    // Drive the pointer as a finger (id 0) instead of the mouse.
    static void SetUseTouch(bool touch);

    // The centre of a widget's screen rectangle (clipped to its masks), after a layout pass.
    static std::optional<glm::vec2> CenterOf(std::string_view path);
    // Would a press at the widget's centre reach it (it or one of its children is topmost there)?
    static bool IsHittable(std::string_view path);

    // Press and release over the widget: two frames.
    static bool Click(std::string_view path);
    // Press on one widget, move in `steps` frames to another (or a screen point), release there.
    static bool Drag(std::string_view from, std::string_view to, int steps = 6);
    static bool Drag(std::string_view from, glm::vec2 to, int steps = 6);

    // One pointer action at a screen point, then one frame.
    static void PointerDown(glm::vec2 point);
    static void PointerMove(glm::vec2 point);
    static void PointerUp(glm::vec2 point);

private:
    static GameObject* Target(std::string_view path, glm::vec2& center);
};

} // namespace korvath
