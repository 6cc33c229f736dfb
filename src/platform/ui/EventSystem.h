#pragma once
// EventSystem: the world's UI service. At the start of every frame, after
// input has taken the frame's events, it lays the canvases out and turns the
// pointers (the mouse, or every finger) into events on the topmost widget
// that takes the pointer: enter and exit, down, up, click, the start of a
// drag once the pointer moved past the drag threshold, drag, end of drag and
// drop on the widget under the pointer when a drag ends. After Update it
// lays the canvases out again so the painter and LateUpdate see this frame's
// changes. The Escape key sends Cancel to the object pressed last. It is
// made with the first Canvas.

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/WorldService.h"
#include "platform/ui/PointerEventData.h"

namespace korvath {

class Graphic;

class EventSystem : public WorldService {
public:
    EventSystem();

    // Screen pixels a press must move before it becomes a drag.
    float pixelDragThreshold = 10;
    // Seconds between two clicks that count as a double click.
    float multiClickTime = 0.3f;

    void BeginFrame() override;
    void AfterUpdate(float dt) override;

    // The world's event system, made when needed.
    static EventSystem& current();
    // Is the pointer over a widget that takes the pointer? -1 is the mouse
    // (on phones: the first finger), any other id a finger.
    static bool IsPointerOverUI(int pointerId = -1);
    // The topmost widget object that takes the pointer at a screen point, or null.
    static GameObject* RaycastObject(glm::vec2 screenPoint);
    // Every one under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint);

    // Lays every canvas out now and rebuilds the drawing order.
    void Layout();
    // The drawn graphics of the last layout, bottom first: what the painter draws, in order.
    const std::vector<Ref<Graphic>>& drawList() const { return drawList_; }
    // The state of a pointer that is down or hovering, null otherwise.
    const PointerEventData* pointer(int pointerId) const;
    // The object that took the last press (what Cancel goes to), null after it is gone.
    GameObject* selected() const { return selected_.get(); }

private:
    struct PointerInput {
        int id;
        glm::vec2 position;
        glm::vec2 scroll;
        bool pressed;
        bool released;
        bool hovers;  // a mouse is over the screen even with no button down
    };
    std::vector<Graphic*> Hits(glm::vec2 screenPoint, bool firstOnly) const;
    void Process(const PointerInput& in);
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* target);

    std::map<int, PointerEventData> pointers_;
    std::vector<Ref<Graphic>> drawList_;
    Ref<GameObject> selected_;
};

} // namespace korvath
