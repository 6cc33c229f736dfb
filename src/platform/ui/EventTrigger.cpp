#include "platform/ui/EventTrigger.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
    triggers_.push_back(Entry{type, std::move(callback)});
}

void EventTrigger::RemoveListeners(EventTriggerType type) {
    std::erase_if(triggers_, [type](const Entry& e) { return e.eventID == type; });
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // A listener may add or remove entries: call the ones there were when the event came.
    std::vector<Callback> calls;
    for (const Entry& entry : triggers_)
        if (entry.eventID == type && entry.callback) calls.push_back(entry.callback);
    for (Callback& call : calls) call(e);
}

} // namespace korvath
