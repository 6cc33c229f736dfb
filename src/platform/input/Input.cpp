/*
 * Static front for the current world's InputSystem. Reads look the service up on each call and
 * fall back to a neutral value when there is none, so nothing is cached here between worlds.
 * Writes pack their arguments into an InputEvent and go through Post, which only queues it; a read
 * made right after a post therefore still shows the old state until the next BeginFrame.
 */
#include "platform/input/Input.h"

#include <glm/geometric.hpp>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace korvath {

namespace {

// Null without a current world or when the lookup finds no service, so each caller tests the
// result before using it.
const InputSystem* State() {
    World* world = World::TryCurrent();
    return world ? world->FindService<InputSystem>() : nullptr;
}

// The range check comes before the cast and the indexing, so an unknown button reads as not
// pressed.
bool MouseFlag(const std::array<bool, InputSystem::kMouseButtons>& flags, int button) {
    return button >= 0 && button < InputSystem::kMouseButtons && flags[size_t(button)];
}

// Measures between the first two touches in landing order. Taking off each delta gives the earlier
// positions: fingers now at x 100 and 400 with deltas -20 and 30 were at 120 and 370, so the
// distance went from 250 to 300. For a finger that has just landed this gives its landing point,
// so its arrival alone causes no jump in the pinch.
float Distance(const std::vector<Touch>& t, bool previous) {
    if (t.size() < 2) return 0;
    glm::vec2 a = t[0].position, b = t[1].position;
    if (previous) {
        a -= t[0].deltaPosition;
        b -= t[1].deltaPosition;
    }
    return glm::distance(a, b);
}

} // namespace

bool Input::GetMouseButton(int button) { auto* s = State(); return s && MouseFlag(s->mouse().held, button); }
bool Input::GetMouseButtonDown(int button) { auto* s = State(); return s && MouseFlag(s->mouse().down, button); }
bool Input::GetMouseButtonUp(int button) { auto* s = State(); return s && MouseFlag(s->mouse().up, button); }
glm::vec2 Input::mousePosition() { auto* s = State(); return s ? s->mouse().position : glm::vec2(0); }
glm::vec2 Input::mouseDelta() { auto* s = State(); return s ? s->mouse().delta : glm::vec2(0); }
glm::vec2 Input::mouseScrollDelta() { auto* s = State(); return s ? s->mouse().scroll : glm::vec2(0); }
bool Input::mouseFromTouch() { auto* s = State(); return s && s->mouse().fromTouch; }

int Input::touchCount() { auto* s = State(); return s ? int(s->touches().size()) : 0; }
Touch Input::GetTouch(int index) {
    auto* s = State();
    // The index is checked against the same list it is used on, which still counts fingers that
    // ended this frame.
    if (!s || index < 0 || index >= int(s->touches().size())) return Touch{};
    return s->touches()[size_t(index)];
}
std::vector<Touch> Input::touches() { auto* s = State(); return s ? s->touches() : std::vector<Touch>{}; }
float Input::pinchDistance() { auto* s = State(); return s ? Distance(s->touches(), false) : 0.0f; }
float Input::previousPinchDistance() { auto* s = State(); return s ? Distance(s->touches(), true) : 0.0f; }

bool Input::GetKey(KeyCode key) { auto* s = State(); return s && s->key(int(key)); }
bool Input::GetKeyDown(KeyCode key) { auto* s = State(); return s && s->keyDown(int(key)); }
bool Input::GetKeyUp(KeyCode key) { auto* s = State(); return s && s->keyUp(int(key)); }
bool Input::anyKey() { auto* s = State(); return s && s->anyKey(); }
bool Input::anyKeyDown() { auto* s = State(); return s && s->anyKeyDown(); }

void Input::Post(const InputEvent& event) {
    if (World* world = World::TryCurrent()) world->Service<InputSystem>().Post(event);
}

void Input::PostMouseMove(glm::vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    Post(e);
}

// The position travels with the button because InputSystem moves the pointer there before it
// changes the button state.
void Input::PostMouseButton(int button, bool down, glm::vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    Post(e);
}

void Input::PostWheel(glm::vec2 steps) {
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    // Wheel events carry their steps in the position field; InputSystem adds them to the scroll
    // and leaves the pointer alone.
    e.position = steps;
    Post(e);
}

namespace {
// Touch events reuse the button field for the finger id, which is how InputSystem matches a move
// or a lift to its touch.
void PostTouch(InputEvent::Kind kind, int fingerId, glm::vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.button = fingerId;
    e.position = position;
    Input::Post(e);
}
} // namespace

void Input::PostTouchDown(int fingerId, glm::vec2 p) { PostTouch(InputEvent::Kind::TouchDown, fingerId, p); }
void Input::PostTouchMove(int fingerId, glm::vec2 p) { PostTouch(InputEvent::Kind::TouchMove, fingerId, p); }
void Input::PostTouchUp(int fingerId, glm::vec2 p) { PostTouch(InputEvent::Kind::TouchUp, fingerId, p); }
void Input::PostTouchCancel(int fingerId, glm::vec2 p) { PostTouch(InputEvent::Kind::TouchCancel, fingerId, p); }

void Input::PostKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    // The key is queued unchecked; a code outside InputSystem's key table is dropped when the
    // event is applied.
    e.key = key;
    e.down = down;
    Post(e);
}

} // namespace korvath
