/*
 * Turns the frame's mouse and touch state into pointer events on UI objects. BeginFrame lays the
 * UI out, gathers one input per pointer and runs each through Process, which finds the object hit
 * and calls Press, Release, EnterExit and Drag as needed. What a pointer has pressed, entered or
 * is dragging lives in its PointerEventData in pointers_, kept from frame to frame by pointer id,
 * with -1 for the mouse. Hit testing reads drawList_, which Layout refreshes before the pointers
 * are processed and again after the updates. Handlers receive that same data and can change it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UILayout.h"

namespace korvath {

namespace {

// The components of one object that handle event I, enabled and on an active object.
template <class I>
std::vector<I*> Handlers(GameObject* object) {
    // Gathered into a list before any call, so a handler that adds a component does not disturb
    // the walk over the object's components.
    std::vector<I*> out;
    // Null is accepted, so callers can pass an empty hit or a cleared reference without checking.
    if (!object || !object->activeInHierarchy()) return out;
    for (auto& c : object->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

GameObject* Parent(GameObject* object) {
    Transform* p = object->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

// Calls every handler of event I on the object; false when it has none.
template <class I, class Call>
bool Execute(GameObject* object, PointerEventData& data, Call call) {
    auto handlers = Handlers<I>(object);
    for (I* h : handlers) {
        // A handler may have switched off the next one.
        if (auto* c = dynamic_cast<Component*>(h); c && !c->isActiveAndEnabled()) continue;
        call(*h, data);
    }
    // Tells whether handlers were found, even if one was then skipped.
    return !handlers.empty();
}

// The object itself or its nearest parent that handles event I.
template <class I>
GameObject* HandlerObject(GameObject* object) {
    // Handlers leaves out disabled components, so an event passes over an object whose handler is
    // switched off and goes on to its parents.
    for (GameObject* o = object; o; o = Parent(o))
        if (!Handlers<I>(o).empty()) return o;
    return nullptr;
}

// Sends event I up from the object to the first that handles it; returns that one.
template <class I, class Call>
GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, Call call) {
    GameObject* target = HandlerObject<I>(object);
    if (target) Execute<I>(target, data, call);
    return target;
}

std::vector<GameObject*> Chain(GameObject* object) {
    // Innermost object first, root last; EnterExit sends its events in this order.
    std::vector<GameObject*> out;
    for (GameObject* o = object; o; o = Parent(o)) out.push_back(o);
    return out;
}

bool Contains(const std::vector<GameObject*>& v, GameObject* o) { return std::find(v.begin(), v.end(), o) != v.end(); }

} // namespace

EventSystem::EventSystem() {
    // Input must take the frame's events before pointers are processed: it is stepped first.
    World::Current().Service<InputSystem>();
}

EventSystem& EventSystem::current() { return World::Current().Service<EventSystem>(); }

void EventSystem::Layout() { drawList_ = UILayout::LayoutAll(drawList_); }

void EventSystem::AfterUpdate(float) { Layout(); }

void EventSystem::BeginFrame() {
    // Brings rectangles and draw order up to date first, so that pointers are tested against the
    // current layout.
    Layout();
    const InputSystem& input = World::Current().Service<InputSystem>();
    const auto& mouse = input.mouse();
    std::vector<PointerInput> inputs;
    // Skipped while touches drive the mouse, or one finger would act as two pointers. Only button
    // 0 presses and releases here.
    if (mouse.present && !mouse.fromTouch)
        inputs.push_back({-1, mouse.position, mouse.scroll, mouse.down[0], mouse.up[0], true});
    for (const Touch& t : input.touches()) {
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        inputs.push_back({t.fingerId, t.position, {0, 0}, t.phase == TouchPhase::Began, ended, false});
    }
    for (const PointerInput& in : inputs) Process(in);
    if (input.keyDown(int(KeyCode::Escape)) && selected_) {
        // The key belongs to no pointer, so the handlers get blank data rather than some pointer's
        // state.
        PointerEventData data;
        ExecuteHierarchy<ICancelHandler>(selected_.get(), data, [](auto& h, PointerEventData& d) { h.OnCancel(d); });
    }
    // Fingers that lifted are forgotten; so is a mouse that gave way to touches.
    std::erase_if(pointers_, [&](const auto& entry) {
        const int id = entry.first;
        // A mouse entry with a press or drag in progress is kept, so that its release can still
        // find what it started on.
        if (id == -1) return mouse.fromTouch && !entry.second.pointerPress && !entry.second.pointerDrag;
        return std::none_of(input.touches().begin(), input.touches().end(), [id](const Touch& t) {
            return t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
    });
}

std::vector<Graphic*> EventSystem::Hits(glm::vec2 p, bool firstOnly) const {
    std::vector<Graphic*> out;
    // Walks the draw list backwards, since what is drawn last lies on top: the first hit is the
    // frontmost graphic.
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        Graphic* g = it->get();
        // The list dates from the last layout, so an entry may since have become null or been
        // disabled.
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || !g->HitTest(p)) continue;
        out.push_back(g);
        if (firstOnly) break;
    }
    return out;
}

GameObject* EventSystem::RaycastObject(glm::vec2 p) {
    // Looks the system up instead of calling current(), so a query without a world or event system
    // simply finds nothing.
    World* world = World::TryCurrent();
    EventSystem* es = world ? world->FindService<EventSystem>() : nullptr;
    if (!es) return nullptr;
    auto hits = es->Hits(p, true);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 p) {
    std::vector<GameObject*> out;
    World* world = World::TryCurrent();
    EventSystem* es = world ? world->FindService<EventSystem>() : nullptr;
    if (!es) return out;
    for (Graphic* g : es->Hits(p, false)) out.push_back(&g->gameObject());
    return out;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    World* world = World::TryCurrent();
    if (!world || !world->FindService<EventSystem>()) return false;
    const InputSystem& input = world->Service<InputSystem>();
    if (pointerId == -1) {
        // A mouse driven by touches still gets an answer here, although BeginFrame does not
        // process it as a pointer.
        if (!input.mouse().present && !input.mouse().fromTouch) return false;
        return RaycastObject(input.mouse().position) != nullptr;
    }
    for (const Touch& t : input.touches())
        if (t.fingerId == pointerId) return RaycastObject(t.position) != nullptr;
    return false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process(const PointerInput& in) {
    PointerEventData& data = pointers_[in.id];
    data.pointerId = in.id;
    // A press starts with no movement; otherwise a new finger would seem to jump from the entry's
    // initial position to where it landed.
    data.delta = in.pressed ? glm::vec2(0) : in.position - data.position;
    data.position = in.position;
    data.scrollDelta = in.scroll;
    GameObject* hit = RaycastObject(in.position);
    data.pointerCurrentRaycast = hit;

    if (in.pressed) {
        // A finger has no hover: it enters where it lands.
        if (!in.hovers) EnterExit(data, hit);
        Press(data, hit);
    }
    // Not an else: a button pressed and released within one frame runs both steps, press first,
    // and can still click.
    if (in.released) {
        Release(data, hit);
        // A lifted finger is over nothing, so all it had entered is exited, after the release
        // events.
        if (!in.hovers) EnterExit(data, nullptr);
    }
    if (in.hovers) EnterExit(data, hit);
    // Release has already ended any drag, so movement in the lifting frame sends no OnDrag; OnDrop
    // and OnEndDrag find the final position in the data.
    if (!in.released) Drag(data);
    if (in.scroll != glm::vec2(0))
        ExecuteHierarchy<IScrollHandler>(hit, data, [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.eligibleForClick = true;
    data.delta = {0, 0};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = hit;

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    // Looked up apart from the press, as the two can differ: a child may take the press while its
    // parent takes the click.
    GameObject* click = HandlerObject<IPointerClickHandler>(hit);
    // With no handler for the press, the object that would be clicked counts as the pressed one.
    if (!pressed) pressed = click;

    float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < multiClickTime) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Pressing where there is no UI sets this to null, after which the cancel key reaches nobody.
    selected_ = pressed ? pressed : hit;
    data.pointerClick = click;
    // Only a candidate so far: dragging stays false until Drag sees enough movement.
    data.pointerDrag = HandlerObject<IDragHandler>(hit);
    // Sent at the press, before any movement. A handler may clear useDragThreshold here, set just
    // above, to make the drag start with the first movement.
    if (data.pointerDrag)
        Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), data, [](auto& h, PointerEventData& d) {
            h.OnInitializePotentialDrag(d);
        });
}

void EventSystem::Release(PointerEventData& data, GameObject* hit) {
    // Goes to the object that took the press, wherever the pointer is now, so each pressed control
    // learns that its press ended.
    Execute<IPointerUpHandler>(data.pointerPress.get(), data, [](auto& h, PointerEventData& d) { h.OnPointerUp(d); });
    GameObject* clickUnder = HandlerObject<IPointerClickHandler>(hit);
    // Both ends must lead to the same click handler: pressing a button's icon and releasing on its
    // label clicks, releasing on another button does not. A drag alone does not prevent this: when
    // the dragged object is also the pressed one, Drag leaves eligibleForClick set, and a click
    // takes the place of a drop.
    if (data.pointerClick && data.pointerClick.get() == clickUnder && data.eligibleForClick) {
        Execute<IPointerClickHandler>(clickUnder, data, [](auto& h, PointerEventData& d) { h.OnPointerClick(d); });
    } else if (data.pointerDrag && data.dragging) {
        // The drop goes to what lies under the pointer and comes before OnEndDrag, so the target
        // can act while the drag is still on.
        ExecuteHierarchy<IDropHandler>(hit, data, [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); });
    }
    if (data.pointerDrag && data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.get(), data, [](auto& h, PointerEventData& d) { h.OnEndDrag(d); });
    // The mouse's entry outlives the release, so the press and drag state is cleared here.
    // pointerEnter stays, as EnterExit looks after it.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.pointerDrag || data.delta == glm::vec2(0)) return;
    GameObject* target = data.pointerDrag.get();
    if (!data.dragging) {
        float moved = glm::distance(data.pressPosition, data.position);
        // Measured from the press position, not per frame, so slow movement adds up: with a
        // threshold of 10, steps of 4 in one direction give 4, 8 and 12, and the drag begins on
        // the third.
        if (data.useDragThreshold && moved < pixelDragThreshold) return;
        Execute<IBeginDragHandler>(target, data, [](auto& h, PointerEventData& d) { h.OnBeginDrag(d); });
        data.dragging = true;
    }
    // Once something else is dragged, the press is over: no click will follow.
    if (data.pointerPress && data.pointerPress.get() != target) {
        // The pressed object gets its OnPointerUp now; clearing pointerPress keeps Release from
        // sending a second one.
        Execute<IPointerUpHandler>(data.pointerPress.get(), data, [](auto& h, PointerEventData& d) { h.OnPointerUp(d); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Checked again because the handlers called above may have changed it.
    if (data.pointerDrag)
        Execute<IDragHandler>(data.pointerDrag.get(), data, [](auto& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.get();
    if (old == target) return;
    // Only the difference between the chains is told. Moving from an icon to a label inside the
    // same button exits the icon and enters the label, while the button and its parents hear
    // nothing.
    std::vector<GameObject*> oldChain = Chain(old), newChain = Chain(target);
    // Stored before any handler runs, so handlers already see the new target, and all exits come
    // before the enters.
    data.pointerEnter = target;
    for (GameObject* o : oldChain)
        if (!Contains(newChain, o))
            Execute<IPointerExitHandler>(o, data, [](auto& h, PointerEventData& d) { h.OnPointerExit(d); });
    for (GameObject* o : newChain)
        if (!Contains(oldChain, o))
            Execute<IPointerEnterHandler>(o, data, [](auto& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

} // namespace korvath
