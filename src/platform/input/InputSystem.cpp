/*
 * Turns queued raw events into one frame's input state. BeginFrame clears the per-frame edges and
 * deltas, applies events in order until one has to wait, then lets the primary finger drive the
 * mouse and sums up the keys. Apply returns false to postpone an event, and that holds back all
 * the later ones too, so their order survives.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace korvath {

void InputSystem::BeginFrame() {
    StartFrame();
    std::vector<InputEvent> events;
    events.swap(queue_);
    size_t i = 0;
    for (; i < events.size(); ++i)
        if (!Apply(events[i])) break;
    // Whatever could not happen this frame waits, in order, ahead of newer events.
    queue_.insert(queue_.begin(), events.begin() + ptrdiff_t(i), events.end());
    FollowPrimaryTouch();
    // These scans run after the events are applied, and they cover keys only, not mouse buttons.
    anyHeld_ = std::find(keyHeld_.begin(), keyHeld_.end(), true) != keyHeld_.end();
    anyDown_ = std::find(keyDown_.begin(), keyDown_.end(), true) != keyDown_.end();
}

void InputSystem::StartFrame() {
    mouse_.down = {};
    mouse_.up = {};
    mouse_.scroll = {0, 0};
    mouse_.delta = {0, 0};
    keyDown_ = {};
    keyUp_ = {};
    // Ended touches were kept for the frame they ended in, so they are dropped here, before new
    // events can reuse their finger ids.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Runs parallel to touches_ by index, so it is resized after the erase and must grow with
    // every touch added.
    touchBeganThisFrame_.assign(touches_.size(), false);
    // The primary finger is released one frame after it ends. Fingers already down do not take
    // over; the next one to land can.
    if (primaryEnded_) {
        primaryFinger_ = -1;
        primaryEnded_ = false;
    }
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::MouseMove:
            mouse_.fromTouch = false;
            mouse_.present = true;
            mouse_.delta += e.position - mouse_.position;
            mouse_.position = e.position;
            return true;
        case K::MouseButton: {
            if (e.button < 0 || e.button >= kMouseButtons) return true;
            auto b = size_t(e.button);
            // A button shows one edge per frame. Press, release and press in one batch become
            // down, up and down over three frames. The check comes before the pointer moves, so a
            // postponed event changes nothing until it is retried.
            if (e.down ? mouse_.up[b] : mouse_.down[b]) return false;
            mouse_.fromTouch = false;
            mouse_.present = true;
            mouse_.delta += e.position - mouse_.position;
            mouse_.position = e.position;
            // A repeated press or release still moves the pointer but raises no new edge.
            if (e.down == mouse_.held[b]) return true;
            mouse_.held[b] = e.down;
            (e.down ? mouse_.down : mouse_.up)[b] = true;
            return true;
        }
        case K::Wheel:
            mouse_.scroll += e.position;
            return true;
        case K::TouchDown: {
            // A finger id that ended this frame must wait for its old touch to be erased; a second
            // down for a live finger is consumed without effect.
            if (Touch* t = FindTouch(e.button)) return t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
            mouse_.fromTouch = true;
            touches_.push_back(Touch{e.button, e.position, {0, 0}, TouchPhase::Began, e.position});
            touchBeganThisFrame_.push_back(true);
            if (primaryFinger_ < 0) primaryFinger_ = e.button;
            return true;
        }
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: {
            Touch* t = FindTouch(e.button);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            // The pointer's offset within touches_ gives the index of its began flag.
            bool began = touchBeganThisFrame_[size_t(t - touches_.data())];
            // A finger that lifts in the frame it landed is seen down for one frame first.
            if (e.kind != K::TouchMove && began) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (e.kind == K::TouchMove) {
                // A finger that moves in its landing frame still reads as Began, though its delta
                // grows.
                if (!began) t->phase = TouchPhase::Moved;
            } else {
                t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            return true;
        }
        case K::Key: {
            int code = int(e.key);
            if (!InRange(code)) return true;
            auto k = size_t(code);
            // Keys follow the same one-edge rule as mouse buttons.
            if (e.down ? keyUp_[k] : keyDown_[k]) return false;
            if (e.down == keyHeld_[k]) return true;
            keyHeld_[k] = e.down;
            (e.down ? keyDown_ : keyUp_)[k] = true;
            return true;
        }
    }
    return true;
}

// Phones have no mouse: the first finger plays its left button, so code that
// reads the mouse works with touches too.
void InputSystem::FollowPrimaryTouch() {
    if (!mouse_.fromTouch || primaryFinger_ < 0) return;
    Touch* t = FindTouch(primaryFinger_);
    if (!t) return;
    // Replaces the delta instead of adding to it, so a finger landing far from the old pointer
    // position causes no jump.
    mouse_.delta = t->deltaPosition;
    mouse_.position = t->position;
    if (t->phase == TouchPhase::Began && !mouse_.held[0]) {
        mouse_.held[0] = true;
        mouse_.down[0] = true;
    }
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        if (mouse_.held[0]) mouse_.up[0] = true;
        mouse_.held[0] = false;
        primaryEnded_ = true;
    }
}

} // namespace korvath
