#pragma once
// Animator: an animation controller for UI and camera objects: named
// parameters (triggers, bools, floats, integers), states with keyframed
// tracks, and transitions between them on the parameters, all defined in
// the object's template. Game code sets parameters and the playback speed
// and reads the current state's normalized time; tests read the history of
// what was set. Animators step after Update, in game time.
//
// Deactivating and reactivating the object starts it over from its default
// state with the parameters' starting values, unless keepAnimatorStateOnDisable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/core/GameObject.h"

namespace korvath {

class Animator : public Behaviour {
public:
    // Setting an undeclared parameter works but is logged once, unless none are declared.
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Empty: the first state.
    std::string defaultState;
    float speed = 1;
    bool keepAnimatorStateOnDisable = false;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // A trigger that is set and not yet used up by a transition.
    bool IsTriggerSet(std::string_view name) const { return GetBool(name); }

    // Jumps to a state at a normalized time; an unknown name is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Every parameter change since the object was made (or the history was cleared).
    struct ParameterChange {
        std::string name;
        AnimatorParameterType type;
        float value;  // 1 for a trigger being set, 0 for a reset
        uint64_t frame;
    };
    const std::vector<ParameterChange>& history() const { return history_; }
    bool WasSet(std::string_view name) const;
    int TimesSet(std::string_view name) const;
    void ClearHistory() { history_.clear(); }

    // One step of `dt` game seconds: time, transitions, tracks. The animation service calls it.
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& f) {
        f("parameters", &Animator::parameters);
        f("states", &Animator::states);
        f("transitions", &Animator::transitions);
        f("defaultState", &Animator::defaultState);
        f("speed", &Animator::speed);
        f("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
    }

private:
    struct Value {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    Value* Find(std::string_view name);
    std::optional<float> ValueOf(std::string_view name) const;
    void Set(std::string_view name, AnimatorParameterType type, float value);
    void ResetToDefaults();
    int StateIndex(std::string_view name) const;
    bool Holds(const AnimatorTransition& t, float normalizedTime) const;
    void Take(const AnimatorTransition& t);
    void Enter(int state, float normalizedTime);
    void ApplyTracks();

    std::vector<Value> values_;
    std::vector<std::string> warned_;
    std::vector<ParameterChange> history_;
    int current_ = -1;
    float stateTime_ = 0;
    bool enabledBefore_ = false;
};

} // namespace korvath
