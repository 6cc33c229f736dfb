/*
 * Runs a state machine over named float values and poses objects from the current state's tracks.
 * Setters write values_ and history_; Step then advances the state's time, tests the transitions
 * against those values and either enters a new state or applies the tracks at the new time.
 * Enabling registers the component with the AnimatorSystem, which calls Step, and disabling
 * removes it. Entering a state applies its tracks at once, so a pose never waits for the next
 * step.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Animator);

namespace {

// Walks up the parents and prepends each name, giving a slash-separated path from the root for the
// log messages.
std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (Transform* p = object.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

// Needs keys in time order. Times outside the keys hold the first or last value. With keys 0 at 0
// s and 10 at 2 s, t = 0.5 gives u = 0.25 and so 2.5, or 0 when stepping.
glm::vec3 Sample(const std::vector<AnimationKeyframe>& keys, float t, bool step) {
    if (keys.empty()) return glm::vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKeyframe& a = keys[i - 1];
        const AnimationKeyframe& b = keys[i];
        if (t >= b.time) continue;
        // Keeps the division below from getting a zero or negative span.
        if (step || b.time <= a.time) return a.value;
        float u = (t - a.time) / (b.time - a.time);
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

} // namespace

void Animator::Awake() { ResetToDefaults(); }

void Animator::OnEnable() {
    // The first enable skips the reset because Awake does it; later ones start over unless the
    // flag keeps the state.
    if (enabledBefore_ && !keepAnimatorStateOnDisable) ResetToDefaults();
    enabledBefore_ = true;
    World::Current().Service<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    // Unlike OnEnable, this accepts that there is no current world or no animator service, and
    // then does nothing.
    if (World* w = World::TryCurrent())
        if (auto* system = w->FindService<AnimatorSystem>()) system->Remove(*this);
}

void Animator::ResetToDefaults() {
    // Values set for undeclared parameters go too: the controller starts over.
    values_.clear();
    // A trigger starts unset whatever default it declares. Neither history_ nor warned_ is cleared
    // here, so counts and warnings already given outlive a reset.
    for (const AnimatorParameter& p : parameters)
        values_.push_back({p.name, p.type, p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue});
    current_ = -1;
    stateTime_ = 0;
    if (!states.empty()) {
        int first = defaultState.empty() ? 0 : StateIndex(defaultState);
        if (first < 0) {
            Log::Warning("Animator: no default state \"", defaultState, "\" on ", PathOf(gameObject()));
            first = 0;
        }
        Enter(first, 0);
    }
}

// Parameters declared after the component was made (code that builds the
// controller) start at their declared values when first touched.
Animator::Value* Animator::Find(std::string_view name) {
    for (Value& v : values_)
        if (v.name == name) return &v;
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) {
            values_.push_back({p.name, p.type, p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue});
            // Points into values_, so it is good only until the next value is added or the list is
            // cleared.
            return &values_.back();
        }
    return nullptr;
}

// The const counterpart of Find: it reads a declared starting value without storing it. Callers
// turn the empty result for an unknown name into 0.
std::optional<float> Animator::ValueOf(std::string_view name) const {
    for (const Value& v : values_)
        if (v.name == name) return v.value;
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue;
    return std::nullopt;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
    // Recorded before the lookup, so the history also holds changes to undeclared parameters.
    history_.push_back({std::string(name), type, value, Time::frameCount()});
    Value* v = Find(name);
    if (!v) {
        if (!parameters.empty() && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.emplace_back(name);
            Log::Warning("Animator: no parameter \"", name, "\" on ", PathOf(gameObject()));
        }
        // Stored even though undeclared, so getters and conditions see it from now on.
        values_.push_back({std::string(name), type, value});
        return;
    }
    v->value = value;
}

void Animator::SetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 1); }
void Animator::ResetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 0); }
void Animator::SetBool(std::string_view name, bool value) { Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
void Animator::SetFloat(std::string_view name, float value) { Set(name, AnimatorParameterType::Float, value); }
void Animator::SetInteger(std::string_view name, int value) { Set(name, AnimatorParameterType::Int, float(value)); }

bool Animator::GetBool(std::string_view name) const { return ValueOf(name).value_or(0) != 0; }
float Animator::GetFloat(std::string_view name) const { return ValueOf(name).value_or(0); }
// Rounds to the nearest integer, so a float parameter of 2.6 reads as 3.
int Animator::GetInteger(std::string_view name) const { return int(std::lround(GetFloat(name))); }

bool Animator::WasSet(std::string_view name) const { return TimesSet(name) > 0; }

int Animator::TimesSet(std::string_view name) const {
    // Trigger resets do not count, but a bool set to false does: SetTrigger, ResetTrigger,
    // SetTrigger on one name gives 2.
    return int(std::count_if(history_.begin(), history_.end(), [&](const ParameterChange& c) {
        return c.name == name && !(c.type == AnimatorParameterType::Trigger && c.value == 0);
    }));
}

int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int index = StateIndex(state);
    if (index < 0) {
        Log::Warning("Animator: no state \"", state, "\" on ", PathOf(gameObject()));
        return;
    }
    Enter(index, normalizedTime);
}

// Needs a valid index into states. A normalized time of 0.5 in a state 2 seconds long starts it at
// 1 second.
void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    stateTime_ = normalizedTime * states[size_t(state)].length;
    ApplyTracks();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (current_ < 0) return info;
    const AnimatorState& s = states[size_t(current_)];
    info.name = s.name;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // A state without length counts as finished, so a transition with the default exit time of 1
    // can leave it.
    info.normalizedTime = s.length > 0 ? stateTime_ / s.length : 1.0f;
    return info;
}

// All conditions must pass, so a transition without any depends on its exit time alone, or holds
// at once if it has none. An unknown parameter reads as 0 and therefore satisfies IfNot.
bool Animator::Holds(const AnimatorTransition& t, float normalizedTime) const {
    if (t.hasExitTime && normalizedTime < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        float value = ValueOf(c.parameter).value_or(0);
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = value != 0; break;
            case AnimatorCondition::Mode::IfNot: ok = value == 0; break;
            case AnimatorCondition::Mode::Greater: ok = value > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = value < c.threshold; break;
            case AnimatorCondition::Mode::Equals: ok = value == c.threshold; break;
            case AnimatorCondition::Mode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t) {
    // Only the transition that is taken uses up its triggers; testing one in Holds leaves them set
    // for the others.
    for (const AnimatorCondition& c : t.conditions)
        if (Value* v = Find(c.parameter); v && v->type == AnimatorParameterType::Trigger) v->value = 0;
    int target = StateIndex(t.to);
    if (target < 0) {
        // The prefix keeps state names apart from parameter names, which share warned_.
        std::string key = "state:" + t.to;
        if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.push_back(key);
            Log::Warning("Animator: transition to unknown state \"", t.to, "\" on ", PathOf(gameObject()));
        }
        return;
    }
    Enter(target, 0);
}

void Animator::Step(float dt) {
    if (states.empty()) return;
    // Reached when states were added after the last reset. StateIndex gives -1 for a name it
    // cannot find, and max turns that into the first state.
    if (current_ < 0) Enter(std::max(StateIndex(defaultState), 0), 0);
    const AnimatorState& state = states[size_t(current_)];
    // Both speeds multiply: dt 0.1 with speed 2 and a state speed of 0.5 adds 0.1 seconds.
    stateTime_ += dt * speed * state.speed;
    float normalized = GetCurrentAnimatorStateInfo().normalizedTime;
    const AnimatorTransition* taken = nullptr;
    // Transitions from any state come first, as in the controller's own order.
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const AnimatorTransition& t : transitions) {
            bool fromAny = t.from.empty();
            // The first pass looks only at transitions with an empty "from", the second only at
            // those that name the current state. At most one is taken per step, so a chain of
            // states needs a step for each link.
            if (pass == 0 ? !fromAny : (fromAny || t.from != state.name)) continue;
            if (fromAny && !t.canTransitionToSelf && t.to == state.name) continue;
            if (Holds(t, normalized)) {
                taken = &t;
                break;
            }
        }
    if (taken) Take(*taken);
    else ApplyTracks();
}

void Animator::ApplyTracks() {
    if (current_ < 0) return;
    const AnimatorState& state = states[size_t(current_)];
    float t = stateTime_;
    // stateTime_ itself stays unwrapped so that normalized time can count loops; only this copy is
    // fitted to the clip. At 5 seconds into a length of 2, a looping state samples at 1 and any
    // other at 2.
    if (state.length > 0) t = state.loop ? std::fmod(std::max(t, 0.0f), state.length) : std::clamp(t, 0.0f, state.length);
    for (const AnimationTrack& track : state.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target || track.keys.empty()) continue;
        GameObject& object = target->gameObject();
        glm::vec3 v = Sample(track.keys, t, track.property == AnimationTrack::Property::Active);
        switch (track.property) {
            case AnimationTrack::Property::Position:
                if (auto* rt = object.GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
                else target->SetLocalPosition(v);
                break;
            case AnimationTrack::Property::Scale: target->SetLocalScale(v); break;
            case AnimationTrack::Property::Alpha:
                for (Graphic* g : object.GetComponents<Graphic>()) g->color.a = v.x;
                break;
            case AnimationTrack::Property::Active:
                // Calls SetActive only on a change, since this runs on every step.
                if (object.activeSelf() != (v.x > 0.5f)) object.SetActive(v.x > 0.5f);
                break;
        }
    }
}

} // namespace korvath
