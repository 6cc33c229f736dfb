/*
 * Every handler override hands its event to Fire with the matching EventTriggerType, so one
 * component can route all these events to functions bound at run time. AddListener and
 * RemoveListeners edit triggers_, and Fire copies the matching callbacks out of it before it calls
 * the first one.
 */
#pragma once
// EventTrigger: a list of pointer events of its object, each with a function
// to call, for screens that bind presses, drags and drops in code. Entries
// are called in the order they were added.

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/EventHandlers.h"

namespace korvath {

// Listeners are matched by equality only, so the gaps in the numbering play no part in dispatch.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Cancel = 16,
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ICancelHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    // An entry with an empty callback may sit in the list; Fire passes over it.
    struct Entry {
        EventTriggerType eventID;
        Callback callback;
    };

    // Duplicates are kept: a function added twice for one type is called twice per event.
    void AddListener(EventTriggerType type, Callback callback);
    // Drops every entry of the type, as single callbacks cannot be told apart. During a Fire this
    // affects the next event only, since the current one runs from its copy.
    void RemoveListeners(EventTriggerType type);
    // This is the live list, so adding or removing listeners invalidates iterators into it.
    const std::vector<Entry>& triggers() const { return triggers_; }

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
    void OnCancel(PointerEventData& e) override { Fire(EventTriggerType::Cancel, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& e);
    std::vector<Entry> triggers_;
};

} // namespace korvath
