#pragma once
// AnimatorTransition: a move from one state (or from any state, with "from"
// empty) to another when all its conditions hold and, with an exit time,
// once the state has played that far (normalized time). Transitions are
// instant and tried in their order; the first that holds is taken, and the
// triggers it tested are used up.

#include <string>
#include <utility>
#include <vector>

namespace korvath {

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };

    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;

    static void Describe(auto& f) {
        f("parameter", &AnimatorCondition::parameter);
        f("mode", &AnimatorCondition::mode);
        f("threshold", &AnimatorCondition::threshold);
    }
};

struct AnimatorTransition {
    // Empty: from any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // For transitions from any state: may it restart the state it leads to?
    bool canTransitionToSelf = true;

    // From any state to `to` when one parameter meets `mode`, never restarting `to`.
    static AnimatorTransition When(std::string parameter, std::string to,
                                   AnimatorCondition::Mode mode = AnimatorCondition::Mode::If) {
        AnimatorTransition t;
        t.to = std::move(to);
        t.conditions = {AnimatorCondition{std::move(parameter), mode, 0}};
        t.canTransitionToSelf = false;
        return t;
    }

    static void Describe(auto& f) {
        f("from", &AnimatorTransition::from);
        f("to", &AnimatorTransition::to);
        f("conditions", &AnimatorTransition::conditions);
        f("hasExitTime", &AnimatorTransition::hasExitTime);
        f("exitTime", &AnimatorTransition::exitTime);
        f("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    }
};

} // namespace korvath
