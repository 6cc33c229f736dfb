/*
 * Turns widget paths into screen points and posts mouse or touch input there, stepping the world
 * after each action so that it is processed before the next. Click and Drag first go through
 * Target, which lays out the canvases, finds the widget's centre and checks by raycast that the
 * widget is on top. The input mode and the finger state are kept per thread and shared by all
 * calls.
 */
#include "platform/ui/UIDriver.h"

#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace korvath {

namespace {

thread_local bool useTouch = false;
thread_local bool fingerDown = false;

void StepFrame() { World::Current().Step(World::kSimulationFrame); }

std::string PathOf(const GameObject* object) {
    if (!object) return "nothing";
    std::string path = object->name;
    for (Transform* p = object->transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

// Starts at the object itself, so a hit on a button's label counts as a hit on the button. A null
// object, meaning the ray hit nothing, gives false.
bool IsInside(const GameObject* object, const GameObject& ancestor) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

} // namespace

// Change this between gestures only: a press and its release must go to the same device.
void UIDriver::SetUseTouch(bool touch) { useTouch = touch; }

std::optional<glm::vec2> UIDriver::CenterOf(std::string_view path) {
    // Forces a layout first, so that changes made since the last frame count in the rectangle.
    Canvas::ForceUpdateCanvases();
    GameObject* object = GameObject::Find(path);
    RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt || !rt->laidOut()) return std::nullopt;
    Rect r = rt->screenRect();
    // A widget half outside its scroll view is pressed on its visible part.
    if (auto* g = object->GetComponent<Graphic>(); g && g->clipped()) r = r.Intersect(g->clipRect());
    return r.center();
}

GameObject* UIDriver::Target(std::string_view path, glm::vec2& center) {
    auto c = CenterOf(path);
    if (!c) {
        Log::Warning("UIDriver: no active widget ", path);
        return nullptr;
    }
    center = *c;
    // CenterOf has just found this path, so the object exists here.
    GameObject* object = GameObject::Find(path);
    GameObject* top = EventSystem::RaycastObject(center);
    if (!IsInside(top, *object)) {
        Log::Warning("UIDriver: ", path, " is covered by ", PathOf(top));
        return nullptr;
    }
    return object;
}

bool UIDriver::IsHittable(std::string_view path) {
    auto c = CenterOf(path);
    GameObject* object = GameObject::Find(path);
    return c && object && IsInside(EventSystem::RaycastObject(*c), *object);
}

void UIDriver::PointerDown(glm::vec2 p) {
    if (useTouch) Input::PostTouchDown(0, p);
    else Input::PostMouseButton(0, true, p);
    fingerDown = true;
    StepFrame();
}

void UIDriver::PointerMove(glm::vec2 p) {
    if (useTouch) {
        // A finger that is not down has no position to move, so nothing is posted, but the frame
        // still passes.
        if (fingerDown) Input::PostTouchMove(0, p);
    } else {
        Input::PostMouseMove(p);
    }
    StepFrame();
}

void UIDriver::PointerUp(glm::vec2 p) {
    if (useTouch) Input::PostTouchUp(0, p);
    else Input::PostMouseButton(0, false, p);
    fingerDown = false;
    StepFrame();
}

bool UIDriver::Click(std::string_view path) {
    glm::vec2 p;
    if (!Target(path, p)) return false;
    PointerDown(p);
    PointerUp(p);
    return true;
}

bool UIDriver::Drag(std::string_view from, std::string_view to, int steps) {
    // The end point is fixed before the press; if the target widget moves during the drag, the
    // pointer does not follow it.
    auto end = CenterOf(to);
    if (!end) {
        Log::Warning("UIDriver: no active widget ", to);
        return false;
    }
    return Drag(from, *end, steps);
}

bool UIDriver::Drag(std::string_view from, glm::vec2 to, int steps) {
    glm::vec2 start;
    if (!Target(from, start)) return false;
    PointerDown(start);
    steps = std::max(steps, 1);
    // Starts at 1 because the press already happened at the start point. With 4 steps from 0 to
    // 100 the moves go to 25, 50, 75 and 100, so the release is where the last move ended.
    for (int i = 1; i <= steps; ++i) PointerMove(start + (to - start) * (float(i) / float(steps)));
    PointerUp(to);
    return true;
}

} // namespace korvath
