/*
 * Connects a component to its object and to the world state, which starts and stops its routines
 * and runs the enable and disable hooks.
 */
#include "platform/core/Component.h"

#include "platform/core/Transform.h"
#include "platform/core/WorldState.h"
#include "platform/log/Log.h"

namespace korvath {

Component::Component() = default;

Component::~Component() {
    // Normally stopped on destruction already; a world torn down mid-frame relies on this.
    for (auto& r : routines_)
        if (r && r->top) {
            r->top.destroy();
            // Handles can share this record and outlive the component, so it must not keep a
            // pointer to the destroyed frame.
            r->top = nullptr;
            r->finished = true;
        }
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().state().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto record = handle.record();
    // A handle to another component's routine is ignored.
    if (record && record->owner == this) World::Current().state().Stop(*record);
}

void Component::StopAllRoutines() { World::Current().state().StopRoutinesOf(*this); }

void Behaviour::SetEnabled(bool value) {
    if (enabledSelf_ == value) return;
    enabledSelf_ = value;
    GameObject& o = gameObject();
    // Before Awake, or on an inactive object, only the switch is stored and no hook runs.
    if (!awoken_ || !o.activeInHierarchy() || destroyed_) return;
    auto& s = World::Current().state();
    if (value && !enabledState_) s.Enable(*this);
    else if (!value && enabledState_) s.Disable(*this);
}

} // namespace korvath
