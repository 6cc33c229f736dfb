#pragma once
// InputSystem: the world's pointer, touch and keyboard state for the current
// frame. Raw events (from the window's event pump or a test script) queue up
// and are taken at the start of the next frame, so every hook of a frame sees
// the same state. Read it through Input.

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/WorldService.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace korvath {

class InputSystem : public WorldService {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kKeys = 512;

    void Post(const InputEvent& event) { queue_.push_back(event); }
    void BeginFrame() override;

    struct MouseState {
        glm::vec2 position{0, 0};
        glm::vec2 delta{0, 0};
        glm::vec2 scroll{0, 0};
        std::array<bool, kMouseButtons> held{};
        std::array<bool, kMouseButtons> down{};
        std::array<bool, kMouseButtons> up{};
        // The first finger drives the mouse when the last pointer input was a touch.
        bool fromTouch = false;
        bool present = false;
    };
    const MouseState& mouse() const { return mouse_; }
    // In the order the fingers went down; ended touches stay for the frame they end in.
    const std::vector<Touch>& touches() const { return touches_; }
    bool key(int code) const { return InRange(code) && keyHeld_[size_t(code)]; }
    bool keyDown(int code) const { return InRange(code) && keyDown_[size_t(code)]; }
    bool keyUp(int code) const { return InRange(code) && keyUp_[size_t(code)]; }
    bool anyKey() const { return anyHeld_; }
    bool anyKeyDown() const { return anyDown_; }

    glm::ivec2 screenSize() const { return screen_; }
    void SetScreenSize(glm::ivec2 size) { screen_ = size; }

private:
    static bool InRange(int code) { return code >= 0 && code < kKeys; }
    void StartFrame();
    // False when the event must wait for the next frame (a release in the frame of its press).
    bool Apply(const InputEvent& e);
    void FollowPrimaryTouch();
    Touch* FindTouch(int fingerId);

    std::vector<InputEvent> queue_;
    MouseState mouse_;
    std::vector<Touch> touches_;
    std::vector<bool> touchBeganThisFrame_;
    int primaryFinger_ = -1;
    bool primaryEnded_ = false;
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyUp_{};
    bool anyHeld_ = false;
    bool anyDown_ = false;
    glm::ivec2 screen_{1280, 720};
};

} // namespace korvath
